// PartLockHold: counted with the engine before the lock, released after it.
#include "framework/engine/instruments/part_lock_hold.h"

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/instrument.h"

PartLockHold::PartLockHold(Instrument_c& part)
    : engine_(counted(part)),
      lock_(part.programLock(), isAudioThread() ? LockHold::Take::Try : LockHold::Take::Wait) {}

PartLockHold::~PartLockHold() {
    lock_.release();
    if (engine_ != nullptr) engine_->releasePart();
}

Synth* PartLockHold::counted(Instrument_c& part) {
    Synth* engine = part.getOwner();
    if (engine != nullptr) engine->holdPart();
    return engine;
}
