// Composition and event routing of the root container.
#include "platform/gui/c_frame.h"

#include "platform/gui/aeff_gui_editor.h"

namespace vintrel::gui {

CFrame::CFrame(const CRect& size, void* systemWindow, AEffGUIEditor* editor)
    : CViewContainer(CRect(0, 0, size.width(), size.height()), nullptr),
      editor_(editor),
      systemWindow_(systemWindow),
      backBuffer_(size.width(), size.height(), kBlackCColor.toPixel()),
      context_(backBuffer_, &idleInput_) {
    setFrameRecursive(this);
}

void CFrame::setInputSource(InputSource* input) {
    input_ = input ? input : &idleInput_;
    context_.setInput(input_);
}

void CFrame::viewRemoved(const CView* view) {
    if (focusView_ == view) focusView_ = nullptr;
    if (dragTarget_ == view) dragTarget_ = nullptr;
}

CFrame::~CFrame() {
    removeAll(true);
}

void CFrame::removed(CViewContainer*) {}

bool CFrame::setSize(int32_t width, int32_t height) {
    if (!PixelBuffer::sizeAllowed(width, height)) return false;
    backBuffer_ = PixelBuffer(width, height, kBlackCColor.toPixel());
    setViewSize({0, 0, width, height});
    setMouseableArea({0, 0, width, height});
    return true;
}

// A press loop's handler composes through its idle work with the same
// context it reads the pointer through: its offset and clip come back.
void CFrame::compose(const CRect& area) {
    CRect bounded = area;
    bounded.bound(backBuffer_.bounds());
    if (bounded.isEmpty()) return;
    const CPoint handlerOffset = context_.getOffset();
    const CRect handlerClip = context_.getClipRect();
    context_.setOffset({});
    context_.resetClipRect();
    context_.setClipRect(bounded);
    drawRect(&context_, bounded);
    context_.resetClipRect();
    context_.setOffset(handlerOffset);
    context_.setClipRect(handlerClip);
    setDirty(false);
    updated_.unite(bounded);
}

bool CFrame::idle() {
    if (inIdle_) return false;
    inIdle_ = true;
    CRect area;
    collectDirty({}, area);
    const bool any = !area.isEmpty();
    if (any) compose(area);
    inIdle_ = false;
    return any;
}

void CFrame::redrawAll() {
    if (inIdle_) return;
    inIdle_ = true;
    compose(getViewSize());
    inIdle_ = false;
}

CRect CFrame::takeUpdatedArea() {
    const CRect area = updated_;
    updated_ = {};
    return area;
}

void CFrame::setCursor(int32_t type) {
    cursor_ = type;
    if (editor_ && editor_->window()) editor_->window()->setCursor(type);
}

void CFrame::beginEdit(int32_t tag) {
    if (editor_) editor_->beginEdit(tag);
}

void CFrame::endEdit(int32_t tag) {
    if (editor_) editor_->endEdit(tag);
}

void CFrame::doIdleStuff() {
    if (editor_) {
        editor_->doIdleStuff();
        return;
    }
    input_->pump();
    idle();
}

CPoint CFrame::parentOrigin(const CView* view) const {
    return view->localToFrame({0, 0});
}

void CFrame::mouseDown(CPoint where, int32_t buttons) {
    AEffGUIEditor::EventScope scope(editor_);
    context_.setOffset({});
    context_.resetClipRect();
    mouse(&context_, where, buttons);
    context_.setOffset({});
}

bool CFrame::wheel(CPoint where, float distance) {
    AEffGUIEditor::EventScope scope(editor_);
    context_.setOffset({});
    context_.resetClipRect();
    const bool used = onWheel(&context_, where, distance);
    context_.setOffset({});
    return used;
}

int32_t CFrame::keyDown(VstKeyCode& key) {
    AEffGUIEditor::EventScope scope(editor_);
    return focusView_ && focusView_ != this ? focusView_->onKeyDown(key) : -1;
}

int32_t CFrame::keyUp(VstKeyCode& key) {
    AEffGUIEditor::EventScope scope(editor_);
    return focusView_ && focusView_ != this ? focusView_->onKeyUp(key) : -1;
}

// Each handler gets the point in its own coordinates, with the context's
// offset at its container's origin, as for mouse events.
void CFrame::dragMove(CDragContainer* drag, CPoint where) {
    AEffGUIEditor::EventScope scope(editor_);
    CView* target = getViewAt(where, true);
    auto tell = [&](CView* view,
                    void (CView::*handler)(CDrawContext*, CDragContainer*, const CPoint&)) {
        context_.setOffset(parentOrigin(view));
        (view->*handler)(&context_, drag, view->frameToLocal(where));
        context_.setOffset({});
    };
    if (target != dragTarget_) {
        if (dragTarget_) tell(dragTarget_, &CView::onDragLeave);
        if (target) tell(target, &CView::onDragEnter);
        dragTarget_ = target;
    } else if (target) {
        tell(target, &CView::onDragMove);
    }
}

void CFrame::dragLeave(CDragContainer* drag) {
    AEffGUIEditor::EventScope scope(editor_);
    if (dragTarget_) {
        context_.setOffset(parentOrigin(dragTarget_));
        dragTarget_->onDragLeave(&context_, drag, {});
        context_.setOffset({});
    }
    dragTarget_ = nullptr;
}

// Every drop ends the drag: the view the drag last entered hears it leave,
// after the drop, so that what it showed while files hovered goes away - unless
// the drop took it out of the window.
bool CFrame::drop(CDragContainer* drag, CPoint where) {
    AEffGUIEditor::EventScope scope(editor_);
    CView* entered = dragTarget_;
    dragTarget_ = nullptr;
    CView* target = getViewAt(where, true);
    // A view that removes itself while it takes the drop lives until it returns.
    if (entered) entered->remember();
    bool taken = false;
    if (target) {
        target->remember();
        context_.setOffset(parentOrigin(target));
        taken = target->onDrop(&context_, drag, target->frameToLocal(where));
        context_.setOffset({});
        target->forget();
    }
    if (entered && entered->getFrame() == this) {
        context_.setOffset(parentOrigin(entered));
        entered->onDragLeave(&context_, drag, {});
        context_.setOffset({});
    }
    if (entered) entered->forget();
    return taken;
}

}  // namespace vintrel::gui
