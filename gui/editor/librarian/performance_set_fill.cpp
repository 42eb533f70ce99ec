// PerformanceSetFill (performance_set_fill.h).
#include "gui/editor/librarian/performance_set_fill.h"

#include <algorithm>

namespace GUI {
namespace {

// The kit's file without its extension: a library save names the file after
// the kit's name with the characters no file name holds blanked, so the name
// itself ("Kit?1" in "Kit 1") would name no file.
Tool::Disk::Path_c entryFor(const Tool::Search::LibrarianKitItem_c& kit) {
    return Tool::Disk::Path_c(kit.path).withoutExtension();
}

}  // namespace

const std::vector<const Tool::Search::LibrarianKitItem_c*>& PerformanceSetFill::shownKits() {
    return kits_.getResults(kitBrowser_->shownList()).results;
}

void PerformanceSetFill::putKit(bool advance, bool viewShown) {
    if (list_ == nullptr || kitBrowser_ == nullptr) return;
    const int32_t entry = list_->selectedRow();
    const int32_t row = kitBrowser_->selectedRow();
    const auto& kits = shownKits();
    if (!isEntry(entry) || row < 0 || row >= static_cast<int32_t>(kits.size())) return;
    entries_[entry] = entryFor(*kits[row]);
    refresh(viewShown);
    if (advance) list_->moveSelection(1);
}

void PerformanceSetFill::putKitResults(bool viewShown) {
    if (list_ == nullptr || kitBrowser_ == nullptr) return;
    const auto& kits = shownKits();
    if (kits.empty()) return;
    const int32_t start = std::max(list_->selectedRow(), 0);
    if (!isEntry(start)) return;
    const size_t count = std::min(kits.size(), entries_.size() - start);
    for (size_t i = 0; i < count; ++i) entries_[start + i] = entryFor(*kits[i]);
    refresh(viewShown);
    list_->moveSelection(static_cast<int32_t>(count));
}

void PerformanceSetFill::clearEntry(bool viewShown) {
    if (list_ == nullptr) return;
    const int32_t entry = list_->selectedRow();
    if (!isEntry(entry)) return;
    entries_[entry] = Tool::Disk::Path_c();
    refresh(viewShown);
    list_->moveSelection(1);
}

void PerformanceSetFill::clearAll(bool viewShown) {
    std::fill(entries_.begin(), entries_.end(), Tool::Disk::Path_c());
    refresh(viewShown);
}

void PerformanceSetFill::refresh(bool viewShown) {
    if (list_ == nullptr) return;
    if (viewShown) list_->showSet(entries_);
    list_->setAcceptsDrops(viewShown);
}

}  // namespace GUI
