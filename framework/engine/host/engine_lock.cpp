// EngineLock: the scope that takes and releases it, and lets go of it for a
// box.
#include "framework/engine/host/engine_lock.h"

EngineLock::Scope::Scope(EngineLock& lock, Take take) : lock_(lock) {
    const bool outermost = !lock.isHeldByCaller();
    held_ = lock.take(take);
    if (held_ && outermost) overDialogs_.emplace(*this);
}

EngineLock::Scope::~Scope() {
    overDialogs_.reset();
    if (held_) lock_.lock_.unlock();
}

void EngineLock::Scope::letGoForDialog() {
    replacementsAtLetGo_ = lock_.replacements_.load();
    wholeReplacementsAtLetGo_ = lock_.wholeReplacements_.load();
    lock_.boxesOpen_.fetch_add(1);
    letGo_ = lock_.lock_.unlockAll();
    if (letGo_ == 0) lock_.boxesOpen_.fetch_sub(1);
}

// Whoever holds the lock meanwhile never waits for this thread without a
// bound, so the takes end; the nested scopes then release what they took.
vintrel::os::FoundAfterDialog EngineLock::Scope::takeBackAfterDialog() {
    using vintrel::os::FoundAfterDialog;
    if (letGo_ == 0) return FoundAfterDialog::kUnchanged;
    lock_.lock_.lockUntilHeld(letGo_);
    lock_.boxesOpen_.fetch_sub(1);
    letGo_ = 0;
    if (lock_.wholeReplacements_.load() != wholeReplacementsAtLetGo_)
        return FoundAfterDialog::kWholeReplaced;
    if (lock_.replacements_.load() != replacementsAtLetGo_) return FoundAfterDialog::kPartReplaced;
    return FoundAfterDialog::kUnchanged;
}

bool EngineLock::take(Take take) {
    switch (take) {
        case Take::Try:
            return lock_.tryLock();
        case Take::Wait:
            return lock_.lock();
        case Take::UntilHeld:
            return lock_.lockUntilHeld();
    }
    return false;
}
