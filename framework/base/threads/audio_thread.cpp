// The audio-thread mark: one flag per thread, restored when a scope closes so
// that nested scopes keep the mark until the outermost one ends.
#include "framework/base/threads/audio_thread.h"

namespace {

thread_local bool onAudioThread = false;

}  // namespace

AudioThreadScope::AudioThreadScope() : previous_(onAudioThread) {
    onAudioThread = true;
}

AudioThreadScope::~AudioThreadScope() {
    onAudioThread = previous_;
}

bool isAudioThread() {
    return onAudioThread;
}
