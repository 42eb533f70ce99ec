// The input of the host block fuzz target, and its replay into an opened
// small engine (16 parts, 16 voices, 4 sends, 4 stereo + 4 mono outputs)
// through a host whose every answer comes from the input.
//
// Layout: a header of 4 bytes (the host's product: 0 any, 1 a host of kind
// 0, 2 one of kind 5; then the 24-bit mask of unconnected pins, low byte
// first), then records, each an operation byte and its fields (all
// little-endian; a record cut short ends the replay):
//   0 events:  count (1 byte, up to 8), then per event delta (int32),
//              status, data 1, data 2, type (1 MIDI, anything else other)
//   1 time:    flags (int32), tempo (double), ppq (double), numerator and
//              denominator (int32 each); flags 0xFFFFFFFF: no time info
//   2 block:   frames (uint16, up to 4 engine blocks and a bit), a mask of
//              null channels (uint16), accumulate (1 byte, odd: process)
//   3 size:    the host's block size (int32)
//   4 param:   index (int32), value (float), how (1 byte: set, automate,
//              set normalised, step)
//   5 pins:    a new 24-bit unconnected mask; renegotiated at the next block
//   6 idle:    an idle tick, and a note pushed: part, key, velocity, window
//   7 rate:    the sample rate (float), then suspend and resume
// Shared by the fuzz target and the program that writes its seeds.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/engine/params/epas.h"
#include "fuzz/host_event_list.h"
#include "fuzz/private_settings.h"
#include "tests/framework/engine/instruments/small_engine.h"

namespace fuzzing {

// What the host answers, set from the input.
struct FuzzHost {
    // Header byte 0 as given; the callback only ever uses it modulo 3 to pick the product string.
    int product = 0;
    // Bit i set makes the callback answer 1 for pin i, the value a VST2 host gives for a pin that
    // is not connected; for example, mask 0x80 answers 1 for pin 7 only.
    uint32_t unconnectedPins = 0;
    // When false, the time query answers 0 instead of the address of time.
    bool hasTime = false;
    // The engine receives this field's address, so the FuzzHost must outlive every call that can
    // ask for the time.
    vst2::VstTimeInfo time;
};

// The callback gets no host pointer, so the answers are found through this static; replay sets it
// before the engine is made and clears it afterwards, and while it is null every query answers 0.
inline FuzzHost*& currentFuzzHost() {
    static FuzzHost* host = nullptr;
    return host;
}

inline intptr_t fuzzHostCallback(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t, void* ptr,
                                 float) {
    FuzzHost* host = currentFuzzHost();
    if (host == nullptr) return 0;
    // For example, product 4 gives 4 % 3 = 1, so the host names itself with the second string.
    static const char* const kProducts[3] = {"Fuzz Host", "Cubase VST", "Live"};
    switch (opcode) {
        case vst2::audioMasterVersion:
            return vst2::kVstVersion;
        case vst2::audioMasterCanDo:
            return 1;
        case vst2::audioMasterGetProductString:
            std::strcpy(static_cast<char*>(ptr), kProducts[host->product % 3]);
            return 1;
        case vst2::audioMasterPinConnected:
            // Indices outside 0 to 23 always answer 0, whatever the mask holds.
            return index >= 0 && index < 24 && ((host->unconnectedPins >> index) & 1) != 0 ? 1 : 0;
        case vst2::audioMasterGetTime:
            return host->hasTime ? reinterpret_cast<intptr_t>(&host->time) : 0;
        default:
            return 0;
    }
}

// Parameter-table entries over the engine's own settings.
class HostBlockEngine : public engine_test::SmallEngine {
public:
    // Given as the part of per-part rows in the table; kNoPart is given for global rows.
    static constexpr int kCurrentPart = -1;
    static constexpr int kNoPart = 1000;

