// The window's content, built on every open: the sub-frames in the order the
// pages need them, the controls of each page, then the frame switches that
// show the pages the parameters choose.
#include <initializer_list>

#include "gui/editor/edit/sound_edit_frames.h"
#include "gui/editor/effects/insert_slots.h"
#include "gui/editor/effects/send_pages.h"
#include "gui/editor/frame_switches.h"
#include "gui/editor/generators/generator_frames.h"
#include "gui/editor/loops/loop_main_frame.h"
#include "gui/editor/settings/settings_page.h"
#include "gui/editor/sub_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_frame.h"

namespace vintrel::gui {

namespace {

// Parameters bound without a control: they are refreshed and drive switches.
constexpr int32_t kBareBindings[] = {param_id::kFirstEditorState + 1,
                                     param_id::kFirstEditorState + 2,
                                     param_id::kFirstEditorState + 3,
                                     param_id::kSampleDisplayShown,
                                     param_id::kAutomatik1,
                                     param_id::kChangeNotice,
                                     param_id::kSdSample,
                                     param_id::kSynthEdited,
                                     param_id::kSampleBrowser,
                                     param_id::kBrowserState};

constexpr int32_t kLoopSlots = 6;

}  // namespace

void VintrelEditor_c::makeSubFrame(int32_t index) {
    const SubFrameEntry entry = subFrameEntry(index);
    if (entry.index == 0) return;
    createSubFrame(index, entry.size, bitmap(entry.bitmap), entry.name);
}

void VintrelEditor_c::makeSubFrames(int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i) makeSubFrame(i);
}

void VintrelEditor_c::buildGui() {
    if (!vintrel_) return;
    enterMainFrame(kFrontFrameIndex, frontFrame());
    for (int32_t id : kBareBindings) bindParameter(id);
    buildMainFrame();
    for (int32_t i : {12, 13, 1, 2, 3, 14}) makeSubFrame(i);
    for (int32_t k = 0; k < kLoopSlots; ++k)
        for (int32_t i : {4 + k, 15 + k}) makeSubFrame(i);
    for (int32_t i : {10, 21, 22, 23, 24, 25, 71}) makeSubFrame(i);
    buildPerformanceFrame();
    makeSubFrame(52);
    buildKitFileFrame();
    makeSubFrames(39, 54);
    buildGeneratorFrames(*this);
    buildPadCells();
    for (int32_t i : {11, 67, 68, 69, 70}) makeSubFrame(i);
    buildLibrarianPages(*this, librarianPageLists_);
    buildPadEditTopRow();
    makeSubFrames(61, 66);
    makeSubFrames(55, 60);
    makeSubFrames(kFirstSendKindFrame, kLastKindFrame);
    buildSendPages(*this);
    buildInsertSlotSelectors(*this);
    makeSubFrames(72, 77);
    makeSubFrames(kFirstInsertKindFrame, kFirstSendKindFrame - 1);
    buildInsertSlots(*this);
    makeSubFrame(38);
    buildSliceInspector(*this);
    makeSubFrames(32, 37);
    makeSubFrames(26, 31);
    buildSoundEditFrames(*this);
    buildLoopMainFrames(*this);
    sampleBrowsers_.build(*this);
    // The frames numbered after the kind frames (pages added after the
    // others), for their pages' builders below, which take them by number.
    makeSubFrames(kLastKindFrame + 1, kLastSubFrame);
    buildSettingsPage(*this);
    for (const FrameSwitchEntry& rule : frameSwitchEntries())
        addFrameSwitch(rule.binding, rule.host, rule.frames.data(), int32_t(rule.frames.size()));
}

// The base moves a frame out of whatever holds it: a host that is neither
// shown nor holding the frame is passed over, so the frame stays with the
// shown page whatever the order of the pairs.
void VintrelEditor_c::arrangeFrames() {
    for (const SharedFrameMove& move : sharedFrameMoves()) {
        CModulFrameVx* host = getSubFrame(move.host);
        CModulFrameVx* frame = getSubFrame(move.frame);
        if (!host || !frame) continue;
        const bool shown = getFrame() && host->hasAncestor(getFrame());
        if (shown || host->isChild(frame)) moveFrame(move.host, move.frame);
    }
}

void VintrelEditor_c::toggleFramePage(CViewContainer* host, const int32_t* ids, int32_t n,
                                      bool& changed) {
    const bool shownBefore = settingsPageShown();
    SynthEditor_c::toggleFramePage(host, ids, n, changed);
    if (shownBefore || !vintrel_ || !settingsPageShown()) return;
    vintrel_->sampleFolders().followSharedList();
    settingsPanels_.showFolders(vintrel_->sampleFolders().userFolders());
}

bool VintrelEditor_c::settingsPageShown() {
    CModulFrameVx* page = getSubFrame(kSettingsPageFrame);
    return page && getFrame() && page->hasAncestor(getFrame());
}

}  // namespace vintrel::gui
