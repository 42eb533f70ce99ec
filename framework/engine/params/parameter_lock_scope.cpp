// ParameterLockScope: per-thread nesting of parameter writes.
//
// The record lives in the static TLS block (initial-exec model), as the
// audio-thread mark does: the plug-in is loaded with dlopen, and a thread's
// first use of dynamic TLS may allocate, which the audio thread must not.
#include "framework/engine/params/parameter_lock_scope.h"

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/lock.h"

namespace {

__attribute__((tls_model("initial-exec"))) thread_local int writeDepth = 0;
__attribute__((tls_model("initial-exec"))) thread_local Lock_c* heldLock = nullptr;

}  // namespace

ParameterLockScope::ParameterLockScope(Lock_c* lock) {
    if (writeDepth++ != 0 || lock == nullptr) return;
    const bool audio = isAudioThread();
    const bool taken = audio ? lock->tryLock() : lock->lock();
    heldLock = taken ? lock : nullptr;
    mayWrite_ = taken || audio;
}

ParameterLockScope::~ParameterLockScope() {
    if (--writeDepth != 0) return;
    if (heldLock != nullptr) heldLock->unlock();
    heldLock = nullptr;
}

int ParameterLockScope::depth() {
    return writeDepth;
}

bool ParameterLockScope::holdsLock() {
    return heldLock != nullptr;
}
