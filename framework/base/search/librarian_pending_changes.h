// LibrarianPendingChanges: the changes one librarian engine made to its item
// kind's library (items added, item names removed) kept process-wide so that the
// engines of every other instance can apply them. One per item kind.
#pragma once

#include "framework/base/threads/lock.h"
#include "framework/base/search/search_item.h"
#include "framework/base/text/text_string.h"

class LibrarianPendingChanges {
public:
    LibrarianPendingChanges() = default;
    LibrarianPendingChanges(const LibrarianPendingChanges&) = delete;
    LibrarianPendingChanges& operator=(const LibrarianPendingChanges&) = delete;

    // Records an added item / a removed name; false (nothing recorded, the
    // item dropped) when the lock could not be taken.
    bool addItem(std::unique_ptr<Tool::Search::Item_i> item);
    bool addRemovedName(const TextString& name);

    // Runs `visit` (ItemList& added, StringList& removed) while holding the
    // lock, so an engine can read and apply the changes; false, without the
    // call, when the lock could not be taken.
    template <typename Visit>
    bool withLock(Visit&& visit) {
        if (!lock_.lock()) return false;
        visit(added_, removed_);
        lock_.unlock();
        return true;
    }

    int addedCount();
    int removedCount();

private:
    // Member order is the order of construction; destruction runs backwards
    // (removed names, added items, then the lock).
    Lock_c lock_;
    Tool::Search::ItemList added_;
    StringList removed_;
};