    // Passing fuzzHostCallback routes every query the engine makes while it is built and opened
    // through currentFuzzHost.
    HostBlockEngine() : SmallEngine(sizes(), &fuzzHostCallback) {}
    static engine_test::EngineSizes sizes() {
        // Four stereo and four mono outputs make 2 * 4 + 4 = 12 channels, the count
        // HostBlockStream::kChannels hands to each block.
        engine_test::EngineSizes s{16, 16, 4};
        s.stereoOutputs = 4;
        s.monoOutputs = 4;
        return s;
    }
    void open() override {
        // A second open leaves the table as the first one defined it.
        if (allocated()) return;
        SmallEngine::open();
        // The rows below fill entries 0 to 9 in order, so a parameter record with index 6 reaches
        // "MIDI CC Mode" and index 2 reaches "Solo".
        std::vector<EPAS_c>& table = parameterTable();
        const struct {
            const char* name;
            bool perPart;
            int id;
        } rows[] = {
            {"Velo Lo", true, SynGloIns_c::kLowestVelocity},
            {"Mute", true, SynGloIns_c::kMute},
            {"Solo", true, SynGloIns_c::kSolo},
            {"Output", true, SynGloIns_c::kOutputSelection},
            {"Channel", true, SynGloIns_c::kChannel},
            {"Note Fade", true, SynGloIns_c::kNoteFade},
            {"MIDI CC Mode", false, SynGlo_c::kMidiCcMode},
            {"keyboard", false, SynGlo_c::kKeyboard},
            {"Glo Tune", false, SynGlo_c::kGloTune},
            {"Edit Ins", false, SynGlo_c::kEditIns},
        };
        int index = 0;
        for (const auto& row : rows) {
            // Per-part rows act on the part settings and global rows on the synth settings.
            Part_c* owner = row.perPart ? static_cast<Part_c*>(&partSettings())
                                        : static_cast<Part_c*>(&synthSettings());
            table[index].define(index, row.name, 0, row.perPart ? kCurrentPart : kNoPart, 0, owner,
                                row.id, 0, 0);
            ++index;
        }
    }
    // Clears the negotiated flag, so the next block asks the callback about pins again.
    void forgetNegotiation() { setOutputsNegotiated(false); }
};

class HostBlockStream {
public:
    // Four 256-frame engine blocks and 37 frames more, 1061 in all; block frames are taken modulo
    // 1062.
    static constexpr int kMaxFrames = 4 * 256 + 37;
    static constexpr int kChannels = 12;

    // Replays the bytes; false when the engine broke a promise of its own.
    static bool replay(const uint8_t* data, size_t size) {
        // An input too short for the header breaks no promise.
        if (size < 4) return true;
        keepSettingsPrivate();
        FuzzHost host;
        host.product = data[0];
        host.unconnectedPins = data[1] | (data[2] << 8) | (static_cast<uint32_t>(data[3]) << 16);
        // Set before the engine is made, and the engine lives in the inner scope, so it is
        // destroyed before the pointer is cleared and before host goes away.
        currentFuzzHost() = &host;
        bool kept = true;
        {
            HostBlockEngine engine;
            engine.open();
            engine.resume();
            HostBlockStream stream(data + 4, size - 4, engine, host);
            // close runs whether or not a promise broke.
            kept = stream.run();
            engine.close();
        }
        currentFuzzHost() = nullptr;
        return kept;
    }

