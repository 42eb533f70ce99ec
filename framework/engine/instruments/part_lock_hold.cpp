// PartLockHold: counted with the engine before the lock, released after it.
#include "framework/engine/instruments/part_lock_hold.h"

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/instrument.h"

namespace {

// No lock is taken while a block that renders without the parts' locks is
// still in progress: with the count not seen by it, the lock would not keep
// it off the part.
LockHold::Take takeOf(bool counted) {
    if (!counted) return LockHold::Take::None;
    return isAudioThread() ? LockHold::Take::Try : LockHold::Take::Wait;
}

}  // namespace

PartLockHold::PartLockHold(Instrument_c& part)
    : engine_(part.getOwner()),
      lock_(part.programLock(), takeOf(engine_ == nullptr || engine_->holdPart())) {}

PartLockHold::~PartLockHold() {
    lock_.release();
    if (engine_ != nullptr) engine_->releasePart();
}
