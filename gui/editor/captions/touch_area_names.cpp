// One row per command the pages' touch areas send.
#include "gui/editor/captions/touch_area_names.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kSwitchLibrarian = 114;
constexpr int32_t kAnySecond = -1;

struct TouchAreaName {
    int32_t command;
    int32_t second;
    const char* name;
};

constexpr TouchAreaName kNames[] = {
    {2, kAnySecond, "Next File"},
    {3, kAnySecond, "Prev File"},
    {4, kAnySecond, "Clear"},
    {7, kAnySecond, "Browser"},
    {8, kAnySecond, "Unload Groove"},
    {9, kAnySecond, "Unload Pads"},
    {10, kAnySecond, "Unload Loop"},
    {35, kAnySecond, "Next Kit"},
    {36, kAnySecond, "Prev Kit"},
    {52, kAnySecond, "Show Zone"},
    {53, kAnySecond, "Prev Zone"},
    {54, kAnySecond, "Next Zone"},
    {55, kAnySecond, "Close"},
    {56, kAnySecond, "First Zone"},
    {57, kAnySecond, "Last Zone"},
    {85, kAnySecond, "Next Groove"},
    {86, kAnySecond, "Prev Groove"},
    {92, kAnySecond, "Search"},
    {94, kAnySecond, "Save Pad"},
    {95, kAnySecond, "Import Pad"},
    {96, kAnySecond, "Export Pad"},
    {97, kAnySecond, "Reset"},
    {98, kAnySecond, "Search"},
    {99, kAnySecond, "Reset"},
    {100, kAnySecond, "Save Kit"},
    {101, kAnySecond, "Import Kit"},
    {102, kAnySecond, "Export Kit"},
    {103, kAnySecond, "Search"},
    {104, kAnySecond, "Reset"},
    {105, kAnySecond, "Save Loop"},
    {106, kAnySecond, "Import Loop"},
    {107, kAnySecond, "Export Loop"},
    {108, kAnySecond, "Search"},
    {109, kAnySecond, "Reset"},
    {110, kAnySecond, "Folder Up"},
    {111, kAnySecond, "Folder Up"},
    {112, kAnySecond, "To Zones"},
    {113, kAnySecond, "To Pads"},
    {kSwitchLibrarian, 1, "Kits"},
    {kSwitchLibrarian, 3, "Grooves"},
    {kSwitchLibrarian, kAnySecond, "Library"},
    {115, kAnySecond, "To Loop"},
    {116, kAnySecond, "Close"},
    {117, kAnySecond, "Browser"},
    {118, kAnySecond, "Add Folder"},
    {119, kAnySecond, "Set View"},
    {120, kAnySecond, "Save Set"},
    {121, kAnySecond, "Load Set"},
    {122, kAnySecond, "Put Results"},
    {123, kAnySecond, "Put Kit"},
    {124, kAnySecond, "Replace"},
    {125, kAnySecond, "Clear Set"},
    {126, kAnySecond, "Clear Entry"},
    {127, kAnySecond, "Sample Editor"},
    {128, kAnySecond, "Quick Folder"},
    {129, kAnySecond, "Choose Folder"},
};

}  // namespace

std::string touchAreaName(int32_t command, int32_t second) {
    for (const TouchAreaName& row : kNames)
        if (row.command == command && (row.second == kAnySecond || row.second == second))
            return row.name;
    return {};
}

}  // namespace vintrel::gui
