// The base view: plain handlers that do nothing, the counted background and
// the walk up the containers for coordinates.
#include "platform/gui/c_view.h"

#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

CView::CView(const CRect& size) : size_(size), mouseableArea_(size) {}

CView::~CView() {
    // The view holds one count on its background, taken in setBackground, and gives it back here.
    if (background_) background_->forget();
}

void CView::draw(CDrawContext*) {
    setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect&) {
    draw(context);
}

void CView::mouse(CDrawContext*, CPoint&, int32_t) {}

bool CView::onWheel(CDrawContext*, const CPoint&, float) {
    return false;
}

// -1 tells the caller that the key was not handled.
int32_t CView::onKeyDown(VstKeyCode&) {
    return -1;
}

int32_t CView::onKeyUp(VstKeyCode&) {
    return -1;
}

void CView::onDragEnter(CDrawContext*, CDragContainer*, const CPoint&) {}
void CView::onDragLeave(CDrawContext*, CDragContainer*, const CPoint&) {}
void CView::onDragMove(CDrawContext*, CDragContainer*, const CPoint&) {}

bool CView::onDrop(CDrawContext*, CDragContainer*, const CPoint&) {
    return false;
}

void CView::setViewSize(const CRect& size, bool invalidate) {
    size_ = size;
    if (invalidate) setDirty(true);
}

void CView::takeFocus() {
    if (frame_) frame_->setFocusView(this);
}

void CView::setBackground(CBitmap* background) {
    if (background == background_) return;
    // Equal pointers returned above, so one bitmap is never counted twice; the new one is
    // remembered before the old one is forgotten, and a null background just gives the old one
    // back.
    if (background) background->remember();
    if (background_) background_->forget();
    background_ = background;
    setDirty(true);
}

AEffGUIEditor* CView::getEditor() const {
    return frame_ ? frame_->getEditor() : nullptr;
}

CPoint CView::localToFrame(CPoint where) const {
    // The loop stops before the root container (the one without a parent), so the root's own
    // position is never added. Example: a view in a container at (10,20) that sits in the root
    // turns (5,5) into (15,25).
    for (const CViewContainer* c = parent_; c && c->parent_; c = c->parent_)
        where.offset(c->size_.left, c->size_.top);
    return where;
}

CPoint CView::frameToLocal(CPoint where) const {
    // The same walk as localToFrame with the offsets negated, so the two undo each other.
    for (const CViewContainer* c = parent_; c && c->parent_; c = c->parent_)
        where.offset(-c->size_.left, -c->size_.top);
    return where;
}

void CView::attached(CViewContainer* parent) {
    parent_ = parent;
    // The new parent hands down its frame, so a subtree added to an attached container gets the
    // frame at once; a parent without a frame gives null.
    setFrameRecursive(parent ? parent->getFrame() : nullptr);
}

void CView::removed(CViewContainer*) {
    // The frame is cleared for the whole subtree, so takeFocus and getEditor do nothing while the
    // view is detached.
    parent_ = nullptr;
    setFrameRecursive(nullptr);
}

}  // namespace vintrel::gui
