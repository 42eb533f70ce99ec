// The editor's named page and panel container.
#include "gui/widgets/base/c_modul_frame_vx.h"

#include <algorithm>
#include <utility>

#include "platform/gui/c_draw_context.h"

namespace vintrel::gui {

bool FrameCaption::names(int32_t tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

CModulFrameVx::CModulFrameVx(int32_t x, int32_t y, int32_t width, int32_t height, CFrame* frame,
                             CBitmap* background, const char* name)
    : CViewContainer(CRect(x, y, x + width, y + height), frame, background), name_(name) {}

void CModulFrameVx::addView(CView* view) {
    if (view) CViewContainer::addView(view);
}

bool CModulFrameVx::hasAncestor(const CView* view) const {
    const CView* child = this;
    while (const CViewContainer* parent = child->getParentView()) {
        // A parent that does not list its child breaks the chain.
        if (!parent->isChild(child)) return false;
        if (parent == view) return true;
        child = parent;
    }
    return false;
}

void CModulFrameVx::setCaptions(std::vector<FrameCaption> captions, CColor colour,
                                FontRequest font) {
    captions_ = std::move(captions);
    captionColour_ = colour;
    captionFont_ = font;
    setDirty();
}

// The captions belong to the background: children draw over them.
void CModulFrameVx::drawRect(CDrawContext* context, const CRect& update) {
    drawBackground(context, update);
    drawCaptions(context, update);
    drawChildren(context, update);
    CView::setDirty(false);
}

void CModulFrameVx::drawCaptions(CDrawContext* context, const CRect& update) {
    if (captions_.empty() || !context) return;
    const CRect& size = getViewSize();
    CRect area = size;
    area.bound(update);
    if (area.isEmpty()) return;
    // The context's clip is saved here so it can be put back once the captions are drawn, before
    // the children draw under their own clipping.
    const CRect clip = context->getClipRect();
    CRect limit = area;
    // Drawing is clipped to the frame's part of the update area, still inside the old clip, so a
    // caption box reaching past the frame is cut at its edge.
    limit.bound(clip);
    context->setClipRect(limit);
    context->setFontColor(captionColour_);
    for (const FrameCaption& caption : captions_) {
        context->setFont(captionFont_.fontId,
                         caption.fontSize ? caption.fontSize : captionFont_.size,
                         captionFont_.style);
        CRect box = caption.box;
        // Caption boxes are in frame coordinates: a box at left 10 in a frame whose left is 200
        // draws from 210.
        box.offset(size.left, size.top);
        // A caption whose box misses the drawn area is skipped.
        if (box.rectOverlap(area)) context->drawString(caption.text, box, false, kCenterText);
    }
    context->setClipRect(clip);
}

}  // namespace vintrel::gui
