// The performance page's list of the instrument's performance set. It is made
// once and kept by the editor, so its scroll place and selection outlive the
// window; every build enters it into the new performance frame.
#include "gui/editor/list_tag.h"
#include "gui/editor/vintrel_editor.h"
#include "instrument/vintrel.h"

namespace vintrel::gui {

namespace {
constexpr int32_t kListX = 54, kListY = 78, kListWidth = 352, kListHeight = 494;
constexpr int32_t kNormalRow = 70;
constexpr int32_t kSelectedRow = 71;
constexpr int32_t kMarkAbove = 68;
constexpr int32_t kMarkBelow = 69;
}  // namespace

void VintrelEditor_c::buildPerformanceList(CModulFrameVx* frame) {
    if (!performanceList_) {
        performanceList_.reset(new GUI::PerformanceSet_c(kListX, kListY, kListWidth, kListHeight,
                                                         getFrame(), nullptr, this, kEditorListTag,
                                                         instrument()));
        GUI::PerformanceSet_c& list = *performanceList_;
        list.resetSelection();
        list.setRowBitmaps(bitmap(kNormalRow), bitmap(kSelectedRow));
        list.setDropMarkBitmaps(bitmap(kMarkAbove), bitmap(kMarkBelow));
        list.setScrollBarColor(scrollBarColor());
        list.replaceEntries(vintrel_->performanceSet(), true);
    }
    // The frame releases what it holds when the window closes.
    performanceList_->remember();
    frame->addView(performanceList_.get());
}

}  // namespace vintrel::gui
