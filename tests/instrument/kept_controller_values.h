// What the tests of controller values kept for the next block share: a
// parameter as they read it, another thread's hold of one sound, a
// controller clock whose steps are a second apart, and the fixture that
// writes from other threads and fetches the host's chunks.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "framework/engine/instruments/part_lock_hold.h"
#include "support/host_chunk.h"
#include "tests/instrument/values_beside_writes.h"

namespace beside_writes {

inline constexpr int kFader = 21;
inline constexpr int kLinkedFader = 22;
inline constexpr int kDataIncrement = 96;
inline constexpr int kStepKey = 33;

// A parameter as the tests read it: its table id, owner and row.
struct Target {
    int id;
    Part_c* owner;
    int parameter;
    int slot;
    float value() const { return owner->getNormalized(slot, parameter); }
};

// Another thread's hold of one sound, as its parameter write takes it, from
// construction until letGo.
class SoundHold {
public:
    explicit SoundHold(Instrument_c& part) {
        thread_ = std::thread([this, &part] {
            const PartLockHold hold(part);
            pause_();
        });
        pause_.waitUntilInside();
    }
    ~SoundHold() { letGo(); }
    SoundHold(const SoundHold&) = delete;
    SoundHold& operator=(const SoundHold&) = delete;
    void letGo() {
        if (!thread_.joinable()) return;
        pause_.letGo();
        thread_.join();
    }

private:
    PauseOnce pause_;
    std::thread thread_;
};

// Each step of the controller clock is a second after the last: relative
// steps then move one step of their parameter each.
inline std::atomic<uint32_t> slowClockMs{0};
inline uint32_t slowClock() {
    return slowClockMs.fetch_add(1000) + 1000;
}

class KeptControllerValuesTest : public ValuesBesideWritesTest {
protected:
    // The row is the entry's part where it names one, else pad 1's.
    Target target(int id) {
        const EPAS_c& entry = plugin().parameterTable()[size_t(id)];
        return {id, entry.owner, entry.parameterId, entry.part >= 0 ? entry.part : kPad};
    }
    Target padLevel(int pad = kPad) { return target(param_id::padStrip(pad, param_id::kPadLevel)); }
    // A write of the host's on a thread of its own, made whole.
    void writeElsewhere(int index, float value) {
        std::thread([&] {
            vst2::AEffect* effect = plugin().getAeffect();
            effect->setParameter(effect, index, value);
        }).join();
    }
    intptr_t request(int32_t opcode, int index, intptr_t value, void* ptr) {
        return plugin().dispatcher(opcode, index, value, ptr, 0.0f);
    }
    std::vector<uint8_t> chunk(bool program) {
        return test_support::hostChunk(plugin().getAeffect(), program);
    }
};

}  // namespace beside_writes
