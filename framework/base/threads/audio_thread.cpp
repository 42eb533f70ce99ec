// The audio-thread mark: one flag per thread, restored when a scope closes so
// that nested scopes keep the mark until the outermost one ends.
//
// The flag lives in the static TLS block (initial-exec model). The plug-in is
// a library the host loads with dlopen, where the default model gives each
// thread its copy on first use through __tls_get_addr, which allocates and may
// take the loader's lock while another plug-in loads: that first use would be
// the first block a new host thread renders.
#include "framework/base/threads/audio_thread.h"

#include <atomic>

namespace {

__attribute__((tls_model("initial-exec"))) thread_local bool onAudioThread = false;

std::atomic<unsigned> waitingTakes{0};

}  // namespace

AudioThreadScope::AudioThreadScope() : AudioThreadScope(true) {}

AudioThreadScope::AudioThreadScope(bool mark) : previous_(onAudioThread) {
    onAudioThread = previous_ || mark;
}

AudioThreadScope::~AudioThreadScope() {
    onAudioThread = previous_;
}

bool isAudioThread() {
    return onAudioThread;
}

void noteWaitingTake() {
    if (onAudioThread) waitingTakes.fetch_add(1, std::memory_order_relaxed);
}

unsigned waitingTakesOnAudioThread() {
    return waitingTakes.load(std::memory_order_relaxed);
}
