// The input of the controller-stream fuzz target and of its seed program:
// arbitrary controller assignments, then a timed sequence of controller
// messages, learn touches and controller sends, replayed on a small engine's
// audio thread.
//
// Layout (all little-endian):
//   byte 0          n, the number of assignments (at most 128 are used)
//   n x 12 bytes    key (u16), parameter index (i16; negative: grouped),
//                   minimum and maximum (u8, / 255), min and max controller,
//                   part, channel, mode, group (u8 each, stored as given)
//   byte            the active group
//   byte            flags: 1 learn on, 2 learnt ids negative, 4 "Clear"
//   5 bytes each    delta ms (u16), status, data 1, data 2. A control change
//                   goes through the engine's controller path; 0xF0 touches
//                   index data 1 for learn; 0xE0 sends every assignment, 0xE1
//                   the parameter at index data 1 of part data 2; anything
//                   else is skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/threads/audio_thread.h"
#include "tests/framework/engine/instruments/small_engine.h"

namespace fuzzing {

struct ControllerStreamWriter {
    std::vector<uint8_t> bytes{0};

    void assignment(int key, int index, int minimum, int maximum, int minController,
                    int maxController, int part, int channel, int mode, int group) {
        ++bytes[0];
        for (int v : {key & 0xFF, (key >> 8) & 0xFF, index & 0xFF, (index >> 8) & 0xFF, minimum,
                      maximum, minController, maxController, part, channel, mode, group}) {
            bytes.push_back(static_cast<uint8_t>(v));
        }
    }
    void globals(int activeGroup, int flags) {
        bytes.push_back(static_cast<uint8_t>(activeGroup));
        bytes.push_back(static_cast<uint8_t>(flags));
    }
    void event(int deltaMs, int status, int data1, int data2) {
        for (int v : {deltaMs & 0xFF, (deltaMs >> 8) & 0xFF, status, data1, data2}) {
            bytes.push_back(static_cast<uint8_t>(v));
        }
    }
};

// A small engine whose table names per-part settings on the current part
// and on fixed parts, and a synth-global setting; the controller assignments
// address them (and indices outside the table).
class ControllerStreamEngine : public engine_test::SmallEngine {
public:
    static constexpr int kEntries = 8;

    ControllerStreamEngine() : SmallEngine({4, 4, 1}) {}
    void open() override {
        if (allocated()) return;
        SmallEngine::open();
        const int ids[kEntries] = {SynGloIns_c::kLowestVelocity, SynGloIns_c::kHighestVelocity,
                                   SynGloIns_c::kLowestKey,      SynGloIns_c::kHighestKey,
                                   SynGloIns_c::kLowestVelocity, SynGloIns_c::kHighestKey,
                                   SynGloIns_c::kNoteFade,       SynGlo_c::kGloTune};
        for (int i = 0; i < kEntries; ++i) {
            const bool global = i == kEntries - 1;
            const int part = i < 4 ? EPAS_c::kCurrentPart : global ? 0 : i - 3;
            parameterTable()[i].define(
                i, "Entry", 0, part, 0,
                global ? static_cast<Part_c*>(&synthSettings()) : &partSettings(), ids[i], 0, 0);
        }
        setLearnExcludedIndices(5, -1);
    }
    void sendControllerToHost(int channel, int controller, int value) override {
        if (channel < 0 || channel > 15 || controller < 0 || value < 0 || value > 127)
            failed = true;
        ++sent;
    }
    bool failed = false;
    int sent = 0;
};

// The controller clock of a replay: the time of the message in hand.
inline uint32_t replayClockMs = 0;
inline uint32_t replayClock() {
    return replayClockMs;
}

// Replays one input; false when an invariant broke.
inline bool replayControllerStream(const uint8_t* data, size_t size) {
    ControllerStreamEngine engine;
    engine.open();
    engine.setControllerClock(&replayClock);
    ECS2_c& ecs = engine.controllerAssignments();
    size_t p = 0;
    const int count = size > 0 ? data[p++] : 0;
    for (int i = 0; i < count && p + 12 <= size; ++i, p += 12) {
        const uint8_t* r = data + p;
        ControllerAssignment a;
        a.key = r[0] | r[1] << 8;
        a.parameterId = static_cast<int16_t>(r[2] | r[3] << 8);
        a.minimum = r[4] / 255.0f;
        a.maximum = r[5] / 255.0f;
        a.minController = r[6];
        a.maxController = r[7];
        a.part = r[8];
        a.channel = r[9];
        a.mode = r[10];
        a.group = r[11];
        ecs.setAssignment(i, a);
    }
    if (p + 2 <= size) {
        ParaSet_c* set = ecs.getParaSet();
        set->setValue(0, ECS2_c::kActiveGroup, data[p]);
        const int flags = data[p + 1];
        ecs.setLearnNegative((flags & 2) != 0);
        if (flags & 1)
            ecs.setValue(0, ECS2_c::kMode,
                         flags & 4 ? ECS2_c::kCommandClear : ECS2_c::kCommandLearn);
        p += 2;
    }
    AudioThreadScope audioThread;
    uint32_t now = 1000;
    for (; p + 5 <= size; p += 5) {
        const uint8_t* e = data + p;
        now += static_cast<uint32_t>(e[0] | e[1] << 8);
        const uint8_t bytes[3] = {e[2], static_cast<uint8_t>(e[3] & 0x7F),
                                  static_cast<uint8_t>(e[4] & 0x7F)};
        if ((e[2] & 0xF0) == 0xB0) {
            replayClockMs = now;
            engine.handleControllerMessage(bytes);
        } else if (e[2] == 0xF0) {
            engine.learnParameter(e[3]);
        } else if (e[2] == 0xE0) {
            engine.sendAllControllers();
        } else if (e[2] == 0xE1) {
            engine.sendParameterAsController(e[4], e[3]);
        }
        for (int part = 0; part < 4; ++part) {
            const float x = engine.partSettings().getNormalized(part, SynGloIns_c::kLowestVelocity);
            if (!(x >= 0.0f && x <= 1.0f)) return false;
        }
    }
    for (int i = 0; i < ECS2_c::kEntries; ++i) {
        ControllerAssignment a;
        ecs.getAssignment(i, &a);
        const float x = ecs.controllerToValue(i, i);
        if (!(x >= 0.0f && x <= 1.0f)) return false;
        const int c = ecs.valueToController(i, static_cast<float>(i) / 127.0f);
        if (c < std::min(a.minController, a.maxController) ||
            c > std::max(a.minController, a.maxController))
            return false;
    }
    return !engine.failed;
}

}  // namespace fuzzing
