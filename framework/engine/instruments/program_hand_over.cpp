// ProgramHandOver: holding a part's program lock and switching it off.
#include "framework/engine/instruments/program_hand_over.h"

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/instrument.h"

namespace {

// A rewrite made from inside a block (a host that loads on its audio
// thread) holds the part by the try alone: the audio thread never waits.
bool take(Lock_c& lock) {
    return isAudioThread() ? lock.tryLock() : lock.lock();
}

}  // namespace

// Counted with the engine before a lock is taken: the engine's blocks try
// the part locks only while a part is held (see PartLockHold). A block that
// stayed in progress past the wait (an audio thread stuck in a host call),
// or a lock not had within its wait, leaves the part as it was: the program
// is not rewritten under a block that reads it.
ProgramHandOver::ProgramHandOver(Instrument_c* part) : part_(part) {
    if (part_ == nullptr) {
        held_ = true;
        return;
    }
    part_->beginInstall();
    engine_ = part_->getOwner();
    if (engine_ != nullptr && !engine_->holdPart()) return;
    programLocked_ = take(part_->programLock());
    if (!programLocked_) return;
    part_->deactivate();
    part_->holdVoices();
    held_ = true;
}

ProgramHandOver::~ProgramHandOver() {
    if (part_ == nullptr) return;
    if (held_) part_->releaseVoices();
    if (programLocked_) part_->programLock().unlock();
    if (held_) part_->activate();
    if (engine_ != nullptr) engine_->releasePart();
    part_->endInstall();
}
