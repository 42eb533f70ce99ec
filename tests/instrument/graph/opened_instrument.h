// An opened instrument for the audio graph's tests: the plug-in object in a
// settings sandbox, opened, resumed at a sample rate with its outputs
// negotiated, and rendered block by block into host buffers of its own
// through the engine's own block (counted).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/instruments/fx_send.h"
#include "framework/engine/instruments/instrument.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"
#include "instrument/voices/vintrel_tone.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/owned_effect.h"
#include "tests/instrument/graph/test_vintrel.h"

namespace graph_test {

// Host buffers for every channel the build offers.
struct HostOutputs {
    explicit HostOutputs(int channels, int frames = 1024)
        : data(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames))) {
        for (auto& c : data) pointers.push_back(c.data());
    }
    float peak(int channel, int frames) const {
        float p = 0.0f;
        for (int i = 0; i < frames; ++i) p = std::max(p, std::fabs(data[channel][i]));
        return p;
    }
    std::vector<std::vector<float>> data;
    std::vector<float*> pointers;
};

// One instrument per fixture, opened at 44.1 kHz with the build's outputs.
class OpenedInstrument : public ::testing::Test {
protected:
    void open(int stereo = 8, int mono = 8, float rate = 44100.0f) {
        openWithoutABlock(stereo, mono, rate);
        renderBlock(256);
    }
    // As a host does before its first audio callback.
    void openWithoutABlock(int stereo = 8, int mono = 8, float rate = 44100.0f) {
        instrument = makeInstrument(stereo, mono);
        instrument->open();
        instrument->setSampleRate(rate);
        instrument->setBlockSize(256);
        instrument->negotiate(stereo, mono);
        instrument->resume();
        outputs = std::make_unique<HostOutputs>(2 * stereo + mono);
    }
    // Closed before it is destroyed, as a host does: its idle timer ends first.
    void TearDown() override { instrument.reset(); }
    // The instance a fixture opens, made with `host`; a fixture whose instance
    // drives its own idle path overrides it.
    virtual vst2::OwnedEffect<TestVintrel> makeInstrument(int stereo, int mono) {
        return vst2::makeOwnedEffect<TestVintrel>(stereo, mono, host);
    }
    // A host block on this thread, as the host's audio callback.
    void renderBlock(int frames) {
        instrument->processReplacing(nullptr, outputs->pointers.data(), frames);
    }
    void noteOn(int sound, int key, int velocity = 100, int channel = 0) {
        const uint8_t bytes[3] = {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key),
                                  static_cast<uint8_t>(velocity)};
        instrument->getPart(sound)->queueMidiEvent(0, bytes);
    }
    VintrelGloIns_c& sounds() { return instrument->soundSettings(); }

    vintrel::testing::SettingsSandbox sandbox;
    // The host the instrument is made with; set before open.
    vst2::HostCallback host = &quietHost;
    vst2::OwnedEffect<TestVintrel> instrument;
    std::unique_ptr<HostOutputs> outputs;
};

}  // namespace graph_test
