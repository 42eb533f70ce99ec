// LibrarianPendingChanges: the changes that the librarian engines of every
// instance made to one item kind's library, kept process-wide as one ordered
// log so that each engine can replay what it has not applied yet. An entry is
// either a removed name (an overwritten file's old item) or an added item (a
// save); replaying them in log order gives every engine the same outcome,
// however the saves of different instances interleave. One per item kind.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "framework/base/search/patient_lock.h"
#include "framework/base/search/search_item.h"
#include "framework/base/text/text_string.h"
#include "framework/base/threads/lock.h"

// One change: an added item, or, when there is none, a removed name.
struct LibrarianLogEntry {
    TextString removedName;
    std::unique_ptr<Tool::Search::Item_i> added;
};

using LibrarianLog = std::vector<LibrarianLogEntry>;

class LibrarianPendingChanges {
public:
    LibrarianPendingChanges() = default;
    // Records whose lock waits at most `lockWait` per take (tests shorten it).
    explicit LibrarianPendingChanges(std::chrono::milliseconds lockWait) : lock_(lockWait) {}
    LibrarianPendingChanges(const LibrarianPendingChanges&) = delete;
    LibrarianPendingChanges& operator=(const LibrarianPendingChanges&) = delete;

    // Runs `visit` (LibrarianLog&) holding the lock, waiting as long as it
    // takes: a save that published nothing would be lost to every other
    // instance. Entries may only be appended. False, without the call, only
    // for a lock that has no mutex.
    template <typename Visit>
    bool withLock(Visit&& visit) {
        if (!lockPatiently(lock_)) return false;
        visit(log_);
        lock_.unlock();
        return true;
    }

    // As withLock, but after one bounded wait; false, without the call, when
    // the lock could not be had (a reader then simply looks again later).
    template <typename Visit>
    bool withLockOnce(Visit&& visit) {
        if (!lock_.lock()) return false;
        visit(log_);
        lock_.unlock();
        return true;
    }

    int entryCount();
    // How many waits for the lock timed out (a patient caller then asks again).
    unsigned timedOutLockWaits() const { return lock_.timedOutWaits(); }

private:
    Lock_c lock_;
    LibrarianLog log_;
};
