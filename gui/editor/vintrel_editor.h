// VintrelEditor_c: the drum machine's editor. One exists per instrument from
// before the host's first open of the window until the instrument goes; the
// window's pages are built on every open and released on every close, while
// the librarian's engines and cache paths stay with the object.
//
// It is the framework editor over the instrument's parameter ids (PNG 1,
// 950 x 610, as the window) and the instrument's editor object: the
// librarian, browser and refresh services the instrument calls, each doing
// nothing for a view the window has not built.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/files/path.h"
#include "gui/editor/captions/page_captions.h"
#include "gui/editor/librarian/librarian_pages.h"
#include "gui/editor/librarian/vintrel_librarian.h"
#include "gui/editor/performance/performance_set.h"
#include "gui/editor/samples/sample_browser_pages.h"
#include "gui/editor/settings/settings_panels.h"
#include "gui/editor/skin_bitmaps.h"
#include "gui/widgets/editor/synth_editor.h"
#include "instrument/editing/instrument_editor.h"
#include "instrument/params/parameter_ids.h"
#include "librarian/search/librarian_engines.h"

class Vintrel_c;

namespace vintrel::gui {

class VintrelEditor_c : public SynthEditor_c, public InstrumentEditor_i {
public:
    static constexpr int32_t kWindowBitmap = 1;
    static constexpr int32_t kSettingsPage = 10;
    static constexpr const char* kCacheFileName = "Cache.kqcf";
    static constexpr int32_t kSliceInspectorFrame = 38;

    explicit VintrelEditor_c(Vintrel_c* instrument);
    // The window content goes first, while the views it holds still exist.
    ~VintrelEditor_c() override;

    // The window; false without an allocated instrument or when open already.
    bool open(void* parentWindow) override;
    void close() override;
    // Applies a slice selection made off the window thread, then the base idle.
    void idle() override;

    // ---- the framework editor's hooks ----
    void arrangeFrames() override;
    // A settings page coming into view shows the folder list every instance
    // shares as it now is: another instance may have changed it meanwhile.
    void toggleFramePage(CViewContainer* host, const int32_t* ids, int32_t n,
                         bool& changed) override;
    void parameterChanged(int binding, int immediate) override;
    void currentPartChanged(int sound) override;
    void refreshBinding(int32_t binding, bool applySwitches) override;
    void toggleBackFrame() override;
    void stringEdited(int32_t binding, const std::string& text) override;

    // Depth displays of the four modulation rows: semitones where the row
    // modulates a pitch, bipolar otherwise.
    void updateModDepthRanges();
    static int32_t depthRangeFor(int destination);
    // The slice inspector over slice `sound` of its loop's slice selector.
    void moveSliceInspector(int sound);
    // Every place of a loop edit frame the slice inspector may cover; empty
    // without the inspector.
    CRect sliceInspectorReach() const;

    // ---- the instrument's editor object ----
    void refresh() override;
    void redrawFrame() override;
    void setSampleButton(int button, bool pressed) override;
    void refreshPerformanceSetView() override;
    void updateSampleFolderLists() override;
    void updateExternalEditorLabel() override;
    void showPadList(int pad, bool withSampleBrowser) override;
    void showLoopList(int loop, bool withSampleBrowser) override;
    void showPadSampleBrowser(int folder, bool active) override;
    void showLoopSampleBrowser(int loop, bool active) override;
    void setLoopSearchHelperTarget(int loop) override;
    void sendListSwitchEvents(int state) override;
    std::vector<std::string> getSelectedPadSamples() override;
    std::vector<std::string> getSelectedLoopSamples() override;
    void openQuickSampleDir(bool forPads) override;
    void padSampleFolderUp() override;
    void loopSampleFolderUp() override;
    void searchPads(int pad, bool clearSelection) override;
    void searchLoops(int loop, bool clearSelection) override;
    void searchKits() override;
    void searchMidiGrooves() override;
    void resetPadSearch(int pad) override;
    void resetLoopSearch(int loop) override;
    void resetKitSearch() override;
    void resetMidiSearch() override;
    void stepKit(const std::string& kitName, bool next) override;
    void stepMidiGroove(const std::string& groovePath, bool next) override;
    void scanContent() override;
    void loadKitFromLibrary(const Tool::Disk::Path_c& path) override;
    void loadLoopFromLibrary(int loop, const Tool::Disk::Path_c& path) override;
    void loadPadFromLibrary(int pad, const Tool::Disk::Path_c& path) override;
    void savePadToLibrary(int pad, const Tool::Disk::Path_c& path) override;
    void saveLoopToLibrary(int loop, const Tool::Disk::Path_c& path) override;
    void saveKitToLibrary(const Tool::Disk::Path_c& path) override;
    void putKitIntoPerformanceSet(bool advance) override;
    void putKitResultsIntoPerformanceSet() override;
    void clearPerformanceSet() override;
    void clearPerformanceSetEntry() override;

