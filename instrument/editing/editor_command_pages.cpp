// The editor's commands on the librarian's pages, the performance set and
// the quick sample folder. The librarian's page is "Browser State": 0 none,
// 1 the kit librarian, 2 the pad or loop librarian, 3 the groove librarian;
// pressing the shown page's button again closes it.
#include "instrument/editing/editor_command.h"
#include "instrument/vintrel.h"

using editor_commands::refresh;

namespace {

enum BrowserState : int { kNone = 0, kKits = 1, kPadsOrLoops = 2, kGrooves = 3 };

InstrumentEditor_i& editorOf(Vintrel_c& v) {
    return *v.editorObject();
}

// Another sound chosen while a page shows keeps the page, which follows
// the sound; otherwise the page left ends its previews and the asked one
// shows, or none when it already showed. Only the kit and groove pages
// leave a sample browser open beside them.
void switchLibrarianPage(Vintrel_c& v, const EditorCommand& c) {
    if (c.b < kNone || c.b > kGrooves) return;
    VintrelGlo_c& settings = v.instrumentSettings();
    const int shown = settings.getValue(0, VintrelGlo_c::kBrowserState);
    if (c.a >= 0 && c.a < Vintrel_c::kSoundCount && c.a != v.getCurrentPart()) {
        v.setCurrentPart(c.a);
        if (shown >= kKits) return;
    }
    editorOf(v).sendListSwitchEvents(shown);
    if (shown == kKits) v.closePerformanceSetView();
    int next = c.b;
    if (c.b == shown) {
        next = kNone;
    } else if (c.b != kKits && c.b != kGrooves) {
        v.closeSampleBrowser();
    }
    settings.setValue(0, VintrelGlo_c::kBrowserState, next);
    refresh(v);
}

void togglePerformanceSet(Vintrel_c& v, const EditorCommand&) {
    v.togglePerformanceSetView();
}

void putKitResults(Vintrel_c& v, const EditorCommand&) {
    editorOf(v).putKitResultsIntoPerformanceSet();
}

void putKit(Vintrel_c& v, const EditorCommand&) {
    editorOf(v).putKitIntoPerformanceSet(true);
}

void replaceWithKitResults(Vintrel_c& v, const EditorCommand&) {
    editorOf(v).clearPerformanceSet();
    editorOf(v).putKitResultsIntoPerformanceSet();
}

void clearPerformanceSet(Vintrel_c& v, const EditorCommand&) {
    editorOf(v).clearPerformanceSet();
}

void clearPerformanceSetEntry(Vintrel_c& v, const EditorCommand&) {
    editorOf(v).clearPerformanceSetEntry();
}

// b names the list: the pads' (not 0) or the loops' (0). Without a quick
// folder, the stored one, or else the user's choice, becomes it.
void openQuickFolder(Vintrel_c& v, const EditorCommand& c) {
    if (v.quickSampleDir().isEmpty()) v.chooseQuickSampleDir();
    editorOf(v).openQuickSampleDir(c.b != 0);
}

void chooseQuickFolder(Vintrel_c& v, const EditorCommand& c) {
    v.chooseQuickSampleDir();
    editorOf(v).openQuickSampleDir(c.b != 0);
}

constexpr EditorCommandRow kRows[] = {
    {114, switchLibrarianPage},
    {119, togglePerformanceSet},
    {122, putKitResults},
    {123, putKit},
    {124, replaceWithKitResults},
    {125, clearPerformanceSet},
    {126, clearPerformanceSetEntry},
    {128, openQuickFolder},
    {129, chooseQuickFolder},
};

}  // namespace

std::span<const EditorCommandRow> editor_commands::pageRows() {
    return kRows;
}
