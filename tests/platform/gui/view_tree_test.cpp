// Views in containers and the frame: counting (a container releases a child
// only when told), hit tests, dirty composition into the back buffer, drag
// enter, leave and drop, focus and the editor seen from any view.
#include <gtest/gtest.h>

#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_drag_container.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_view_container.h"
#include "platform/gui/kit_constants.h"
#include "platform/gui/scripted_input.h"

using namespace vintrel::gui;

namespace {

constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kBlue{0, 0, 255, 255};

// A view that fills itself and records what happens to it.
class Patch : public CView {
public:
    // destroyed, when given, points to a counter outside the view, so a test can see the
    // destructor run after the view is gone.
    Patch(const CRect& size, CColor colour, int* destroyed = nullptr)
        : CView(size), colour_(colour), destroyed_(destroyed) {}
    // Counts each draw and clears its own dirty flag once drawn.
    void draw(CDrawContext* context) override {
        context->setFillColor(colour_);
        context->fillRect(size_);
        ++draws;
        setDirty(false);
    }
    void onDragEnter(CDrawContext*, CDragContainer*, const CPoint&) override { events += "enter "; }
    void onDragLeave(CDrawContext*, CDragContainer*, const CPoint&) override { events += "leave "; }
    // Records the first drag item's bytes as text together with the drop point; the tests expect
    // that point in the parent container's coordinates.
    bool onDrop(CDrawContext*, CDragContainer* drag, const CPoint& where) override {
        int32_t size = 0, type = 0;
        const void* data = drag->first(size, type);
        events += "drop " + std::string(static_cast<const char*>(data), size_t(size)) + " at " +
                  std::to_string(where.x) + "," + std::to_string(where.y) + " ";
        return true;
    }
    void mouse(CDrawContext*, CPoint& where, int32_t) override { lastMouse = where; }

