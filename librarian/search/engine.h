// Engine_c: the librarian's in-memory catalogue of one item kind with the
// result lists the editor shows. A list is searched again only when it was
// marked invalid, and a list whose criteria equal a valid list's takes that
// list's results without searching.
//
// Instances share the kind's library through its process-wide log: a save or
// an overwrite first applies every entry still due here, then appends its own
// entry and applies it at once, all under the log's lock, so every engine's
// items are the log replayed in order and a save can never be erased by an
// older removal. At destruction a filled engine hands its items, with the cache
// file it was filled from, to the kind's store, which writes them at unload.
//
// Items are held by pointer, so an item keeps its address while it is in the
// engine; changeCount() grows with every change of the items, so holders of
// result pointers know when to ask again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/base/files/path.h"
#include "framework/base/threads/process_globals.h"
#include "librarian/criteria/name_prefilter.h"
#include "librarian/items/librarian_midi_item.h"
#include "librarian/search/name_order.h"
#include "librarian/search/search_result_list.h"

namespace Tool::Search {

template <typename Item, typename Criteria>
class Engine_c {
public:
    using List = SearchResultList<Item, Criteria>;
    using Items = std::vector<std::unique_ptr<Item>>;
    // MIDI grooves come from the groove scan only: nothing is ever published.
    static constexpr bool kPublishes = !std::is_same_v<Item, LibrarianMidiItem_c>;

    // `listCount` result lists, each with cleared default criteria, invalid.
    Engine_c(uint32_t listCount, LibrarianKindGlobals& shared)
        : lists_(listCount), shared_(shared) {
        for (List& list : lists_) list.criteria.clear();
        outOfRange_.valid = true;
    }
    // Applies what is due, then, when filled, hands the items over.
    virtual ~Engine_c() {
        shared_.pendingChanges.withLock([this](LibrarianLog& log) { applyDue(log); });
        if (!filled_) return;
        ItemList copies;
        copies.reserve(items_.size());
        for (const auto& item : items_) copies.push_back(std::make_unique<Item>(*item));
        shared_.cacheStore.handOver(std::move(copies), cachePath_);
    }
    Engine_c(const Engine_c&) = delete;
    Engine_c& operator=(const Engine_c&) = delete;

    // Appends a copy; a save (`fromScan` false) also publishes it.
    void addItem(const Item& item, bool fromScan) {
        if (fromScan || !kPublishes) {
            append(item);
        } else {
            publish({"", std::make_unique<Item>(item)});
        }
        invalidateAll();
    }

    // Removes the first item of that name (compared without case), here and in
    // every engine of the kind; called by a save before it overwrites a file.
    void removeItemByName(const TextString& name) requires kPublishes {
        publish({name, nullptr});
        invalidateAll();
    }

    // Takes in every shared change not applied here; when the log's lock cannot
    // be had the lists stay as they are until the next request.
    void applyPending() {
        shared_.pendingChanges.withLockOnce([this](LibrarianLog& log) {
            if (applyDue(log)) invalidateAll();
        });
    }

    // The list, searched and sorted again when invalid. An index at or beyond
    // the list count answers an empty valid list.
    const List& getResults(uint32_t index) {
        applyPending();
        if (index >= lists_.size()) return outOfRange_;
        List& list = lists_[index];
        if (list.valid) return list;
        list.results.clear();
        list.valid = true;
        if (items_.empty()) return list;
        if (const List* same = validListWithSameSearch(list)) {
            list.results = same->results;
            return list;
        }
        search(list);
        sortList(index);
        return list;
    }

    // Sorts a list's results by lower-cased name, unsigned bytes, a prefix
    // first. Searches walk the items in that order already, so this is mostly
    // one pass that finds them sorted.
    virtual void sortList(uint32_t index) {
        if (index >= lists_.size()) return;
        std::vector<const Item*>& results = lists_[index].results;
        const auto before = [](const Item* a, const Item* b) {
            return a->getName().compareTo(b->getName(), false) < 0;
        };
        if (!std::is_sorted(results.begin(), results.end(), before))
            std::sort(results.begin(), results.end(), before);
    }

    // Stores the criteria unless they are the same search as the list's.
    void setCriteria(uint32_t index, const Criteria& criteria) {
        if (index >= lists_.size()) return;
        List& list = lists_[index];
        if (list.criteria.isSameSearchAs(criteria)) return;
        list.criteria = criteria;
        list.valid = false;
    }

    // Every list's template cleared (operators kept), results emptied, invalid.
    void resetLists() {
        for (List& list : lists_) {
            list.criteria.clear();
            list.results.clear();
            list.valid = false;
        }
    }

