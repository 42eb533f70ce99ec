// Containers: child bookkeeping, nested drawing (offset into the container,
// clip to it and to the update), and hit tests from the top child down.
#include "platform/gui/c_view_container.h"

#include <algorithm>

#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_frame.h"

namespace vintrel::gui {

CViewContainer::CViewContainer(const CRect& size, CFrame* frame, CBitmap* background)
    : CView(size) {
    // The child list is still empty here, so only this container gets the frame.
    setFrameRecursive(frame);
    setBackground(background);
}

CViewContainer::~CViewContainer() {
    // Every child still held is given back through removeAll with release.
    removeAll(true);
}

void CViewContainer::setFrameRecursive(CFrame* frame) {
    CView::setFrameRecursive(frame);
    for (CView* child : children_) child->setFrameRecursive(frame);
}

void CViewContainer::addView(CView* view) {
    // Null, the container itself, a view held by another container, or one already held here is
    // refused without error, and nothing is kept.
    if (!view || view == this || view->parent_ || isChild(view)) return;
    children_.push_back(view);
    // attached sets the parent and hands down the frame before the view is marked for drawing.
    view->attached(this);
    view->setDirty(true);
}

// The area and the mouse flag are set even when addView then refuses the view.
void CViewContainer::addView(CView* view, const CRect& mouseableArea, bool mouseEnabled) {
    if (!view) return;
    view->setMouseableArea(mouseableArea);
    view->setMouseEnabled(mouseEnabled);
    addView(view);
}

bool CViewContainer::removeView(CView* view, bool release) {
    auto found = std::find(children_.begin(), children_.end(), view);
    if (found == children_.end()) return false;
    // The frame is told while the view still has its parent and frame; removed() clears them
    // after.
    children_.erase(found);
    if (CFrame* frame = getFrame()) frame->viewRemoved(view);
    view->removed(this);
    setDirty(true);
    // forget comes last because it may end the view; nothing touches the view after it.
    if (release) view->forget();
    return true;
}

void CViewContainer::removeAll(bool release) {
    std::vector<CView*> held;
    // The list is swapped out first, so the callbacks see an empty container and a removeView made
    // from them finds nothing.
    held.swap(children_);
    for (CView* view : held) {
        if (CFrame* frame = getFrame()) frame->viewRemoved(view);
        view->removed(this);
        if (release) view->forget();
    }
    CView::setDirty(true);
}

bool CViewContainer::isChild(const CView* view) const {
    return std::find(children_.begin(), children_.end(), view) != children_.end();
}

CView* CViewContainer::getView(int32_t index) const {
    // Any index out of range, negative ones included, gives null.
    return index >= 0 && index < getNbViews() ? children_[size_t(index)] : nullptr;
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep) const {
    // Children's hit tests want coordinates relative to this container's corner. Example: a
    // container at (100,50) turns (130,70) into (30,20).
    const CPoint local = toChild(where);
    // The walk starts at the last added child, which is drawn on top, so overlapping children give
    // the topmost.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        CView* child = *it;
        if (!child->isVisible() || !child->hitTest(local)) continue;
        if (deep) {
            if (CViewContainer* inner = child->asContainer()) {
                // `local` is already in the inner container's size coordinates, as its getViewAt
                // expects; when nothing inside is hit, the inner container itself is the answer.
                CView* below = inner->getViewAt(local, true);
                return below ? below : inner;
            }
        }
        return child;
    }
    return nullptr;
}

void CViewContainer::drawBackground(CDrawContext* context, const CRect& update) {
    // Only the part of the container inside the update is painted.
    CRect area = size_;
    area.bound(update);
    if (area.isEmpty()) return;
    if (CBitmap* background = getBackground()) {
        // The bitmap offset grows by how far the painted area starts past the corner, so a partial
        // repaint shows the same pixels as a full one. Example: left 10, update from x 30, offset
        // 0: the bitmap is read from x 20.
        background->draw(context, area,
                         {backgroundOffset_.x + area.left - size_.left,
                          backgroundOffset_.y + area.top - size_.top});
    } else if (backgroundColor_.alpha != 0 && !getTransparency()) {
        const CColor fill = context->getFillColor();
        context->setFillColor(backgroundColor_);
        context->fillRect(area);
        context->setFillColor(fill);
    }
}

