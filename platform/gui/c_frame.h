// CFrame: the root container of an editor window. It composes the views into
// its back buffer: idle redraws what is dirty (the dirty views' area, with
// everything under and over it) and reports that rectangle, which the window
// then shows. Its input source answers the press loops; idle never runs
// inside itself (a press loop's idle work during a redraw is skipped).
#pragma once

#include "platform/gui/c_view_container.h"
#include "platform/gui/input_source.h"
#include "platform/gui/pixel_buffer.h"

namespace vintrel::gui {

class MenuChooser;

class CFrame : public CViewContainer {
public:
    CFrame(const CRect& size, void* systemWindow, AEffGUIEditor* editor);

    AEffGUIEditor* getEditor() const { return editor_; }
    void* getSystemWindow() const { return systemWindow_; }

    // The input the press loops read; null restores the windowless input.
    void setInputSource(InputSource* input);
    InputSource& input() const { return *input_; }
    bool waitDoubleClick() { return gui::waitDoubleClick(*input_); }
    // What picks an entry when a menu is clicked (the window's pop-up, or a
    // test's script); without one, clicks on menus choose nothing.
    void setMenuChooser(MenuChooser* chooser) { menuChooser_ = chooser; }
    MenuChooser* getMenuChooser() const { return menuChooser_; }

    // Composes dirty views into the back buffer; false when nothing was dirty
    // or when called from inside itself.
    bool idle();
    // Composes everything.
    void redrawAll();
    // The frame-coordinate area composed since the last call, then forgotten.
    CRect takeUpdatedArea();
    const PixelBuffer& backBuffer() const { return backBuffer_; }
    // A context over the back buffer that reads this frame's input, for handlers.
    CDrawContext& drawContext() { return context_; }

    // Resizes the frame and its back buffer (cleared).
    bool setSize(int32_t width, int32_t height);

    void setFocusView(CView* view) { focusView_ = view; }
    CView* getFocusView() const { return focusView_; }
    // The pointer's shape over the window (kCursorDefault, kCursorHand).
    void setCursor(int32_t type);
    int32_t getCursor() const { return cursor_; }
    // Called by views when a gesture starts and ends; reaches the editor.
    void beginEdit(int32_t tag);
    void endEdit(int32_t tag);
    // Pumps, redraws and paces through the editor (or alone without one).
    void doIdleStuff();

    // Events from the window, in frame coordinates.
    void mouseDown(CPoint where, int32_t buttons);
    bool wheel(CPoint where, float distance);
    int32_t keyDown(VstKeyCode& key);
    int32_t keyUp(VstKeyCode& key);
    // A drag from outside: enter, leave and move go to the view under the
    // pointer as it changes; the drop to the view under the drop point.
    void dragMove(CDragContainer* drag, CPoint where);
    void dragLeave(CDragContainer* drag);
    bool drop(CDragContainer* drag, CPoint where);
    // The view the drag from outside is over now, if any.
    const CView* getDragTarget() const { return dragTarget_; }

    void removed(CViewContainer* parent) override;
    // A view left the tree: it is no longer the focus or the drag target.
    void viewRemoved(const CView* view);

protected:
    ~CFrame() override;

private:
    void compose(const CRect& area);
    // The parent's frame-coordinate origin of a view.
    CPoint parentOrigin(const CView* view) const;

    AEffGUIEditor* editor_;
    void* systemWindow_;
    IdleInput idleInput_;
    InputSource* input_ = &idleInput_;
    PixelBuffer backBuffer_;
    CDrawContext context_;
    CRect updated_;
    CView* focusView_ = nullptr;
    CView* dragTarget_ = nullptr;
    MenuChooser* menuChooser_ = nullptr;
    int32_t cursor_ = kCursorDefault;
    bool inIdle_ = false;
};

}  // namespace vintrel::gui
