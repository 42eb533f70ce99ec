// Doubles for the librarian's editor actions: engines that count their
// searches, a browser that records what it was handed, and a host over the
// four search-field parts.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/threads/process_globals.h"
#include "gui/editor/librarian/librarian_browser_record.h"
#include "gui/editor/librarian/librarian_search_host.h"
#include "librarian/search/librarian_engines.h"
#include "tests/instrument/library/search_field_parts.h"

namespace librarian_editor_test {

// The shared records of one kind, built before the engine that uses them
// and destroyed after it.
struct OwnKindRecords {
    LibrarianKindGlobals records{std::chrono::milliseconds(1000)};
};

// An engine with shared records of its own; every search ends in one sort.
template <typename Engine>
class CountingEngine : private OwnKindRecords, public Engine {
public:
    explicit CountingEngine(uint32_t lists) : Engine(lists, records) {}
    void sortList(uint32_t index) override {
        ++searches;
        Engine::sortList(index);
    }
    int searches = 0;
};

template <typename Item>
class RecordingBrowser : public GUI::LibrarianBrowserRecord_i<Item> {
public:
    explicit RecordingBrowser(uint32_t lists) : records(lists) {}
    uint32_t listCount() const override { return static_cast<uint32_t>(records.size()); }
    void clearSelection() override {
        selected = -1;
        calls.push_back("clear");
    }
    void setListItems(uint32_t list, const std::vector<const Item*>& items) override {
        records.at(list) = items;
        calls.push_back("items " + std::to_string(list));
    }
    void setScrollOffset(int32_t offset) override {
        calls.push_back("scroll " + std::to_string(offset));
    }
    void showList(uint32_t list) override {
        shown = list;
        calls.push_back("show " + std::to_string(list));
    }
    uint32_t shownList() const override { return shown; }
    int32_t selectedRow() const override { return selected; }

    // The names in list record `list`, in order.
    std::vector<std::string> names(uint32_t list) const {
        std::vector<std::string> out;
        for (const Item* item : records.at(list)) out.push_back(item->name);
        return out;
    }

    std::vector<std::vector<const Item*>> records;
    std::vector<std::string> calls;
    uint32_t shown = 0;
    int32_t selected = -1;
};

class FieldPartsHost : public GUI::LibrarianSearchHost_i {
public:
    Part_c& soundPart() override { return parts.sounds; }
    Part_c& loopSlicer(int slot) override { return parts.loops[slot]; }
    Part_c& kitPart() override { return parts.kit; }
    Part_c& groovePlayer() override { return parts.groove; }
    bool isEditorOpen() const override { return open; }
    void showPadSamples(int sound) override { samples.push_back("pad " + std::to_string(sound)); }
    void showLoopSamples(int slot) override { samples.push_back("loop " + std::to_string(slot)); }

    SearchFieldParts parts;
    bool open = true;
    std::vector<std::string> samples;
};

}  // namespace librarian_editor_test
