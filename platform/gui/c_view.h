// CView: one rectangle of the editor window. Its size is in the coordinates of
// the container that holds it; so is the `where` its handlers receive, and so
// are the context's coordinates when it draws. Views are counted: whoever
// holds one has remembered it, and a container releases a child only when
// told (removeView with release, removeAll with release, or its own end).
#pragma once

#include <cstdint>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/c_point.h"
#include "platform/gui/c_rect.h"
#include "platform/gui/c_reference_counter.h"
#include "platform/gui/kit_constants.h"
#include "platform/gui/vst_key_code.h"

namespace vintrel::gui {

class CBitmap;
class CDragContainer;
class CFrame;
class CViewContainer;
class AEffGUIEditor;

class CView : public CReferenceCounter {
public:
    explicit CView(const CRect& size);

    virtual void draw(CDrawContext* context);
    // Draws what lies in `update` (container coordinates); views draw whole.
    virtual void drawRect(CDrawContext* context, const CRect& update);
    virtual void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1);
    // True when the wheel was used.
    virtual bool onWheel(CDrawContext* context, const CPoint& where, float distance);
    // 1 handled, -1 not.
    virtual int32_t onKeyDown(VstKeyCode& key);
    virtual int32_t onKeyUp(VstKeyCode& key);

    // A drag from outside the editor passing over the view, and its drop.
    virtual void onDragEnter(CDrawContext* context, CDragContainer* drag, const CPoint& where);
    virtual void onDragLeave(CDrawContext* context, CDragContainer* drag, const CPoint& where);
    virtual void onDragMove(CDrawContext* context, CDragContainer* drag, const CPoint& where);
    // True when the view took the drop.
    virtual bool onDrop(CDrawContext* context, CDragContainer* drag, const CPoint& where);

    virtual bool isDirty() const { return dirty_; }
    virtual void setDirty(bool dirty = true) { dirty_ = dirty; }
    void invalid() { setDirty(true); }
    void redraw() { setDirty(true); }

    virtual void setViewSize(const CRect& size, bool invalidate = true);
    const CRect& getViewSize() const { return size_; }
    void getViewSize(CRect& out) const { out = size_; }
    int32_t getWidth() const { return size_.width(); }
    int32_t getHeight() const { return size_.height(); }
    virtual void setMouseableArea(const CRect& area) { mouseableArea_ = area; }
    const CRect& getMouseableArea() const { return mouseableArea_; }
    void getMouseableArea(CRect& out) const { out = mouseableArea_; }
    // The point (container coordinates) lies in the mouseable area.
    virtual bool hitTest(const CPoint& where) const { return mouseableArea_.pointInside(where); }

    void setMouseEnabled(bool on) { mouseEnabled_ = on; }
    bool getMouseEnabled() const { return mouseEnabled_; }
    virtual void setTransparency(bool on) { transparent_ = on; }
    bool getTransparency() const { return transparent_; }
    void setVisible(bool on) {
        visible_ = on;
        setDirty(true);
    }
    bool isVisible() const { return visible_; }
    void setWantsFocus(bool on) { wantsFocus_ = on; }
    bool wantsFocus() const { return wantsFocus_; }
    // The view becomes the frame's focus view.
    void takeFocus();

    // The view shows this bitmap (remembered here, forgotten when replaced).
    virtual void setBackground(CBitmap* background);
    virtual CBitmap* getBackground() const { return background_; }

    CViewContainer* getParentView() const { return parent_; }
    CFrame* getFrame() const { return frame_; }
    AEffGUIEditor* getEditor() const;
    bool isAttached() const { return parent_ != nullptr; }

    // Container coordinates of this view to frame coordinates, and back.
    CPoint localToFrame(CPoint where) const;
    CPoint frameToLocal(CPoint where) const;

    // This view as a container, or null. The walks over the whole tree that
    // run at every idle ask this rather than pay a dynamic_cast per child.
    virtual CViewContainer* asContainer() { return nullptr; }
    virtual const CViewContainer* asContainer() const { return nullptr; }

    // Called by the container that adds or removes the view.
    virtual void attached(CViewContainer* parent);
    virtual void removed(CViewContainer* parent);

protected:
    ~CView() override;

    // Sets the frame of this view and, in containers, of every child.
    virtual void setFrameRecursive(CFrame* frame) { frame_ = frame; }

    CRect size_;
    CRect mouseableArea_;

private:
    friend class CViewContainer;

    CViewContainer* parent_ = nullptr;
    CFrame* frame_ = nullptr;
    CBitmap* background_ = nullptr;
    bool dirty_ = true;
    bool mouseEnabled_ = true;
    bool transparent_ = false;
    bool visible_ = true;
    bool wantsFocus_ = false;
};

}  // namespace vintrel::gui
