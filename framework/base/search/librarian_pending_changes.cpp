// LibrarianPendingChanges: recording and counting under the kind's lock.
#include "framework/base/search/librarian_pending_changes.h"

bool LibrarianPendingChanges::addItem(std::unique_ptr<Tool::Search::Item_i> item) {
    if (!item || !lock_.lock()) return false;
    added_.push_back(std::move(item));
    lock_.unlock();
    return true;
}

bool LibrarianPendingChanges::addRemovedName(const TextString& name) {
    if (!lock_.lock()) return false;
    removed_.push_back(name);
    lock_.unlock();
    return true;
}

int LibrarianPendingChanges::addedCount() {
    if (!lock_.lock()) return 0;
    const int n = static_cast<int>(added_.size());
    lock_.unlock();
    return n;
}

int LibrarianPendingChanges::removedCount() {
    if (!lock_.lock()) return 0;
    const int n = static_cast<int>(removed_.size());
    lock_.unlock();
    return n;
}
