// ProgramHandOver: switching a part off and holding its program lock.
#include "framework/engine/instruments/program_hand_over.h"

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/instrument.h"

// A rewrite made from inside a block (a host that loads on its audio thread)
// holds the part by the try alone: the audio thread never waits. A lock not
// had within its wait (a stuck audio thread) leaves the rewrite to go on
// without it rather than lose the program.
ProgramHandOver::ProgramHandOver(Instrument_c* part) : part_(part) {
    if (part_ == nullptr) return;
    part_->deactivate();
    // Counted with the engine before the lock is taken: the engine's blocks
    // try the part locks only while a part is held (see PartLockHold).
    engine_ = part_->getOwner();
    if (engine_ != nullptr) engine_->holdPart();
    locked_ = isAudioThread() ? part_->programLock().tryLock() : part_->programLock().lock();
    part_->holdVoices();
}

ProgramHandOver::~ProgramHandOver() {
    if (part_ == nullptr) return;
    part_->releaseVoices();
    if (locked_) part_->programLock().unlock();
    part_->activate();
    if (engine_ != nullptr) engine_->releasePart();
}