    // ---- the editor's own control factories; nothing without a frame ----
    // A filmstrip knob centred on (x, y).
    void addFilmstripKnob(CViewContainer* frame, CBitmap* filmstrip, int32_t binding, int32_t x,
                          int32_t y, int32_t frames);
    // The envelope curve knob: strip 51 when `second` is set, else strip 52.
    void addCurveKnob(CViewContainer* frame, int32_t binding, int32_t x, int32_t y, bool second);
    void addStepKnob(CViewContainer* frame, int32_t binding, int32_t x, int32_t y);
    void addRectSlider(CViewContainer* frame, int32_t binding, int32_t x, int32_t y);
    void addRatingSlider(CViewContainer* frame, int32_t binding, int32_t x, int32_t y,
                         CBitmap* filmstrip, int32_t frames, int32_t leftMargin);
    void addPlusMinusWide(CViewContainer* frame, int32_t binding, int32_t x, int32_t y);
    void addPlusMinusNarrow(CViewContainer* frame, int32_t binding, int32_t x, int32_t y);
    void addSliceSelector(CViewContainer* frame, int32_t binding, int32_t x, int32_t y);

    // ---- reads, for the pages and tests ----
    Vintrel_c* vintrel() const { return vintrel_; }
    CBitmap* bitmap(int32_t id) { return skin_.get(id); }
    CColor nameColor() const { return nameColor_; }
    CColor scrollBarColor() const { return scrollBarColor_; }
    const SkinBitmaps& skin() const { return skin_; }
    const Tool::Disk::Path_c& padCachePath() const { return padCachePath_; }
    const Tool::Disk::Path_c& loopCachePath() const { return loopCachePath_; }
    const Tool::Disk::Path_c& kitCachePath() const { return kitCachePath_; }
    Tool::Search::PadEngine& padEngine() { return padEngine_; }
    Tool::Search::LoopEngine& loopEngine() { return loopEngine_; }
    Tool::Search::MidiEngine& midiEngine() { return midiEngine_; }
    Tool::Search::KitEngine& kitEngine() { return kitEngine_; }

protected:
    // Builds every sub-frame, control and frame switch of the window.
    virtual void buildGui();

private:
    void makeSubFrame(int32_t index);
    void makeSubFrames(int32_t first, int32_t last);
    // The pages' controls.
    void buildMainFrame();
    void buildPerformanceFrame();
    void buildKitFileFrame();
    void buildPadCells();
    void buildPadCell(CViewContainer* bank, int32_t pad);
    void buildPadEditTopRow();
    // A pad cell's label field, edited by name or (not clickable) composed.
    void addCellText(CViewContainer* bank, int32_t binding, int32_t x, int32_t y, CColor colour);

    void showCurrentSoundList();

    Vintrel_c* vintrel_;
    const int32_t loopBlockOffset_ = param_id::kSliceEditBlock;
    SkinBitmaps skin_;
    CColor nameColor_;
    CColor scrollBarColor_;
    CColor infoColor_;
    CColor fieldColor_;
    Tool::Disk::Path_c padCachePath_;
    Tool::Disk::Path_c loopCachePath_;
    Tool::Disk::Path_c kitCachePath_;
    // Destroyed kit, MIDI, loop, pad: each hands its items to its kind's store.
    Tool::Search::PadEngine padEngine_;
    Tool::Search::LoopEngine loopEngine_;
    Tool::Search::MidiEngine midiEngine_;
    Tool::Search::KitEngine kitEngine_;
    // A sound made current off the window thread, for the next idle; -1 none.
    std::atomic<int> pendingSliceSound_{-1};
    PageCaptions pageCaptions_;

    // ---- the librarian (vintrel_editor_librarian.cpp) ----
public:
    // The pad librarian's selected row dropped on pad 0..47.
    void loadSelectedPadRow(int pad);
    // The helper menus' values from the engines' items, after the content scan.
    void fillSearchHelpers();
    // The built pages' librarian lists; null for a page not built.
    void setLibrarianLists(const GUI::LibrarianSearches::Browsers& browsers,
                           GUI::PerformanceSetRecord_i* performanceSet);
    // Null for an editor without an instrument.
    GUI::VintrelLibrarian* librarian() { return librarian_.get(); }

private:
    std::unique_ptr<GUI::VintrelLibrarian> makeLibrarian();
    // After the engines, which it observes.
    std::unique_ptr<GUI::VintrelLibrarian> librarian_ = makeLibrarian();

    // ---- the performance-set list (vintrel_editor_performance.cpp) ----
public:
    // Null until the performance frame was first built; it outlives windows.
    GUI::PerformanceSet_c* performanceList() const { return performanceList_.get(); }

private:
    // Made on the first build, then entered into the frame on every build.
    void buildPerformanceList(CModulFrameVx* frame);
    struct ForgetView {
        void operator()(CView* view) const { view->forget(); }
    };
    std::unique_ptr<GUI::PerformanceSet_c, ForgetView> performanceList_;

    // ---- the sample browser pages (gui/editor/samples) ----
public:
    GUI::SampleBrowserPages& sampleBrowsers() { return sampleBrowsers_; }

private:
    GUI::SampleBrowserPages sampleBrowsers_;

    // ---- the librarian pages' lists (librarian_pages.cpp), kept across windows ----
public:
    LibrarianPageLists& librarianPageLists() { return librarianPageLists_; }

private:
    // Goes before the engines its lists read.
    LibrarianPageLists librarianPageLists_;

    // ---- the settings page (settings/) ----
public:
    // The external-editor label and the sample folder list, kept across windows.
    GUI::SettingsPanels& settingsPanels() { return settingsPanels_; }

private:
    bool settingsPageShown();
    GUI::SettingsPanels settingsPanels_;
};

}  // namespace vintrel::gui
