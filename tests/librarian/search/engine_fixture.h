// Test support for the search engines: pad items made from a name, a pad
// engine that counts its sorts, and the names an engine holds or lists.
#pragma once

#include <string>
#include <vector>

#include "librarian/search/librarian_engines.h"

namespace librarian_testing {

using namespace Tool::Search;

inline LibrarianPadItem_c padNamed(const char* name, int32_t rating = -1) {
    LibrarianPadItem_c pad;
    pad.name = name;
    pad.path = TextString(name) + ".KQ_V_Pad";
    pad.rating = rating;
    return pad;
}

// A pad engine whose sorts are counted: a search always ends in a sort.
class CountingPadEngine : public PadEngine {
public:
    explicit CountingPadEngine(LibrarianKindGlobals& shared) : PadEngine(kPadEngineLists, shared) {}
    void sortList(uint32_t index) override {
        ++sorts;
        PadEngine::sortList(index);
    }
    int sorts = 0;
};

// An engine filled as a content scan fills it.
template <typename Engine, typename Item>
void fillAsScanned(Engine& engine, const std::vector<Item>& items) {
    for (const Item& item : items) engine.addItem(item, true);
    engine.markFilled("");
}

template <typename Engine>
std::vector<std::string> heldNames(const Engine& engine) {
    std::vector<std::string> names;
    for (const auto& item : engine.items()) names.push_back(item->getName());
    return names;
}

template <typename List>
std::vector<std::string> listedNames(const List& list) {
    std::vector<std::string> names;
    for (const auto* item : list.results) names.push_back(item->getName());
    return names;
}

}  // namespace librarian_testing
