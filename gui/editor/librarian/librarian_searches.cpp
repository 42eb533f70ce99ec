// The searches, resets and list shows of the four librarian pages, each
// kind through the same three steps.
#include "gui/editor/librarian/librarian_searches.h"

#include "instrument/library/search_parameters.h"

namespace GUI {

namespace {

// Stores the criteria in the engine's list (searched only when they differ
// from the list's), then shows the results from the top, nothing selected.
template <typename Engine, typename Item, typename Criteria>
void runSearch(Engine& engine, LibrarianBrowserRecord_i<Item>* browser, uint32_t list,
               const Criteria& criteria) {
    // The selection is dropped before the engine updates the list and again after the new items
    // are set, so it never refers to the replaced results.
    if (browser != nullptr) browser->clearSelection();
    // The engine is updated even when no browser exists, so a later showResults finds the criteria
    // and results already current.
    engine.setCriteria(list, criteria);
    const auto& results = engine.getResults(list);
    // When the page is not built, or the list index lies past the browser's records, the search
    // stops after the engine work and shows nothing.
    if (browser == nullptr || list >= browser->listCount()) return;
    browser->setListItems(list, results.results);
    browser->setScrollOffset(0);
    browser->clearSelection();
    browser->showList(list);
}

// Unlike runSearch, this keeps the criteria, scroll offset and selection. It only puts the
// engine's current results into the record and shows them.
template <typename Engine, typename Item>
void showResults(Engine& engine, LibrarianBrowserRecord_i<Item>* browser, uint32_t list) {
    if (browser == nullptr || list >= browser->listCount()) return;
    browser->setListItems(list, engine.getResults(list).results);
    browser->showList(list);
}

}  // namespace

// The browsers start null and stay that way until setBrowsers is called once the pages are built.
LibrarianSearches::LibrarianSearches(LibrarianSearchHost_i& host, Engines engines)
    : host_(host), engines_(engines) {}

// A negative sound is rejected before the unsigned cast, so -1 cannot wrap into a large index.
bool LibrarianSearches::isPadList(int sound) {
    return sound >= 0 && static_cast<uint32_t>(sound) < Tool::Search::kPadEngineLists;
}

bool LibrarianSearches::isLoopSlot(int slot) {
    return slot >= 0 && static_cast<uint32_t>(slot) < Tool::Search::kLoopEngineLists;
}

// An invalid sound does nothing at all: no fields are read and the engine is not touched.
void LibrarianSearches::searchPads(int sound) {
    if (!isPadList(sound)) return;
    runSearch(engines_.pad, browsers_.pad, sound,
              search_fields::padCriteriaFromParameters(host_.soundPart(), sound));
}

void LibrarianSearches::searchLoops(int slot) {
    if (!isLoopSlot(slot)) return;
    runSearch(engines_.loop, browsers_.loop, slot,
              search_fields::loopCriteriaFromParameters(host_.loopSlicer(slot)));
}

// Kits and MIDI grooves each have a single list, index 0.
void LibrarianSearches::searchKits() {
    runSearch(engines_.kit, browsers_.kit, 0,
              search_fields::kitCriteriaFromParameters(host_.kitPart()));
}

void LibrarianSearches::searchMidiGrooves() {
    runSearch(engines_.midi, browsers_.midi, 0,
              search_fields::midiCriteriaFromParameters(host_.groovePlayer()));
}

// A reset's empty criteria select every item; their match-all flag and
// operators are the criteria's defaults, not the parameters'.
void LibrarianSearches::resetPadSearch(int sound) {
    // The guard comes first, so an invalid sound leaves its fields untouched. The empty criteria
    // are written to the fields before the search, so the fields and the engine list agree.
    if (!isPadList(sound)) return;
    const Tool::Search::LibrarianPadCriteria_c empty;
    search_fields::padCriteriaToParameters(host_.soundPart(), sound, empty);
    runSearch(engines_.pad, browsers_.pad, sound, empty);
}

void LibrarianSearches::resetLoopSearch(int slot) {
    if (!isLoopSlot(slot)) return;
    const Tool::Search::LibrarianLoopCriteria_c empty;
    search_fields::loopCriteriaToParameters(host_.loopSlicer(slot), empty);
    runSearch(engines_.loop, browsers_.loop, slot, empty);
}

void LibrarianSearches::resetKitSearch() {
    const Tool::Search::LibrarianKitCriteria_c empty;
    search_fields::kitCriteriaToParameters(host_.kitPart(), empty);
    runSearch(engines_.kit, browsers_.kit, 0, empty);
}

void LibrarianSearches::resetMidiSearch() {
    const Tool::Search::LibrarianMidiCriteria_c empty;
    search_fields::midiCriteriaToParameters(host_.groovePlayer(), empty);
    runSearch(engines_.midi, browsers_.midi, 0, empty);
}

void LibrarianSearches::showPadList(int sound, bool withSampleBrowser) {
    // While the window is closed, nothing changes, not even the sample browser, whatever the
    // sound.
    if (!host_.isEditorOpen() || !isPadList(sound)) return;
    showResults(engines_.pad, browsers_.pad, sound);
    // The sample browser follows only on request, and only after the list is shown.
    if (withSampleBrowser) host_.showPadSamples(sound);
}

void LibrarianSearches::showLoopList(int slot, bool withSampleBrowser) {
    if (!host_.isEditorOpen() || !isLoopSlot(slot)) return;
    showResults(engines_.loop, browsers_.loop, slot);
    if (withSampleBrowser) host_.showLoopSamples(slot);
}

void LibrarianSearches::showKitList() {
    if (host_.isEditorOpen()) showResults(engines_.kit, browsers_.kit, 0);
}

void LibrarianSearches::showMidiList() {
    if (host_.isEditorOpen()) showResults(engines_.midi, browsers_.midi, 0);
}

void LibrarianSearches::padSearchPressed(int currentSound) {
    // The current sound is used directly as the pad list index, and isPadList in searchPads does
    // the filtering.
    searchPads(currentSound);
}

void LibrarianSearches::padResetPressed(int currentSound) {
    resetPadSearch(currentSound);
}

void LibrarianSearches::loopSearchPressed(int currentSound) {
    // Worked examples: sound 115 gives (115-51)/64 = 1. Sound 20 gives -31/64, which truncates to
    // 0, so loop slot 0 is searched. Only a negative sound gives -1, which isLoopSlot rejects.
    searchLoops(loopSlotOf(currentSound));
}

void LibrarianSearches::loopResetPressed(int currentSound) {
    resetLoopSearch(loopSlotOf(currentSound));
}

}  // namespace GUI