    // ---- writing (for the seeds) ----
    explicit HostBlockStream(int product = 0, uint32_t unconnected = 0) {
        // Writes the 4-byte header in the order replay reads it: product, then the mask low byte
        // first.
        bytes_.push_back(static_cast<char>(product));
        for (int b = 0; b < 3; ++b) bytes_.push_back(static_cast<char>(unconnected >> (8 * b)));
    }
    HostBlockStream& note(int delta, uint8_t status, uint8_t key, uint8_t velocity) {
        // A one-event record whose kind byte is 1, so the event reaches the engine as MIDI.
        op(0).u8(1).i32(delta).u8(status).u8(key).u8(velocity).u8(1);
        return *this;
    }
    HostBlockStream& time(int32_t flags, double tempo, double ppq, int32_t num, int32_t den) {
        op(1).i32(flags).f64(tempo).f64(ppq).i32(num).i32(den);
        return *this;
    }
    HostBlockStream& block(int frames, int nullMask = 0, bool accumulate = false) {
        op(2).u16(frames).u16(nullMask).u8(accumulate ? 1 : 0);
        return *this;
    }
    HostBlockStream& blockSize(int32_t frames) {
        op(3).i32(frames);
        return *this;
    }
    HostBlockStream& parameter(int32_t index, float value, int how) {
        op(4).i32(index).f32(value).u8(how);
        return *this;
    }
    HostBlockStream& pins(uint32_t unconnected) {
        op(5).u8(unconnected).u8(unconnected >> 8).u8(unconnected >> 16);
        return *this;
    }
    HostBlockStream& idle(int part, int key, int velocity, bool window) {
        op(6).u8(part).u8(key).u8(velocity).u8(window ? 1 : 0);
        return *this;
    }
    HostBlockStream& rate(float rate) {
        op(7).f32(rate);
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    HostBlockStream(const uint8_t* data, size_t size, HostBlockEngine& engine, FuzzHost& host)
        : data_(data),
          size_(size),
          engine_(&engine),
          host_(&host),
          buffers_(kChannels, std::vector<float>(kMaxFrames)) {}

    bool run() {
        for (;;) {
            uint8_t operation = 0;
            // Running out of bytes between records ends the replay as kept.
            if (!read(&operation)) return true;
            bool complete = true;
            // Every operation byte picks a record; for example, 0x0A % 8 = 2 renders a block.
            switch (operation % 8) {
                case 0:
                    complete = events();
                    break;
                case 1:
                    complete = timeInfo();
                    break;
                case 2:
                    complete = renderBlock();
                    break;
                case 3:
                    complete = hostBlockSize();
                    break;
                case 4:
                    complete = parameterCall();
                    break;
                case 5:
                    complete = newPins();
                    break;
                case 6:
                    complete = idleAndNote();
                    break;
                default:
                    complete = sampleRate();
                    break;
            }
            // A record cut short ends the run as kept, without checking promises.
            if (!complete) return true;
            if (!promisesKept()) return false;
        }
    }

    bool promisesKept() {
        return engine_->countsAgreeWithTable() &&
               engine_->channelCount() ==
                   2 * engine_->stereoOutputCount() + engine_->monoOutputCount() &&
               engine_->stereoOutputCount() <= 4 && engine_->monoOutputCount() <= 4;
    }

    // Each event takes 8 bytes after the count byte; any event that is cut short drops the whole
    // list unsent.
    bool events() {
        uint8_t count = 0;
        if (!read(&count)) return false;
        // Keeps 0 to 8 events, the capacity of the list; a count byte of 20 gives 2.
        count %= 9;
        HostEventList<8> list;
        for (int i = 0; i < count; ++i) {
            int32_t delta = 0;
            uint8_t bytes[4] = {};
            if (!read(&delta) || !read(&bytes[0]) || !read(&bytes[1]) || !read(&bytes[2]) ||
                !read(&bytes[3])) {
                return false;
            }
            // The fourth byte is the kind: 0 leaves a null slot in the list.
            list.add(delta, bytes, bytes[3]);
        }
        engine_->processEvents(list.list());
        return true;
    }

    bool timeInfo() {
        int32_t flags = 0;
        vst2::VstTimeInfo& t = host_->time;
        if (!read(&flags) || !read(&t.tempo) || !read(&t.ppqPos) || !read(&t.timeSigNumerator) ||
            !read(&t.timeSigDenominator)) {
            return false;
        }
        // Flags of 0xFFFFFFFF make the time query answer 0, yet all five fields are still read, so
        // the record keeps its fixed length.
        host_->hasTime = flags != -1;
        t.flags = flags;
        return true;
    }

    bool renderBlock() {
        uint16_t frames = 0;
        uint16_t nullMask = 0;
        uint8_t accumulate = 0;
        if (!read(&frames) || !read(&nullMask) || !read(&accumulate)) return false;
        // For example, 2000 frames become 2000 % 1062 = 938.
        const int n = frames % (kMaxFrames + 1);
        float* outputs[kChannels];
        for (int c = 0; c < kChannels; ++c) {
            // Only bits 0 to 11 matter; a mask of 0x4 hands the engine a null channel 2.
            outputs[c] = ((nullMask >> c) & 1) != 0 ? nullptr : buffers_[c].data();
        }
        // An odd byte calls the accumulating process, an even one processReplacing.
        if ((accumulate & 1) != 0) {
            engine_->process(nullptr, outputs, n);
        } else {
            engine_->processReplacing(nullptr, outputs, n);
        }
        return true;
    }

    bool hostBlockSize() {
        int32_t frames = 0;
        if (!read(&frames)) return false;
        // Any int32 is passed on, including zero and negative sizes.
        engine_->setBlockSize(frames);
        return true;
    }

    bool parameterCall() {
        int32_t index = 0;
        float value = 0.0f;
        uint8_t how = 0;
        if (!read(&index) || !read(&value) || !read(&how)) return false;
        switch (how % 4) {
            case 0:
                engine_->setParameter(index, value);
                break;
            case 1:
                engine_->setParameterAutomated(index, value);
                break;
            case 2:
                engine_->applyParameter(index, value);
                break;
            default:
                // With how % 4 == 3, bit 2 picks the direction: 3 steps one way and 7 the other.
                engine_->stepParameter(index, (how & 4) != 0);
                break;
        }
        // All three text calls write into this one buffer, which leaves 8 bytes more than the host
        // text length.
        char text[Synth::kHostTextLength + 8];
        engine_->getParameterName(index, text);
        engine_->getParameterLabel(index, text);
        engine_->getParameterDisplay(index, text);
        // This local shadows the member read for the rest of the method, so any record reading
        // must come before it.
        const float read = engine_->getParameter(index);
        // A NaN value counts as a broken promise and ends the replay as failed.
        return !std::isnan(read);
    }

    bool newPins() {
        uint8_t b[3] = {};
        if (!read(&b[0]) || !read(&b[1]) || !read(&b[2])) return false;
        // Same 24-bit layout as the header, low byte first.
        host_->unconnectedPins = b[0] | (b[1] << 8) | (static_cast<uint32_t>(b[2]) << 16);
        engine_->forgetNegotiation();
        return true;
    }

    bool idleAndNote() {
        uint8_t b[4] = {};
        if (!read(&b[0]) || !read(&b[1]) || !read(&b[2]) || !read(&b[3])) return false;
        engine_->idleTick();
        // The part byte is taken as signed, so 128 to 255 become negative parts; the third
        // argument is the key's low four bits, so key 60 gives 12.
        engine_->pushNoteCommand(static_cast<int8_t>(b[0]), NoteC_c(b[1], b[2], b[1] & 15),
                                 (b[3] & 1) != 0);
        return true;
    }

    bool sampleRate() {
        float rate = 0.0f;
        if (!read(&rate)) return false;
        engine_->setSampleRate(rate);
        // A suspend and resume follow every rate change, as a host does after setting it.
        engine_->suspend();
        engine_->resume();
        return true;
    }

    template <typename T>
    bool read(T* out) {
        // at_ never passes size_, so the subtraction cannot wrap; with 3 bytes left an int32 read
        // fails and nothing is consumed.
        if (size_ - at_ < sizeof(T)) return false;
        std::memcpy(out, data_ + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }

    HostBlockStream& op(uint8_t operation) { return u8(operation); }
    HostBlockStream& u8(uint32_t v) {
        // Only the low byte is kept, which is what lets u16, i32 and the others split wider
        // values.
        bytes_.push_back(static_cast<char>(v & 0xFF));
        return *this;
    }
    HostBlockStream& u16(uint32_t v) { return u8(v).u8(v >> 8); }
    HostBlockStream& i32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        // The low 16 bits go first, which gives little-endian order.
        return u16(u).u16(u >> 16);
    }
    HostBlockStream& f32(float v) {
        uint32_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        // Writes the float's bit pattern, so NaN and infinity pass through unchanged.
        return i32(static_cast<int32_t>(u));
    }
    HostBlockStream& f64(double v) {
        uint64_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        // The low 32 bits go before the high ones, matching how replay reads a double.
        return i32(static_cast<int32_t>(u & 0xFFFFFFFFu)).i32(static_cast<int32_t>(u >> 32));
    }

    // data_ through host_ serve only the replay; bytes_ is used only by the writing constructor
    // and its record methods.
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t at_ = 0;
    HostBlockEngine* engine_ = nullptr;
    FuzzHost* host_ = nullptr;
    // One buffer of kMaxFrames floats per channel, so every n a block can ask for fits.
    std::vector<std::vector<float>> buffers_;
    std::string bytes_;
};

}  // namespace fuzzing
