// YieldingLockHold: holds a Lock_c for the length of a scope, as LockHold
// does, except while a box is open on its thread: a question or chooser
// that waits for the person in front of the screen lets the lock go and
// takes it back after (see platform/os/dialog_gap.h). For a lock held over
// work that may ask (a sample load that may ask where a missing file is),
// so that other threads' work under the lock goes on meanwhile. The holder
// checks, after such a box, that what it asked about is still so.
#pragma once

#include <optional>

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/lock_hold.h"
#include "platform/os/dialog_gap.h"

class YieldingLockHold final : public vintrel::os::HeldOverDialogs_i {
public:
    YieldingLockHold(Lock_c& lock, LockHold::Take take) : lock_(lock), hold_(lock, take) {
        // The audio thread shows no box: it has nothing to register.
        if (hold_.held() && !isAudioThread()) overDialogs_.emplace(*this);
    }
    ~YieldingLockHold() override { overDialogs_.reset(); }
    YieldingLockHold(const YieldingLockHold&) = delete;
    YieldingLockHold& operator=(const YieldingLockHold&) = delete;

    bool held() const { return hold_.held(); }

    void letGoForDialog() override { letGo_ = lock_.unlockAll(); }
    // Whoever takes the lock meanwhile holds it for a bounded time. The
    // lock does not know what its holders changed: one not taken back
    // leaves nothing its holder can rely on.
    vintrel::os::FoundAfterDialog takeBackAfterDialog() override {
        const bool taken = lock_.lockUntilHeld(letGo_);
        letGo_ = 0;
        return taken ? vintrel::os::FoundAfterDialog::kUnchanged
                     : vintrel::os::FoundAfterDialog::kWholeReplaced;
    }

private:
    Lock_c& lock_;
    LockHold hold_;
    unsigned letGo_ = 0;
    std::optional<vintrel::os::HoldOverDialogs> overDialogs_;
};
