// A small plug-in object for tests, fuzzing and benchmarks of the note path:
// it opens like the instrument's, with its own instruments, send buses and
// voices in the engine's arrays.
// The voices render nothing: each plays for a set number of frames, then
// reports its end. Header only and free of any test framework, so the fuzz
// targets and benchmarks can build one too.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/fx_send.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/voices/tone.h"

namespace engine_test {

// A voice that counts what it is told and sounds for `lifeFrames` frames
// after each start (forever for a negative life).
class CountingTone : public Tone_c {
public:
    CountingTone() : Tone_c(false) {}

    void startVoice(int slot, NoteC_c note, bool keepLevel, bool keepPhase) override {
        ++starts;
        lastKeepLevel = keepLevel;
        framesLeft = lifeFrames;
        Tone_c::startVoice(slot, note, keepLevel, keepPhase);
    }
    void noteOff(int slot, Note_c note) override {
        ++releases;
        Tone_c::noteOff(slot, note);
    }
    void damp() override {
        ++damps;
        Tone_c::damp();
    }
    bool render(int frames) override {
        renderedFrames += frames;
        if (lifeFrames < 0) return false;
        framesLeft -= frames;
        return framesLeft <= 0;
    }

    int lifeFrames = -1;
    int framesLeft = -1;
    int starts = 0;
    int releases = 0;
    int damps = 0;
    long renderedFrames = 0;
    bool lastKeepLevel = false;
};

struct EngineSizes {
    int parts = 4;
    int voices = 8;
    int sends = 1;
    bool voiceMode = false;  // notes start through the choke settings
    int stereoOutputs = 1;
    int monoOutputs = 0;
};

// A host that answers every capability with yes: it supplies idle calls, so
// the engine starts no idle timer of its own.
inline intptr_t quietHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? vst2::kVstVersion
           : opcode == vst2::audioMasterCanDo ? 1
                                              : 0;
}

inline SynthCounts smallCounts(const EngineSizes& sizes) {
    SynthCounts counts;
    counts.partProgramCount = sizes.parts;
    counts.fxProgramCount = sizes.sends;
    counts.hostProgramCount = 128;
    counts.parameterTableSize = 64;
    counts.mappedParameterCount = 64;
    counts.parameterStride = 5600;
    counts.partCount = sizes.parts;
    counts.voiceCount = sizes.voices;
    counts.fxPartCount = sizes.sends;
    counts.stereoOutputs = sizes.stereoOutputs;
    counts.monoOutputs = sizes.monoOutputs;
    counts.productName = "KQV";
    counts.acceptedPluginIds = "Kv4q";
    counts.versionText = "5.1.5";
    return counts;
}

class SmallEngine : public Synth {
public:
    static constexpr float kDefaultRate = 44100.0f;

    explicit SmallEngine(const EngineSizes& sizes = {}, vst2::HostCallback host = &quietHost)
        : Synth(host, smallCounts(sizes)), sizes_(sizes) {
        for (int i = 0; i < sizes.parts; ++i)
            ownedParts_.push_back(std::make_unique<Instrument_c>(2));
        for (int i = 0; i < sizes.sends; ++i) ownedSends_.push_back(std::make_unique<FxSend_c>());
        for (int i = 0; i < sizes.voices; ++i)
            ownedVoices_.push_back(std::make_unique<CountingTone>());
    }

    void open() override {
        if (allocated()) return;
        Synth::open();
        for (int i = 0; i < sizes_.parts; ++i) {
            partArray()[i] = ownedParts_[i].get();
            ownedParts_[i]->attach(this, i, sizes_.voices, sizes_.voiceMode);
        }
        for (int i = 0; i < sizes_.sends; ++i) {
            fxPartArray()[i] = ownedSends_[i].get();
            ownedSends_[i]->attach(this, i, 0, false);
        }
        for (int i = 0; i < sizes_.voices; ++i) {
            voiceArray()[i] = ownedVoices_[i].get();
            ownedVoices_[i]->attach(this, &matrixPart_, i, nullptr, nullptr, 0, 0);
        }
        setAllocated(isAllocated());
        setOutputsNegotiated(true);
        // The tests drive the idle path themselves.
        setIdleWatchdog(false);
        // Ready to render, as a host's first setSampleRate makes it.
        if (!sampleRateValid()) setSampleRate(kDefaultRate);
    }
    void onResume() override {}
    void bindOutputBuses() override {}
    // One host block through the engine's audio entry: the queued commands,
    // then the parts and sends (in slices past the engine's block).
    void renderParts(int frames) {
        frames = std::min(frames, kHostFrames);
        processReplacing(nullptr, hostPointers_, frames);
    }
    // A MIDI message queued at an offset for every part that listens on its
    // channel (system messages for part 0), as the engine's MIDI intake
    // routes it.
    void queueMidi(int offset, uint8_t status, uint8_t data1, uint8_t data2) {
        const uint8_t bytes[3] = {status, data1, data2};
        if (status >= 0xF0) {
            ownedParts_[0]->queueMidiEvent(offset, bytes);
            return;
        }
        for (int i = 0; i < sizes_.parts; ++i) {
            if (partListensToChannel(status & 0x0F, i))
                ownedParts_[i]->queueMidiEvent(offset, bytes);
        }
    }

    // Per-part and synth-global settings, stored as a bank would.
    void setPartSetting(int part, int param, int value) {
        partSettings().getParaSet()->setValue(part, param, value);
    }
    void setVelocityCurve(int value) {
        synthSettings().getParaSet()->setValue(0, SynGlo_c::kVelCurve, value);
    }
    // Empties part i's slot in the engine's array (the part stays alive).
    void removePart(int i) { partArray()[i] = nullptr; }
    Instrument_c& part(int i) { return *ownedParts_[i]; }
    FxSend_c& send(int i) { return *ownedSends_[i]; }
    CountingTone& voice(int i) { return *ownedVoices_[i]; }
    const EngineSizes& sizes() const { return sizes_; }

    // The voice counts of all parts agree with the table's slots.
    bool countsAgreeWithTable() {
        int used = 0;
        std::vector<int> owned(sizes_.parts, 0);
        for (int v = 0; v < voiceTable().voiceCount(); ++v) {
            const VoiceSlot* slot = voiceTable().getSlot(v);
            if (slot->state == VoiceSlot::kFree) continue;
            ++used;
            if (slot->partIndex >= 0 && slot->partIndex < sizes_.parts) ++owned[slot->partIndex];
        }
        if (used != voiceTable().usedCount()) return false;
        for (int i = 0; i < sizes_.parts; ++i) {
            if (owned[i] != ownedParts_[i]->getVoiceCount()) return false;
        }
        return true;
    }

private:
    static constexpr int kHostFrames = 4096;
    EngineSizes sizes_;
    std::vector<float> hostBuffer_ = std::vector<float>(2 * kHostFrames);
    float* hostPointers_[2] = {hostBuffer_.data(), hostBuffer_.data() + kHostFrames};
    Part_c matrixPart_;
    std::vector<std::unique_ptr<Instrument_c>> ownedParts_;
    std::vector<std::unique_ptr<FxSend_c>> ownedSends_;
    std::vector<std::unique_ptr<CountingTone>> ownedVoices_;
};

}  // namespace engine_test