    CColor colour_;
    int draws = 0;
    std::string events;
    CPoint lastMouse{-1, -1};

protected:
    // Protected, so a Patch can only end through forget(); each end bumps the outside counter.
    ~Patch() override {
        if (destroyed_) ++*destroyed_;
    }

private:
    int* destroyed_;
};

// The panel sits at (10,5) in the frame, and inner at (2,2) in the panel, which is (12,7) to
// (16,11) in the frame. Forgetting the frame ends all three.
struct Window {
    CFrame* frame = new CFrame({0, 0, 40, 30}, nullptr, nullptr);
    CViewContainer* panel = new CViewContainer({10, 5, 30, 25}, frame);
    Patch* inner = new Patch({2, 2, 6, 6}, kRed);  // frame (12, 7) .. (16, 11)
    Window() {
        panel->setBackgroundColor(kBlue);
        frame->addView(panel);
        panel->addView(inner);
    }
    ~Window() { frame->forget(); }
};

TEST(ViewTreeTest, AContainerReleasesAChildOnlyWhenTold) {
    int destroyed = 0;
    CViewContainer* box = new CViewContainer({0, 0, 10, 10}, nullptr);
    Patch* kept = new Patch({0, 0, 1, 1}, kRed, &destroyed);
    Patch* released = new Patch({0, 0, 1, 1}, kRed, &destroyed);
    box->addView(kept);
    box->addView(released);
    EXPECT_TRUE(box->isChild(kept));
    // With false the container drops the child without releasing it, so the test still holds kept
    // and must forget it itself.
    EXPECT_TRUE(box->removeView(kept, false));
    EXPECT_FALSE(box->isChild(kept));
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(kept->getParentView(), nullptr);
    box->forget();  // its end releases the child it still holds
    EXPECT_EQ(destroyed, 1);
    kept->forget();
    EXPECT_EQ(destroyed, 2);
}

TEST(ViewTreeTest, TheViewUnderAPointIsTheTopmostAndDeepSearchEntersContainers) {
    Window w;
    Patch* cover = new Patch({0, 0, 40, 4}, kRed);
    w.frame->addView(cover);
    // Without a deep search the hit stops at the panel, the frame's own child; with one, (13,8)
    // falls in inner, and (11,6) lies in the panel but left of inner.
    EXPECT_EQ(w.frame->getViewAt({13, 8}), w.panel);
    EXPECT_EQ(w.frame->getViewAt({13, 8}, true), w.inner);
    EXPECT_EQ(w.frame->getViewAt({11, 6}, true), w.panel);
    // cover was added last and spans the top four rows, so it is the topmost view at (12,2).
    EXPECT_EQ(w.frame->getViewAt({12, 2}, true), cover);
    EXPECT_EQ(w.frame->getViewAt({39, 29}, true), nullptr);
    // The mouseable area is in the panel's coordinates: {2,2,3,3} is frame (12,7) to (13,8), so
    // (13,8) now falls through to the panel.
    w.inner->setMouseableArea({2, 2, 3, 3});
    EXPECT_EQ(w.frame->getViewAt({13, 8}, true), w.panel);
    EXPECT_EQ(w.inner->localToFrame({2, 2}), CPoint(12, 7));
    w.frame->mouseDown({14, 9}, kLButton);
    EXPECT_EQ(w.inner->lastMouse, CPoint(-1, -1));  // outside its mouseable area now
    w.inner->setMouseableArea({2, 2, 6, 6});
    w.frame->mouseDown({14, 9}, kLButton);
    // The press at frame (14,9) reaches inner as (4,4), the point less the panel's (10,5).
    EXPECT_EQ(w.inner->lastMouse, CPoint(4, 4));
}

TEST(ViewTreeTest, TheFrameComposesDirtyViewsAndReportsTheArea) {
    Window w;
    EXPECT_TRUE(w.frame->idle());
    // The first idle composes every view and reports the whole frame.
    EXPECT_EQ(w.frame->takeUpdatedArea(), CRect(0, 0, 40, 30));
    const PixelBuffer& b = w.frame->backBuffer();
    EXPECT_EQ(b.at(12, 7), kRed.toPixel());
    EXPECT_EQ(b.at(15, 10), kRed.toPixel());
    // (16,10) is just right of inner's exclusive right edge, so it shows the panel's blue; (9,5)
    // is left of the panel and stays black.
    EXPECT_EQ(b.at(16, 10), kBlue.toPixel());
    EXPECT_EQ(b.at(9, 5), kBlackCColor.toPixel());
    EXPECT_FALSE(w.frame->idle());  // nothing dirty
    w.inner->colour_ = kBlue;
    w.inner->setDirty(true);
    const int before = w.inner->draws;
    EXPECT_TRUE(w.frame->idle());
    EXPECT_EQ(w.inner->draws, before + 1);
    // After one view turns dirty, only its frame rectangle is reported.
    EXPECT_EQ(w.frame->takeUpdatedArea(), CRect(12, 7, 16, 11));
    EXPECT_EQ(b.at(12, 7), kBlue.toPixel());
}

TEST(ViewTreeTest, DragsEnterAndLeaveViewsAndDropOnTheViewUnderThePoint) {
    Window w;
    Patch* other = new Patch({30, 0, 40, 10}, kRed);
    w.frame->addView(other);
    CDragContainer drag;
    drag.addItem(CDragContainer::kFile, "/tmp/a.wav");
    // (13,8) enters inner, and (14,8) is still in inner, so no second enter. (35,5) lies in other,
    // so inner hears leave and other hears enter.
    w.frame->dragMove(&drag, {13, 8});
    w.frame->dragMove(&drag, {14, 8});
    w.frame->dragMove(&drag, {35, 5});
    EXPECT_EQ(w.inner->events, "enter leave ");
    EXPECT_EQ(other->events, "enter ");
    EXPECT_TRUE(w.frame->drop(&drag, {13, 9}));
    // Frame (13,9) reaches the view as panel point (3,4).
    EXPECT_EQ(w.inner->events, "enter leave drop /tmp/a.wav at 3,4 ");
    // (1,29) lies under no view, so the drop is refused.
    EXPECT_FALSE(w.frame->drop(&drag, {1, 29}));
}

TEST(ViewTreeTest, EveryDropEndsWithTheEnteredViewHearingTheDragLeave) {
    Window w;
    CDragContainer drag;
    drag.addItem(CDragContainer::kFile, "/tmp/a.wav");
    w.frame->dragMove(&drag, {13, 8});
    EXPECT_TRUE(w.frame->drop(&drag, {13, 9}));
    // The drop is followed by a leave, and a later dragLeave does not repeat it.
    EXPECT_EQ(w.inner->events, "enter drop /tmp/a.wav at 3,4 leave ");
    w.frame->dragLeave(&drag);
    EXPECT_EQ(w.inner->events, "enter drop /tmp/a.wav at 3,4 leave ");
}

TEST(ViewTreeTest, FocusFollowsViewsAndIsForgottenWhenTheyLeave) {
    Window w;
    w.inner->takeFocus();
    EXPECT_EQ(w.frame->getFocusView(), w.inner);
    // The extra reference keeps inner alive through removeView; the forget() at the end gives it
    // back.
    w.inner->remember();
    w.panel->removeView(w.inner);
    EXPECT_EQ(w.frame->getFocusView(), nullptr);
    EXPECT_EQ(w.inner->getFrame(), nullptr);
    w.inner->forget();
}

class RecordingEditor : public AEffGUIEditor {
public:
    RecordingEditor() : AEffGUIEditor(nullptr) {
        // The frame is given this editor, which is how views inside it reach the editor.
        frame_ = new CFrame({0, 0, 20, 20}, nullptr, this);
    }
    ~RecordingEditor() override { frame_->forget(); }
    void idle() override {
        ++idles;
        AEffGUIEditor::idle();
    }
    void beginEdit(int32_t tag) override { edits += "begin " + std::to_string(tag) + " "; }
    void endEdit(int32_t tag) override { edits += "end " + std::to_string(tag); }
    int idles = 0;
    std::string edits;
};

TEST(ViewTreeTest, ViewsReachTheirEditorAndControlsReportGestures) {
    RecordingEditor editor;
    CControl* control = new CControl({1, 1, 5, 5}, nullptr, 42);
    editor.getFrame()->addView(control);
    EXPECT_EQ(control->getEditor(), &editor);
    control->beginEdit();
    control->endEdit();
    EXPECT_EQ(editor.edits, "begin 42 end 42");
}

// The view dirties itself again inside its draw and calls idle from there; the nested call must
// return false while the outer call returns true.
TEST(ViewTreeTest, FrameIdleDoesNotRunInsideItself) {
    class Reentrant : public Patch {
    public:
        using Patch::Patch;
        void draw(CDrawContext* context) override {
            Patch::draw(context);
            setDirty(true);
            nested = getFrame()->idle();
        }
        bool nested = true;
    };
    Window w;
    auto* view = new Reentrant({0, 0, 2, 2}, kRed);
    w.frame->addView(view);
    EXPECT_TRUE(w.frame->idle());
    EXPECT_FALSE(view->nested);
}

// A press loop reads the pointer through the frame's context while its idle
// work composes whatever became dirty meanwhile.
class PressLoop : public CView {
public:
    using CView::CView;
    // The pointer is read before and after an idle pass that composes the view marked dirty in
    // between.
    void mouse(CDrawContext* context, CPoint&, int32_t) override {
        before = context->getMouseLocation();
        dirtied->setDirty();
        getFrame()->doIdleStuff();
        after = context->getMouseLocation();
    }
    CView* dirtied = nullptr;
    CPoint before, after;
};

TEST(ViewTreeTest, APressLoopReadsThePointerInItsOwnCoordinatesAcrossAComposingIdle) {
    Window w;
    // The loop covers panel (6,6) to (14,14), which is frame (16,11) to (24,19); the first idle
    // composes everything, so only inner is dirty during the press.
    auto* loop = new PressLoop({6, 6, 14, 14});
    loop->dirtied = w.inner;
    w.panel->addView(loop);
    w.frame->idle();
    ScriptedInput input;
    // The scripted pointer holds frame (20,15) with the left button down from time 0; in panel
    // coordinates that is (10,10).
    input.at(0, {20, 15}, kLButton);
    w.frame->setInputSource(&input);
    w.frame->mouseDown({20, 15}, kLButton);
    // The input source is detached before the test's locals go away.
    w.frame->setInputSource(nullptr);
    // The pointer in the panel's coordinates, before and after the compose.
    EXPECT_EQ(loop->before, CPoint(10, 10));
    EXPECT_EQ(loop->after, CPoint(10, 10));
}

}  // namespace
