// The drum machine editor's object: construction, the window's open and
// close, and the framework editor's hooks it overrides.
#include "gui/editor/vintrel_editor.h"

#include <algorithm>

#include "gui/editor/editor_colours.h"
#include "gui/editor/loops/loop_main_frame.h"
#include "gui/editor/sub_frames.h"
#include "gui/editor/tempo_text.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/waveforms/c_slice_selector.h"
#include "instrument/editing/editor_pages.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/vintrel.h"

namespace vintrel::gui {

namespace {

// The selectors of the parameter table's slot groups (matrix screen, velocity
// zone page, active pad map, zone shown in the sample display) and the knob
// mode: each changes what many bindings show.
constexpr int32_t kFullRefreshIds[] = {param_id::kMatrixScreen, param_id::kVelZone,
                                       param_id::kActiveMap, param_id::kSdSample,
                                       param_id::kKnobMode};

// The pad edit block's modulation rows.
constexpr int32_t kModRows = 4;
constexpr int32_t kPitchDepthRange = 48;
// Destinations that move the pitch.
constexpr int kPitchDestinations[] = {0, 1, 10, 12};

// The loop edit frames the slice inspector moves over, and
// the loop slice selectors' ids.
constexpr int32_t kFirstLoopEditFrame = 32;
constexpr int32_t kLoopSlots = 6;
constexpr int kFirstLoopSound = 51;
constexpr int kSlicesPerLoop = 64;
constexpr int kLastSound = 434;
constexpr int32_t kInspectorHalfWidth = 109;
constexpr int32_t kInspectorOffset = 15;
constexpr int32_t kInspectorLeftMost = 8;
constexpr int32_t kInspectorRightMost = 632;
constexpr int32_t kInspectorTop = 2;

// Sub-frames 1..kFrontFrameIndex are the pages', the last the front frame
// itself. The framework editor keeps none at its kSubFrames or above.
constexpr int32_t kBuiltSubFrames = kFrontFrameIndex + 1;
static_assert(kBuiltSubFrames <= SynthEditor_c::kSubFrames,
              "SynthEditor_c::kSubFrames rises with the sub-frames");

// The back frame shows the settings page: it asks for that page, or for one
// past the last, which "Edit Page" is limited to, while no page follows the
// settings page.
static_assert(VintrelEditor_c::kSettingsPage == editor_pages::kSettingsPage ||
                  (VintrelEditor_c::kSettingsPage >= editor_pages::kPages &&
                   editor_pages::kSettingsPage == editor_pages::kPages - 1),
              "with a page after the settings page, the back frame asks for the settings "
              "page itself");

bool contains(const auto& list, auto value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The librarian's cache file in a library folder; none without the folder,
// so no cache lands in the host's working folder.
Tool::Disk::Path_c cachePathIn(const Tool::Disk::Path_c& folder) {
    if (folder.isEmpty()) return {};
    return Tool::Disk::joinPaths(folder, Tool::Disk::Path_c(VintrelEditor_c::kCacheFileName));
}

}  // namespace

VintrelEditor_c::VintrelEditor_c(Vintrel_c* instrument)
    : SynthEditor_c(instrument, param_id::kCount, kWindowBitmap, -1),
      vintrel_(instrument),
      padEngine_(Tool::Search::kPadEngineLists, processGlobals().librarian(LibrarianKind::kPad)),
      loopEngine_(Tool::Search::kLoopEngineLists, processGlobals().librarian(LibrarianKind::kLoop)),
      midiEngine_(Tool::Search::kMidiEngineLists,
                  processGlobals().librarian(LibrarianKind::kMidiGroove)),
      kitEngine_(Tool::Search::kKitEngineLists, processGlobals().librarian(LibrarianKind::kKit)) {
    resetTables();
    setControlColor(colours::kControl.red, colours::kControl.green, colours::kControl.blue,
                    colours::kControl.alpha);
    secondLightColor_ = colours::kPadMap;
    nameColor_ = colours::kName;
    scrollBarColor_ = colours::kScrollBar;
    infoColor_ = colours::kInfo;
    fieldColor_ = colours::kField;
    skin_.fetch();
    setKnobModeBinding(param_id::kKnobMode);
    if (!vintrel_) return;
    const ContentFolders& folders = vintrel_->folders();
    padCachePath_ = cachePathIn(folders.path(ContentFolders::kPads));
    loopCachePath_ = cachePathIn(folders.path(ContentFolders::kLoops));
    kitCachePath_ = cachePathIn(folders.path(ContentFolders::kKits));
}

VintrelEditor_c::~VintrelEditor_c() {
    close();
}

bool VintrelEditor_c::open(void* parentWindow) {
    EditorSynth_i* synth = instrument();
    if (!vintrel_ || !synth || !synth->isAllocated()) return false;
    if (!SynthEditor_c::open(parentWindow)) return false;
    EditorCallScope scope(synth);
    buildGui();
    pageCaptions_.caption(*this);
    clearFreshTables();
    markOpen();
    applyDragMode();
    updateModDepthRanges();
    parameterChanged(param_id::kEditPage, 0);
    requestFullRefresh();
    refreshBinding(param_id::kVersionText, true);
    showCurrentSoundList();
    return true;
}

void VintrelEditor_c::showCurrentSoundList() {
    const int n = vintrel_->getCurrentPart();
    if (n < 0 || n > kLastSound) return;
    const bool browser = instrument()->getIntParameter(param_id::kSampleBrowser) != 0;
    if (n < kFirstLoopSound)
        showPadList(n, browser);
    else
        showLoopList((n - kFirstLoopSound) / kSlicesPerLoop, browser);
}

void VintrelEditor_c::close() {
    if (!isEditorOpen() && !frontFrame()) return;
    if (handlingEvents()) {
        // The base keeps the window until the press ends, then closes again.
        SynthEditor_c::close();
        return;
    }
    detachSubFrames(kBuiltSubFrames);
    SynthEditor_c::close();
}

void VintrelEditor_c::idle() {
    const int sound = pendingSliceSound_.exchange(-1);
    if (sound >= 0) moveSliceInspector(sound);
    SynthEditor_c::idle();
}

void VintrelEditor_c::parameterChanged(int binding, int immediate) {
    if (isEditorOpen() && contains(kFullRefreshIds, binding)) requestFullRefresh();
    SynthEditor_c::parameterChanged(binding, immediate);
}

// The engine may report the current sound from its idle timer: the move waits
// for the window thread's idle.
void VintrelEditor_c::currentPartChanged(int sound) {
    if (sound >= kFirstLoopSound) pendingSliceSound_.store(sound);
}

void VintrelEditor_c::refreshBinding(int32_t binding, bool applySwitches) {
    const bool destination =
        binding >= param_id::kFirstModDestination &&
        binding < param_id::kFirstModDestination + kModRows * param_id::kModRowStride &&
        (binding - param_id::kFirstModDestination) % param_id::kModRowStride == 0;
    const bool loopDestination =
        binding >= param_id::kFirstModDestination + loopBlockOffset_ &&
        binding < param_id::kFirstModDestination + loopBlockOffset_ +
                      kModRows * param_id::kModRowStride &&
        (binding - param_id::kFirstModDestination - loopBlockOffset_) % param_id::kModRowStride ==
            0;
    if (destination || loopDestination) updateModDepthRanges();
    SynthEditor_c::refreshBinding(binding, applySwitches);
    if (binding == param_id::kExternalEditorAlias) refreshExternalEditorMenus(*this);
}

// The back frame is the settings page: the page switch clamps 10 to it.
void VintrelEditor_c::toggleBackFrame() {
    if (EditorSynth_i* synth = instrument())
        synth->setIntParameter(param_id::kEditPage, kSettingsPage);
}

// Only the loop tempo field is edited as text; a text that is no number
// leaves the tempo as it was.
void VintrelEditor_c::stringEdited(int32_t binding, const std::string& text) {
    EditorSynth_i* synth = instrument();
    if (binding != param_id::kLoopTempo || !synth) return;
    const std::optional<int> hundredths = tempoHundredths(text);
    if (hundredths) synth->setIntParameter(param_id::kLoopTempo, *hundredths);
    refreshBinding(param_id::kLoopTempo, false);
}

int32_t VintrelEditor_c::depthRangeFor(int destination) {
    return contains(kPitchDestinations, destination) ? kPitchDepthRange : 0;
}

// The loop block's rows follow their own destinations, 80 ids on, as every
// other part of the editor treats the two blocks alike.
void VintrelEditor_c::updateModDepthRanges() {
    EditorSynth_i* synth = instrument();
    if (!isEditorOpen() || !synth) return;
    for (int32_t r = 0; r < kModRows; ++r) {
        for (int32_t block : {0, loopBlockOffset_}) {
            const int destination = synth->getIntParameter(block + param_id::kFirstModDestination +
                                                           param_id::kModRowStride * r);
            Edit& depth = edit(block + param_id::kFirstModAmount + param_id::kModRowStride * r);
            depth.setDepthRange(depthRangeFor(destination));
            depth.refresh();
        }
    }
}

void VintrelEditor_c::moveSliceInspector(int sound) {
    if (sound < kFirstLoopSound || sound > kLastSound) return;
    const int32_t loop = (sound - kFirstLoopSound) / kSlicesPerLoop;
    const int32_t slice = (sound - kFirstLoopSound) % kSlicesPerLoop;
    auto* selector = dynamic_cast<CSliceSelector*>(
        controlSlot(param_id::loopRow(loop, param_id::kLoopEditedSlice)).control);
    CModulFrameVx* inspector = getSubFrame(kSliceInspectorFrame);
    if (!selector || !inspector) return;
    selector->layoutSlices();
    const int32_t x =
        std::clamp(selector->getSliceCenter(slice) + kInspectorOffset - kInspectorHalfWidth,
                   kInspectorLeftMost, kInspectorRightMost);
    CRect size = inspector->getViewSize();
    size.moveTo(x, kInspectorTop);
    inspector->setViewSize(size);
    inspector->setMouseableArea(size);
    for (int32_t k = 0; k < kLoopSlots; ++k)
        if (CModulFrameVx* frame = getSubFrame(kFirstLoopEditFrame + k)) frame->setDirty();
}

CRect VintrelEditor_c::sliceInspectorReach() const {
    const CModulFrameVx* inspector = getSubFrame(kSliceInspectorFrame);
    if (!inspector) return {};
    CRect reach = inspector->getViewSize();
    reach.unite({kInspectorLeftMost, kInspectorTop, kInspectorRightMost + reach.width(),
                 kInspectorTop + reach.height()});
    return reach;
}

}  // namespace vintrel::gui
