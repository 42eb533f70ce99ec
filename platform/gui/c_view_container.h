// CViewContainer: a view holding child views, drawn after its background in
// the order they were added (the last on top), with the children's sizes in
// the container's own coordinates (its top-left corner is their origin).
#pragma once

#include <vector>

#include "platform/gui/c_color.h"
#include "platform/gui/c_view.h"

namespace vintrel::gui {

class CViewContainer : public CView {
public:
    CViewContainer(const CRect& size, CFrame* frame, CBitmap* background = nullptr);

    // Adds on top; the container takes over the caller's reference. A view
    // already held somewhere is refused.
    virtual void addView(CView* view);
    void addView(CView* view, const CRect& mouseableArea, bool mouseEnabled = true);
    // Removes without releasing unless told; false when it is not a child.
    virtual bool removeView(CView* view, bool release = true);
    virtual void removeAll(bool release = true);
    bool isChild(const CView* view) const;
    CViewContainer* asContainer() override { return this; }
    const CViewContainer* asContainer() const override { return this; }
    int32_t getNbViews() const { return int32_t(children_.size()); }
    CView* getView(int32_t index) const;

    // The topmost visible child whose mouseable area holds `where` (in this
    // container's own size coordinates, as for any view); with deep, the
    // search goes on inside containers. Null when none.
    CView* getViewAt(const CPoint& where, bool deep = false) const;
    // Child-coordinate point of `where`.
    CPoint toChild(const CPoint& where) const {
        return {where.x - size_.left, where.y - size_.top};
    }

    void setBackgroundColor(CColor c) { backgroundColor_ = c; }
    CColor getBackgroundColor() const { return backgroundColor_; }
    // Which part of the background bitmap lies under the container's corner.
    void setBackgroundOffset(CPoint offset) { backgroundOffset_ = offset; }
    CPoint getBackgroundOffset() const { return backgroundOffset_; }

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& update) override;
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;
    bool onDrop(CDrawContext* context, CDragContainer* drag, const CPoint& where) override;
    bool isDirty() const override;
    void setDirty(bool dirty = true) override;

    // Collects, in frame coordinates, the rectangles of dirty views below.
    void collectDirty(CPoint origin, CRect& area) const;

protected:
    ~CViewContainer() override;
    void setFrameRecursive(CFrame* frame) override;
    // Background bitmap or colour over the container's own rectangle.
    void drawBackground(CDrawContext* context, const CRect& update);
    void drawChildren(CDrawContext* context, const CRect& update);

private:
    std::vector<CView*> children_;
    CColor backgroundColor_ = kTransparentCColor;
    CPoint backgroundOffset_;
};

}  // namespace vintrel::gui
