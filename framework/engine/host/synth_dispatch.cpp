// Synth: the host's requests under the engine's one rule for its threads.
// Every request the host makes on its own (window) thread runs under the
// engine lock, as every idle job does; the audio thread's event list takes no
// lock. Callbacks into the host are made on the host's own threads only:
// asked for on the audio thread or the idle timer's, they wait for the next
// request the host makes and go out when it ends.
#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/timer.h"
#include "framework/engine/host/synth.h"

intptr_t Synth::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    // A request made from inside a block (the host calling back while it
    // renders) is the audio thread's: it never waits.
    if (opcode == vst2::effProcessEvents || isAudioThread()) {
        return vst2::AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    }
    intptr_t answer = 0;
    {
        EngineLock::Scope lock(engineLock_);
        answer = vst2::AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    }
    // After close the object is about to go: nothing more is told.
    if (opcode != vst2::effClose) {
        showHeldBoxes();
        sendHostNotices();
    }
    return answer;
}

bool Synth::offHostThread() {
    return isAudioThread() || Timer_c::isTimerThread();
}

void Synth::sendHostNotices() {
    if (offHostThread()) return;
    hostNotices_.flush(
        [this](int index, float value) { vst2::AudioEffect::setParameterAutomated(index, value); },
        [this] { updateDisplay(); });
}
