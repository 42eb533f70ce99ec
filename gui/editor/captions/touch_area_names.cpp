// One row per command the pages' touch areas send: its name and its symbol.
#include "gui/editor/captions/touch_area_names.h"

#include <algorithm>
#include <string_view>

namespace vintrel::gui {

namespace {

// The one command whose name depends on its second argument: its rows below name seconds 0, 1 and
// 3, and any other second falls through to its catch-all row.
constexpr int32_t kSwitchLibrarian = 114;
// A row with this second matches any second argument. rowOf returns the first match, so a
// command's rows for a particular second must come before its kAnySecond row, as the
// kSwitchLibrarian rows do.
constexpr int32_t kAnySecond = -1;

using S = FaceSymbol;

// The name, then shorter forms after '|'.
struct TouchAreaName {
    int32_t command;
    int32_t second;
    // The full name, then shorter forms separated by '|'. For example, "Perform Set|Perform|Sets"
    // gives three texts.
    std::string_view names;
    // kNone for commands whose row gives no symbol; touchAreaSymbol also returns kNone for a
    // command with no row.
    FaceSymbol symbol;
};

// Looked up by a linear scan, so order matters only among the rows of one command. Several
// commands share a name: 92, 98, 103 and 108 are all "Search|Find".
constexpr TouchAreaName kNames[] = {
    {2, kAnySecond, "Next File|Next", S::kNext},
    {3, kAnySecond, "Prev File|Prev", S::kPrevious},
    {4, kAnySecond, "Clear", S::kClose},
    {7, kAnySecond, "Browser|Files", S::kFile},
    {8, kAnySecond, "Unload Groove|Unload", S::kClose},
    {9, kAnySecond, "Unload Pads|Unload", S::kClose},
    {10, kAnySecond, "Unload Loop|Unload", S::kClose},
    {35, kAnySecond, "Next Kit|Next", S::kNext},
    {36, kAnySecond, "Prev Kit|Prev", S::kPrevious},
    {52, kAnySecond, "Show Zone|Show", S::kWave},
    {53, kAnySecond, "Prev Zone|Prev", S::kPrevious},
    {54, kAnySecond, "Next Zone|Next", S::kNext},
    {55, kAnySecond, "Close", S::kClose},
    {56, kAnySecond, "First Zone|First", S::kFirst},
    {57, kAnySecond, "Last Zone|Last", S::kLast},
    {85, kAnySecond, "Next Groove|Next", S::kNext},
    {86, kAnySecond, "Prev Groove|Prev", S::kPrevious},
    {92, kAnySecond, "Search|Find", S::kNone},
    {94, kAnySecond, "Save Pad|Save", S::kNone},
    {95, kAnySecond, "Import Pad|Import", S::kNone},
    {96, kAnySecond, "Export Pad|Export", S::kNone},
    {97, kAnySecond, "Reset", S::kNone},
    {98, kAnySecond, "Search|Find", S::kNone},
    {99, kAnySecond, "Reset", S::kNone},
    {100, kAnySecond, "Save Kit|Save", S::kNone},
    {101, kAnySecond, "Import Kit|Import", S::kNone},
    {102, kAnySecond, "Export Kit|Export", S::kNone},
    {103, kAnySecond, "Search|Find", S::kNone},
    {104, kAnySecond, "Reset", S::kNone},
    {105, kAnySecond, "Save Loop|Save", S::kNone},
    {106, kAnySecond, "Import Loop|Import", S::kNone},
    {107, kAnySecond, "Export Loop|Export", S::kNone},
    {108, kAnySecond, "Search|Find", S::kNone},
    {109, kAnySecond, "Reset", S::kNone},
    {110, kAnySecond, "Folder Up|Up", S::kUp},
    {111, kAnySecond, "Folder Up|Up", S::kUp},
    {112, kAnySecond, "To Zones|Zones", S::kNone},
    {113, kAnySecond, "To Pads|Pads", S::kNone},
    {kSwitchLibrarian, 0, "Close", S::kClose},
    {kSwitchLibrarian, 1, "Kits", S::kList},
    {kSwitchLibrarian, 3, "Grooves", S::kList},
    {kSwitchLibrarian, kAnySecond, "Library|Lib", S::kList},
    {115, kAnySecond, "To Loop|Loop", S::kNone},
    {116, kAnySecond, "Close", S::kClose},
    {117, kAnySecond, "Browser|Files", S::kFile},
    {118, kAnySecond, "Add Folder|Add", S::kNone},
    {119, kAnySecond, "Perform Set|Perform|Sets", S::kNone},
    {120, kAnySecond, "Save Set|Save", S::kNone},
    {121, kAnySecond, "Load Set|Load", S::kNone},
    {122, kAnySecond, "Put Results|Put All", S::kNone},
    {123, kAnySecond, "Put Kit", S::kNone},
    {124, kAnySecond, "Replace", S::kNone},
    {125, kAnySecond, "Clear Set|Clear All", S::kNone},
    {126, kAnySecond, "Clear Entry|Clear", S::kNone},
    {127, kAnySecond, "Sample Editor|Editor", S::kFile},
    {128, kAnySecond, "Quick Folder|Quick", S::kNone},
    {129, kAnySecond, "Choose Folder|Folder", S::kFile},
};

// Returns the first row whose command matches and whose second is kAnySecond or equal to second,
// or nullptr. For example, (114, 1) gives "Kits", while (114, 2) reaches the "Library|Lib" row.
const TouchAreaName* rowOf(int32_t command, int32_t second) {
    for (const TouchAreaName& row : kNames)
        if (row.command == command && (row.second == kAnySecond || row.second == second))
            return &row;
    return nullptr;
}

}  // namespace

std::vector<std::string> touchAreaNames(int32_t command, int32_t second) {
    std::vector<std::string> names;
    const TouchAreaName* row = rowOf(command, second);
    // Splits the names at each '|'; a null row ends the loop at once and leaves names empty. For
    // "Folder Up|Up": end 9 gives "Folder Up" and start becomes 10; find then returns npos, which
    // min clamps to 12, giving "Up"; start becomes 13 and the loop ends.
    for (size_t start = 0; row && start < row->names.size();) {
        const size_t end = std::min(row->names.find('|', start), row->names.size());
        names.emplace_back(row->names.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string touchAreaName(int32_t command, int32_t second) {
    const std::vector<std::string> names = touchAreaNames(command, second);
    // The full name is always the first form; the result is empty when the command has no row.
    return names.empty() ? std::string() : names.front();
}

FaceSymbol touchAreaSymbol(int32_t command, int32_t second) {
    const TouchAreaName* row = rowOf(command, second);
    return row ? row->symbol : FaceSymbol::kNone;
}

}  // namespace vintrel::gui
