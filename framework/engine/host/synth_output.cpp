// Synth: the audio-thread entries as far as the engine's outputs go: the
// host's buffers are filled with the near-silence pattern, their pointers
// cached, and a block renders only once the engine is ready.
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/buses/bus_kernels.h"
#include "framework/engine/buses/near_silence.h"
#include "framework/engine/buses/unity_block.h"
#include "framework/engine/host/synth.h"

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
    busCount_ = stereo + mono;
    inputCount_ = inputs;
    outputPointers_.assign(channelCount_, nullptr);
    if (hasHost()) {
        setNumOutputs(channelCount_);
        setNumInputs(inputs);
    }
}

// Both audio entries mark the calling thread as the audio thread for the
// whole call, so that nothing reached from here waits or sleeps.
void Synth::processReplacing(float** /*inputs*/, float** outputs, int32_t frames) {
    if (frames <= 0 || outputs == nullptr) {
        return;
    }
    AudioThreadScope audioThread;
    clearOutputs(frames, outputs);
    updateOutputPointers(outputs);
    renderBlock(outputPointers_.data(), frames);
}

void Synth::process(float** /*inputs*/, float** outputs, int32_t frames) {
    if (frames <= 0 || outputs == nullptr) {
        return;
    }
    AudioThreadScope audioThread;
    updateOutputPointers(outputs);
    renderBlock(outputPointers_.data(), frames);
}

// Channels up to the first null host pointer are filled from the fill block.
void Synth::clearOutputs(int32_t frames, float** outputs) {
    const float* fill = NearSilenceBlock::shared().data();
    for (int channel = 0; channel < channelCount_ && outputs[channel] != nullptr; ++channel) {
        bus_kernels::fillFromBlock(outputs[channel], frames, fill, kSilenceBlockFrames);
    }
}

// Buses are rebound only when the host hands over other buffers.
void Synth::updateOutputPointers(float** outputs) {
    bool changed = false;
    for (int channel = 0; channel < channelCount_; ++channel) {
        if (outputPointers_[channel] != outputs[channel]) {
            outputPointers_[channel] = outputs[channel];
            changed = true;
        }
    }
    if (changed) {
        bindOutputBuses();
    }
}

// The depth is raised before the ready test, so that a loader which cleared
// ready and then saw depth 0 knows no block is rendering or will start. Until
// the engine is ready the outputs keep the near-silence clearOutputs wrote.
void Synth::renderBlock(float** outputs, int32_t frames) {
    renderDepth_.fetch_add(1);
    const bool ready = !loading_.load() && (renderReady_.load() || updateReadyState());
    if (ready) {
        audioBusy_.store(true);
        renderReadyBlock(outputs, frames);
        // Counts rendered audio: hosts that send automation before their
        // first block are told apart by it.
        sampleCounter_.fetch_add(static_cast<uint32_t>(frames));
        audioBusy_.store(false);
    }
    renderDepth_.fetch_sub(1);
}
