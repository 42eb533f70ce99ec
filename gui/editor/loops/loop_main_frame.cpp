// Loop k's main frame, one builder for all six loops.
#include "gui/editor/loops/loop_main_frame.h"

#include "gui/editor/loops/loop_sample_display.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/menus/c_menu_simple.h"
#include "instrument/params/parameter_ids.h"

namespace vintrel::gui {

namespace {

// Bitmap indices passed to editor.bitmap below.
constexpr int32_t kGrooveOnOff = 67;
constexpr int32_t kHostSync = 102;
constexpr int32_t kOneGroupButton = 4;

// Commands and their arguments for the touch areas. kCurrentSound is a first argument,
// kLoopLibrarian a second one.
constexpr int32_t kToggleLibrarian = 114;
constexpr int32_t kUnloadLoop = 10;
constexpr int32_t kShowLoopSampleBrowser = 117;
constexpr int32_t kCurrentSound = -1;
constexpr int32_t kLoopLibrarian = 2;

// A first argument that names the page's own loop.
constexpr int32_t kThisLoop = -2;

// Loop k's binding is firstBinding + stride * k. The command gets first and second as its
// arguments, and the last four fields are the area's rectangle. For the unload entry, with stride
// 1, loop 3 binds 5218.
struct TouchArea {
    int32_t firstBinding;
    int32_t stride;
    int32_t command;
    int32_t first;
    int32_t second;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// The loop librarian toggle, the loop sample browser, and unloading the loop
// after the user confirmed.
constexpr TouchArea kTouchAreas[] = {
    {param_id::kFirstLoopRow + 7, param_id::kLoopRowStride, kToggleLibrarian, kCurrentSound,
     kLoopLibrarian, 9, 29, 16, 16},
    {param_id::kFirstLoopRow + 8, param_id::kLoopRowStride, kShowLoopSampleBrowser, kCurrentSound,
     1, 209, 29, 16, 16},
    {5215, 1, kUnloadLoop, kThisLoop, 1, 407, 29, 20, 14},
};

void addTouchAreas(VintrelEditor_c& editor, CViewContainer* frame, int32_t loop) {
    // kThisLoop is replaced by the page's loop, so unloading on loop 2 passes 2; every other first
    // argument is passed as stored.
    for (const TouchArea& t : kTouchAreas)
        editor.addTouchArea(frame, t.firstBinding + t.stride * loop, t.command,
                            t.first == kThisLoop ? loop : t.first, t.second, t.x, t.y, t.width,
                            t.height, false);
}

void addNamesAndSwitches(VintrelEditor_c& editor, CViewContainer* frame, int32_t loop) {
    // Every loop frame places its controls at the same fixed pixel positions.
    editor.addTextEdit(frame, param_id::kFirstLoopName + loop, 26, 32, 165, 12,
                       editor.controlColor(), 0, kCenterText, false, false);
    editor.addParameterLabel(frame, param_id::loopRow(loop, param_id::kLoopFile), 232, 32, 165, 12,
                             editor.controlColor());
    // All six loop frames share one menu parameter, which refreshExternalEditorMenus keeps in
    // step.
    editor.addMenu(frame, kBlackCColor, param_id::kExternalEditorAlias, 393, 32, 12, 11, false,
                   false, false, kCenterText);
    editor.addMultiStateButton(frame, param_id::loopRow(loop, param_id::kLoopGrooveOn), 431, 26,
                               editor.bitmap(kGrooveOnOff), false);
    editor.addMultiStateButton(frame, param_id::kFirstLoopHostStart + loop, 474, 30,
                               editor.bitmap(kHostSync), false);
    // Loop k's groove is groove player k + 1; player 0 is the kit's.
    editor.addDragSource(frame, 5222 + loop, 491, 27, 24, 18, loop + 1);
}

void addSlicing(VintrelEditor_c& editor, CViewContainer* frame, int32_t loop) {
    // The threshold, length and edited-slice controls use loop k's parameter row; the group button
    // and mode menu use the loop's own parameter.
    editor.addRectSlider(frame, param_id::loopRow(loop, param_id::kLoopThreshold), 591, 33);
    editor.addPlusMinusWide(frame, param_id::loopRow(loop, param_id::kLoopLength), 518, 31);
    editor.addSliceSelector(frame, param_id::loopRow(loop, param_id::kLoopEditedSlice), 15, 233);
    editor.addMultiStateButton(frame, param_id::kFirstAllSlicesInOneGroup + loop, 791, 231,
                               editor.bitmap(kOneGroupButton), false);
    editor.addMenu(frame, editor.controlColor(), param_id::kFirstSliceSelectorMode + loop, 790, 265,
                   50, 10, true, true, false, kCenterText);
}

}  // namespace

void buildLoopMainFrame(VintrelEditor_c& editor, int32_t loop) {
    CModulFrameVx* frame = editor.getSubFrame(kFirstLoopMainFrame + loop);
    // Nothing is built when the frame is absent or the loop lies outside 0..kLoopPageCount-1.
    if (!frame || loop < 0 || loop >= kLoopPageCount) return;
    addTouchAreas(editor, frame, loop);
    addNamesAndSwitches(editor, frame, loop);
    addSlicing(editor, frame, loop);
    // The sample display goes into the same frame after the other controls.
    buildLoopSampleDisplay(editor, frame, loop);
}

void buildLoopMainFrames(VintrelEditor_c& editor) {
    for (int32_t loop = 0; loop < kLoopPageCount; ++loop) buildLoopMainFrame(editor, loop);
}

void refreshExternalEditorMenus(VintrelEditor_c& editor) {
    // Without an instrument there is no value to show, so no menu is touched.
    if (!editor.instrument()) return;
    // The value is read once and set on every loop's menu.
    const float value = editor.instrument()->getNormalizedParameter(param_id::kExternalEditorAlias);
    for (int32_t loop = 0; loop < kLoopPageCount; ++loop) {
        CModulFrameVx* frame = editor.getSubFrame(kFirstLoopMainFrame + loop);
        // The frame check in the loop condition skips a loop whose frame is absent.
        for (int32_t i = 0; frame && i < frame->getNbViews(); ++i) {
            // Only simple menus carrying the shared tag are set; every other view is left as it
            // is.
            auto* menu = dynamic_cast<CMenuSimple*>(frame->getView(i));
            if (menu && menu->getTag() == param_id::kExternalEditorAlias)
                menu->setNormalizedValue(value);
        }
    }
}

}  // namespace vintrel::gui