void CViewContainer::drawChildren(CDrawContext* context, const CRect& update) {
    CRect inside = size_;
    inside.bound(update);
    if (inside.isEmpty()) return;
    const CPoint offset = context->getOffset();
    const CRect clip = context->getClipRect();
    // Children are clipped to the container and the update, and to whatever clip the outer
    // containers already set.
    CRect childClip = inside;
    childClip.bound(clip);
    // The children's coordinates start at this container's corner.
    CRect childUpdate = inside;
    // Example: a container at (40,30) with update (50,30)-(90,60) gives the children
    // (10,0)-(50,30).
    childUpdate.offset(-size_.left, -size_.top);
    context->setClipRect(childClip);
    // The offset moves to the container's corner so that children draw in their own coordinates;
    // both offset and clip are put back after the loop.
    context->setOffset({offset.x + size_.left, offset.y + size_.top});
    for (CView* child : children_) {
        if (!child->isVisible() || !child->getViewSize().rectOverlap(childUpdate)) continue;
        CRect own = child->getViewSize();
        own.bound(childUpdate);
        const CRect saved = context->getClipRect();
        CRect limit = own;
        // Each child is clipped to its own rectangle within the update and the container's clip,
        // so it cannot paint over its siblings; the clip is restored before the next child.
        limit.bound(saved);
        context->setClipRect(limit);
        child->drawRect(context, childUpdate);
        context->setClipRect(saved);
    }
    context->setOffset(offset);
    context->setClipRect(clip);
}

void CViewContainer::draw(CDrawContext* context) {
    drawRect(context, size_);
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& update) {
    drawBackground(context, update);
    drawChildren(context, update);
    // Only this container's flag is cleared; children skipped because they lay outside the update
    // keep theirs.
    CView::setDirty(false);
}

void CViewContainer::mouse(CDrawContext* context, CPoint& where, int32_t buttons) {
    CView* child = getViewAt(where);
    // A child with the mouse disabled takes the click and passes it nowhere: children below it are
    // not tried.
    if (!child || !child->getMouseEnabled()) return;
    CPoint local = toChild(where);
    const CPoint offset = context ? context->getOffset() : CPoint{};
    // The context may be null; when there is one, its offset moves to the corner for the child and
    // is put back after.
    if (context) context->setOffset({offset.x + size_.left, offset.y + size_.top});
    child->mouse(context, local, buttons);
    if (context) context->setOffset(offset);
}

bool CViewContainer::onWheel(CDrawContext* context, const CPoint& where, float distance) {
    CView* child = getViewAt(where);
    if (!child || !child->getMouseEnabled()) return false;
    const CPoint offset = context ? context->getOffset() : CPoint{};
    if (context) context->setOffset({offset.x + size_.left, offset.y + size_.top});
    // The child gets the point in its own coordinates, as with the mouse.
    const bool used = child->onWheel(context, toChild(where), distance);
    if (context) context->setOffset(offset);
    return used;
}

bool CViewContainer::onDrop(CDrawContext* context, CDragContainer* drag, const CPoint& where) {
    CView* child = getViewAt(where);
    if (!child) return false;
    // The drop goes to the topmost visible child that is hit, with the point moved into its
    // coordinates.
    return child->onDrop(context, drag, toChild(where));
}

bool CViewContainer::isDirty() const {
    if (CView::isDirty()) return true;
    // A dirty child that is not visible does not make the container dirty.
    for (const CView* child : children_)
        if (child->isVisible() && child->isDirty()) return true;
    return false;
}

void CViewContainer::setDirty(bool dirty) {
    CView::setDirty(dirty);
    // Clearing reaches the whole subtree through each child's own setDirty; setting true marks
    // only this container.
    if (!dirty)
        for (CView* child : children_) child->setDirty(false);
}

void CViewContainer::collectDirty(CPoint origin, CRect& area) const {
    // A dirty container reports its whole rectangle and skips its children, which lie inside it.
    if (CView::isDirty()) {
        CRect own = size_;
        area.unite(own.offset(origin.x, origin.y));
        return;
    }
    // `origin` is the frame position of the coordinates this container's size is given in.
    // Example: origin (0,0), container at (10,20), child (5,5)-(15,15) gives (15,25)-(25,35).
    const CPoint inner{origin.x + size_.left, origin.y + size_.top};
    for (const CView* child : children_) {
        if (!child->isVisible()) continue;
        // A nested container is entered even when its own flag is clear, so dirty children deep
        // inside are found.
        if (const CViewContainer* container = child->asContainer()) {
            container->collectDirty(inner, area);
        } else if (child->isDirty()) {
            CRect own = child->getViewSize();
            area.unite(own.offset(inner.x, inner.y));
        }
    }
}

}  // namespace vintrel::gui