    // Drops every item, publishing nothing: a scan fills the engine anew.
    void clearItems() {
        items_.clear();
        ++changeCount_;
        invalidateAll();
    }

    // Keeps the items whose `keep` entry is set, in their order, and drops the
    // others (and any past the end of `keep`), publishing nothing: the cache
    // reconciliation drops the items whose files are gone.
    void keepItems(const std::vector<bool>& keep) {
        size_t kept = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (i < keep.size() && keep[i]) items_[kept++] = std::move(items_[i]);
        }
        items_.resize(kept);
        ++changeCount_;
        invalidateAll();
    }

    // What a scan does before it fills the engine anew: the lists reset, every
    // item dropped, the lists reset again.
    void resetForScan() {
        resetLists();
        clearItems();
        resetLists();
    }

    // The engine holds the whole library: its cache file was read or a full
    // scan ran. Only a filled engine hands its items over at destruction.
    void markFilled(const Tool::Disk::Path_c& cachePath) {
        filled_ = true;
        cachePath_ = cachePath;
    }
    bool isFilled() const { return filled_; }

    const Items& items() const { return items_; }
    uint64_t changeCount() const { return changeCount_; }
    uint32_t listCount() const { return static_cast<uint32_t>(lists_.size()); }
    // A list as the last getResults or resetLists left it.
    const List& list(uint32_t index) const {
        return index < lists_.size() ? lists_[index] : outOfRange_;
    }

private:
    void append(const Item& item) {
        items_.push_back(std::make_unique<Item>(item));
        ++changeCount_;
    }

    void eraseFirstNamed(const TextString& name) {
        const auto found = std::find_if(items_.begin(), items_.end(), [&name](const auto& item) {
            return item->getName().compareTo(name, false) == 0;
        });
        if (found == items_.end()) return;
        items_.erase(found);
        ++changeCount_;
    }

    void apply(const LibrarianLogEntry& entry) {
        if (!entry.added) {
            eraseFirstNamed(entry.removedName);
        } else if (const Item* item = dynamic_cast<const Item*>(entry.added.get())) {
            append(*item);
        }
    }

    // Applies the entries beyond those applied here; true when there were any.
    bool applyDue(const LibrarianLog& log) {
        if (applied_ >= log.size()) return false;
        for (; applied_ < log.size(); ++applied_) apply(log[applied_]);
        return true;
    }

    // The due entries, then this one, under one take of the lock. Without a
    // mutex to take, the change stays local.
    void publish(LibrarianLogEntry entry) {
        const bool logged = shared_.pendingChanges.withLock([&](LibrarianLog& log) {
            applyDue(log);
            log.push_back(std::move(entry));
            applyDue(log);
        });
        if (!logged) apply(entry);
    }

    void invalidateAll() {
        for (List& list : lists_) list.valid = false;
    }

    const List* validListWithSameSearch(const List& wanted) const {
        for (const List& other : lists_) {
            if (&other != &wanted && other.valid && other.criteria.isSameSearchAs(wanted.criteria))
                return &other;
        }
        return nullptr;
    }

    // Selected items in name order (the order sortList keeps). Most items are
    // settled by their lower-cased names alone; only the others are read.
    void search(List& list) {
        const NameOrder<Item>& order = nameOrder();
        if (list.criteria.isEmpty()) {
            list.results = order.items();
            return;
        }
        const NamePrefilter byName = list.criteria.namePrefilter();
        for (size_t i = 0; i < order.size(); ++i) {
            const NameVerdict verdict = byName.verdict(order.loweredName(i));
            if (verdict == NameVerdict::Refused) continue;
            const Item* item = order.item(i);
            if (verdict == NameVerdict::Selected || list.criteria.matches(*item))
                list.results.push_back(item);
        }
    }

    // Rebuilt once per change of the items.
    const NameOrder<Item>& nameOrder() {
        if (nameOrderStamp_ != changeCount_) {
            nameOrder_.rebuild(items_);
            nameOrderStamp_ = changeCount_;
        }
        return nameOrder_;
    }

    std::vector<List> lists_;
    Items items_;
    LibrarianKindGlobals& shared_;
    size_t applied_ = 0;  // log entries applied here, counted from the first
    uint64_t changeCount_ = 0;
    NameOrder<Item> nameOrder_;
    uint64_t nameOrderStamp_ = UINT64_MAX;  // the change count nameOrder_ belongs to
    bool filled_ = false;
    Tool::Disk::Path_c cachePath_;
    List outOfRange_;
};

}  // namespace Tool::Search
