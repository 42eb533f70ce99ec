// Synth: the audio-thread entries as far as the engine's outputs go: the
// host's buffers are filled with the near-silence pattern and their pointers
// cached; the output buses are bound to them, an unconnected (null) channel
// to a scratch channel of the engine, so nothing is ever written through a
// null pointer.
#include <algorithm>
#include <new>
#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/buses/bus_kernels.h"
#include "framework/engine/buses/near_silence.h"
#include "framework/engine/buses/unity_block.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/synth_block_entry.h"
#include "framework/engine/host/synth_hand_over_scope.h"

namespace {
// Hosts that do not report their pins truthfully keep the build's outputs.
constexpr int kHostKeepsOutputs[2] = {0, 5};
}  // namespace

void Synth::initConstantBuffers() {
    // The process-wide constant blocks are built on first use; touching them
    // here keeps that first use off the audio thread.
    NearSilenceBlock::shared();
    UnityBlock::shared();
}

void Synth::setOutputConfiguration(int stereo, int mono, int inputs) {
    stereoCount_ = stereo;
    monoCount_ = mono;
    channelCount_ = 2 * stereo + mono;
    fillChannelCount_.store(channelCount_, std::memory_order_relaxed);
    busCount_ = stereo + mono;
    inputCount_ = inputs;
    hostOutputs_.assign(channelCount_, nullptr);
    outputPointers_.assign(channelCount_, nullptr);
    outputsBound_ = false;
    if (hasHost()) {
        setNumOutputs(channelCount_);
        setNumInputs(inputs);
    }
}

// Both audio entries mark the calling thread as the audio thread for the
// whole call, so that nothing reached from here waits or sleeps, and remember
// it as the thread that renders: the host's parameter writes from there are
// audio-thread calls too. The render depth is raised before the outputs are
// negotiated or bound: a block-size change or a bank load then waits for a
// block that is still binding the scratch channel. While a loader holds the
// state the host's channels only get the near-silence block.
void Synth::processReplacing(float** /*inputs*/, float** outputs, int32_t frames) {
    if (frames <= 0 || outputs == nullptr) {
        return;
    }
    AudioThreadScope audioThread;
    renderingThread_.store(std::this_thread::get_id());
    BlockEntry entry(*this);
    if (!entry.open()) {
        fillOutputs(frames, outputs);
        return;
    }
    clearOutputs(frames, outputs);
    updateOutputPointers(outputs);
    renderBlock(outputPointers_.data(), frames);
}

void Synth::process(float** /*inputs*/, float** outputs, int32_t frames) {
    if (frames <= 0 || outputs == nullptr) {
        return;
    }
    AudioThreadScope audioThread;
    renderingThread_.store(std::this_thread::get_id());
    BlockEntry entry(*this);
    if (!entry.open()) return;
    updateOutputPointers(outputs);
    renderBlock(outputPointers_.data(), frames);
}

// Channels up to the first null host pointer are filled from the fill block.
void Synth::clearOutputs(int32_t frames, float** outputs) {
    if (!outputsNegotiated_.load()) negotiateOutputs();
    fillOutputs(frames, outputs);
}

void Synth::fillOutputs(int32_t frames, float** outputs) {
    const float* fill = NearSilenceBlock::shared().data();
    const int channels = fillChannelCount_.load(std::memory_order_relaxed);
    for (int channel = 0; channel < channels && outputs[channel] != nullptr; ++channel) {
        bus_kernels::fillFromBlock(outputs[channel], frames, fill, kSilenceBlockFrames);
    }
}

// Buses are rebound only when the host hands over other buffers (and at the
// first block after the output counts changed).
void Synth::updateOutputPointers(float** outputs) {
    if (!outputsNegotiated_.load()) negotiateOutputs();
    bool changed = !outputsBound_;
    for (int channel = 0; channel < channelCount_; ++channel) {
        if (hostOutputs_[channel] != outputs[channel]) {
            hostOutputs_[channel] = outputs[channel];
            changed = true;
        }
    }
    if (changed) {
        outputsBound_ = true;
        bindOutputsAt(0);
    }
}

// Runs at resume, or on the audio thread at the first block of a host that
// renders without resuming: nothing here allocates, as the counts never
// exceed the build's and the pointer arrays keep their room.
void Synth::negotiateOutputs() {
    const int kind = getHostKind();
    if (kind != kHostKeepsOutputs[0] && kind != kHostKeepsOutputs[1]) {
        int stereo = counts_.stereoOutputs;
        for (int j = 0; j < counts_.stereoOutputs; ++j) {
            if (!isOutputConnected(2 * j) || !isOutputConnected(2 * j + 1)) {
                stereo = j;
                break;
            }
        }
        int mono = counts_.monoOutputs;
        for (int j = 0; j < counts_.monoOutputs; ++j) {
            if (!isOutputConnected(2 * stereo + j)) {
                mono = j;
                break;
            }
        }
        if (2 * stereo + mono < 2) stereo = std::min(1, counts_.stereoOutputs);
        setOutputConfiguration(stereo, mono, inputCount_);
        for (int part = 0; part < counts_.partCount; ++part) applyPartOutput(part);
        refreshEditor();
        requestDisplayUpdate();
    }
    outputsNegotiated_.store(true);
}

void Synth::bindOutputsAt(int offset) {
    float* const scratch = scratchChannel_.data();
    for (int channel = 0; channel < channelCount_; ++channel) {
        float* host = hostOutputs_[channel];
        outputPointers_[channel] = host != nullptr ? host + offset : scratch;
    }
    bindOutputBuses();
}

// Grows only, under the hand-over: no block may write into the old scratch
// while it is replaced. Without the memory the old one stays, and slices
// stay as short as it is.
void Synth::sizeScratchChannel(int frames) {
    const auto wanted = static_cast<size_t>(std::clamp(frames, 1, kMaxSliceFrames));
    if (wanted <= scratchChannel_.size()) return;
    HandOverScope handOver(*this);
    if (!handOver.held()) return;
    try {
        scratchChannel_.assign(wanted, 0.0f);
        outputsBound_ = false;
    } catch (const std::bad_alloc&) {
    }
}
