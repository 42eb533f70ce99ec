// Synth: the host's requests under the engine's one rule for its threads.
// Every request the host makes on its own (window) thread runs under the
// engine lock, as every idle job does; the audio thread's event list takes no
// lock. A request that could not have the lock within its bound does nothing;
// a close and a chunk read wait for it as long as it takes. Callbacks into
// the host are made on the host's own threads only: asked for on the audio
// thread or the idle timer's, they wait for the next request the host makes
// and go out when it ends.
#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/timer.h"
#include "framework/engine/host/synth.h"

intptr_t Synth::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    // A request made from inside a block (the host calling back while it
    // renders) is the audio thread's: it never waits.
    if (opcode == vst2::effProcessEvents || isAudioThread()) {
        return vst2::AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    }
    // The object ends after a close, so the close cannot be refused: the idle
    // timer's tick in progress (a question it asks lets the lock go) ends
    // first, and the lock is waited for as long as it takes.
    const bool closing = opcode == vst2::effClose;
    if (closing) stopIdleSources();
    intptr_t answer = 0;
    {
        EngineLock::Scope lock(engineLock_, takeFor(opcode));
        // Nothing of a request runs without the lock: one that could not
        // have it within the lock's bound is answered as a refused one is.
        if (!lock.held()) {
            debugTrace("engine: request %d refused, the engine stayed busy", opcode);
            return 0;
        }
        answer = vst2::AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    }
    // After close the object is about to go: nothing more is told.
    if (!closing) deliverAfterRelease();
    return answer;
}

// A host takes an empty answer to its chunk request for "no state" and
// saves its project without ours, so the request waits as a close does: for
// as long as a job in progress takes (a kit load on the idle timer's thread).
// Every holder's own waits are bounded and every box lets the lock go, so
// the wait ends.
EngineLock::Take Synth::takeFor(int32_t opcode) {
    const bool mustBeServed = opcode == vst2::effClose || opcode == vst2::effGetChunk;
    return mustBeServed ? EngineLock::Take::UntilHeld : EngineLock::Take::Wait;
}

// Boxes the idle ticks held and callbacks that waited for the host's thread
// go out once the request or tick has released the lock.
void Synth::deliverAfterRelease() {
    showHeldBoxes();
    sendHostNotices();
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
