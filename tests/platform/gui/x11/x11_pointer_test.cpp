// Pointer input through the X server, driven by xdotool as a user would: a
// press reaches the view under it with its button and modifiers, the press
// loop follows the live pointer until the release, the wheel turns by whole
// steps. Skipped where no X display or no xdotool is found.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/x11/x11_host_window.h"
#include "platform/os/process.h"
#include "tests/platform/gui/x11/xdotool_phases.h"

namespace {

using namespace vintrel;
using namespace vintrel::gui;

constexpr int32_t kSize = 200;

// Records its presses, the pointer positions its press loop read, and the
// wheel distances it got.
class PressRecorder : public CView {
public:
    explicit PressRecorder(const CRect& size) : CView(size) {}
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons) override {
        pressButtons.push_back(buttons);
        pressPoints.push_back(where);
        InputSource& input = getFrame()->input();
        const uint32_t start = input.nowMs();
        while ((input.buttons() & (kLButton | kRButton)) && input.nowMs() - start < 5000) {
            loopPoints.push_back(input.pointer());
            lastLoopX = loopPoints.back().x;
            getFrame()->doIdleStuff();
        }
        ++pressesDone;
        (void)context;
    }
    bool onWheel(CDrawContext*, const CPoint&, float distance) override {
        wheel.push_back(distance);
        return true;
    }
    std::vector<int32_t> pressButtons;
    std::vector<CPoint> pressPoints;
    std::vector<CPoint> loopPoints;
    std::vector<float> wheel;
    // The driver thread waits on this: the x the press loop read last.
    std::atomic<int32_t> lastLoopX{-1};
    std::atomic<int> pressesDone{0};
};

class RecorderEditor : public AEffGUIEditor {
public:
    RecorderEditor() : AEffGUIEditor(nullptr) { rect_.right = rect_.bottom = kSize; }
    ~RecorderEditor() override { close(); }
    bool open(void* parent) override {
        if (!AEffGUIEditor::open(parent)) return false;
        frame_ = new CFrame({0, 0, kSize, kSize}, nullptr, this);
        recorder = new PressRecorder({0, 0, kSize, kSize});
        frame_->addView(recorder);
        return true;
    }
    void close() override {
        AEffGUIEditor::close();
        if (frame_) frame_->forget();
        frame_ = nullptr;
        recorder = nullptr;
    }
    PressRecorder* recorder = nullptr;
};

// Runs the phases while idling the editor.
void driveWhileIdling(RecorderEditor& editor, std::vector<x11_test::Phase> phases) {
    x11_test::driveWhileIdling(os::findProgram("xdotool"), std::move(phases),
                               [&] { editor.idle(); });
}

struct Session {
    std::unique_ptr<X11HostWindow> host;
    RecorderEditor editor;
    std::string window;
};

bool openOrSkip(Session& s) {
    if (os::findProgram("xdotool").empty()) return false;
    s.host = X11HostWindow::open(kSize, kSize, "pointer test");
    if (!s.host || !s.editor.open(s.host->parentHandle())) return false;
    for (int i = 0; i < 3; ++i) s.editor.idle();
    s.window = std::to_string(s.editor.window()->id());
    return true;
}

TEST(X11PointerTest, APressWithModifiersReachesTheViewAndItsLoopFollowsThePointer) {
    Session s;
    if (!openOrSkip(s)) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    PressRecorder& r = *s.editor.recorder;
    driveWhileIdling(
        s.editor,
        {{{"mousemove", "--window", s.window, "20", "30", "keydown", "shift", "mousedown", "1"}},
         {{"mousemove", "--window", s.window, "120", "90"}, [&] { return r.lastLoopX == 20; }},
         {{"mouseup", "1", "keyup", "shift"}, [&] { return r.lastLoopX == 120; }}});
    ASSERT_EQ(r.pressButtons.size(), 1u);
    EXPECT_EQ(r.pressButtons[0], kLButton | kShift);
    EXPECT_EQ(r.pressPoints[0], CPoint(20, 30));
    ASSERT_FALSE(r.loopPoints.empty());
    EXPECT_EQ(r.loopPoints.front(), CPoint(20, 30));
    EXPECT_EQ(r.loopPoints.back(), CPoint(120, 90));
}

TEST(X11PointerTest, RightButtonAndWheelStepsArriveAsSuch) {
    Session s;
    if (!openOrSkip(s)) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    PressRecorder& r = *s.editor.recorder;
    // The wheel turns once the press has ended: wheel steps during a press
    // loop are stale, as any press there is.
    driveWhileIdling(s.editor, {{{"mousemove", "--window", s.window, "50", "50", "click", "3"}},
                                {{"click", "4", "click", "5", "click", "5"},
                                 [&] { return r.pressesDone == 1; }}});
    ASSERT_EQ(r.pressButtons.size(), 1u);
    EXPECT_EQ(r.pressButtons[0], kRButton);
    EXPECT_EQ(r.wheel, (std::vector<float>{1.0f, -1.0f, -1.0f}));
}

}  // namespace

namespace {

TEST(X11PointerTest, APointerThatLeftTheWindowIsReportedOutsideSoHoverEnds) {
    Session s;
    if (!openOrSkip(s)) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    driveWhileIdling(s.editor, {{{"mousemove", "--window", s.window, "60", "70"}}});
    EXPECT_EQ(s.editor.input().pointer(), CPoint(60, 70));
    driveWhileIdling(s.editor, {{{"mousemove", "700", "700"}}});
    const CPoint outside = s.editor.input().pointer();
    EXPECT_FALSE(CRect(0, 0, kSize, kSize).pointInside(outside));
    EXPECT_EQ(s.editor.input().buttons(), 0);
}

}  // namespace
