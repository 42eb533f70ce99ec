// The layer rows' drop areas.
#include "gui/widgets/displays/sample_drop_area.h"

#include <string>
#include <vector>

#include "framework/base/data/dragged_file_path.h"
#include "gui/widgets/editor/synth_editor.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_drag_container.h"

namespace vintrel::gui {

namespace {

CHoriTxtAlign textAlignment(int32_t alignment) {
    if (alignment == 1) return kCenterText;
    if (alignment == 2) return kRightText;
    return kLeftText;
}

// The file items of a drag, in its order; other items and empty ones are
// not files to load.
std::vector<std::string> filePaths(CDragContainer& drag) {
    std::vector<std::string> paths;
    int32_t size = 0, type = 0;
    // Each file item is copied with its given length, so its text need not end in a null.
    for (const void* item = drag.first(size, type); item; item = drag.next(size, type))
        if (type == CDragContainer::kFile && size > 0)
            paths.emplace_back(static_cast<const char*>(item), size_t(size));
    return paths;
}

}  // namespace

SampleDropArea::SampleDropArea(const CRect& size, CControlListenerVx* listener, int32_t tag,
                               int32_t fontId, CColor fontColor, int32_t alignment)
    : CControlVx(size, listener, tag), fontId_(fontId), alignment_(alignment) {
    labelText_ = true;
    color_ = fontColor;
}

SampleDropArea::~SampleDropArea() {
    // This releases the one reference taken in setHighlightBitmap.
    if (highlightBitmap_) highlightBitmap_->forget();
}

void SampleDropArea::setHighlight(bool on) {
    // Repeated drag-enter or drag-leave calls do not cause redraws.
    if (on == highlighted_) return;
    highlighted_ = on;
    setDirty(true);
}

void SampleDropArea::setHighlightBitmap(CBitmap* bitmap) {
    // Taking the new reference before releasing the old keeps a bitmap alive when it is set again
    // to itself.
    if (bitmap) bitmap->remember();
    if (highlightBitmap_) highlightBitmap_->forget();
    highlightBitmap_ = bitmap;
}

void SampleDropArea::draw(CDrawContext* context) {
    if (context) {
        // The highlight is drawn first, over the whole box, so the text lies on top of it.
        if (highlighted_ && highlightBitmap_) highlightBitmap_->draw(context, size_);
        const CColor saved = context->getFontColor();
        context->setFontColor(color_);
        context->setFont(fontId_);
        CRect text = size_;
        // The text starts one pixel in from the left edge; the saved font colour is put back
        // after.
        text.left += 1;
        context->drawString(displayText_, text, false, textAlignment(alignment_));
        context->setFontColor(saved);
    }
    CControlVx::draw(context);
}

void SampleDropArea::onDragEnter(CDrawContext*, CDragContainer*, const CPoint&) {
    setHighlight(true);
}

void SampleDropArea::onDragLeave(CDrawContext*, CDragContainer*, const CPoint&) {
    setHighlight(false);
}

bool SampleDropArea::onDrop(CDrawContext*, CDragContainer* drag, const CPoint&) {
    if (!drag) return false;
    std::vector<std::string> paths = filePaths(*drag);
    if (paths.empty()) return false;
    // Without a SynthEditor_c that holds an instrument, the drop is refused and the paths are
    // discarded.
    auto* editor = dynamic_cast<SynthEditor_c*>(getEditor());
    if (!editor || !editor->instrument()) return false;
    // The message names this view and carries the row's tag and the paths, which are moved in. It
    // is a local, so it is destroyed when onDrop returns.
    DraggedFilePath_c message(kViewName, getTag(), std::move(paths));
    editor->instrument()->handleEditorData(-1, &message);
    return true;
}

}  // namespace vintrel::gui
