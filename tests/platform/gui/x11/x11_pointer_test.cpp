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
#include "platform/gui/c_frame.h"
#include "platform/gui/x11/x11_host_window.h"
#include "platform/os/process.h"
#include "support/wait_until.h"
#include "tests/platform/gui/x11/xdotool_phases.h"

namespace {

using namespace vintrel;
using namespace vintrel::gui;

constexpr int32_t kSize = 200;

// Records its presses, whether each was the first of a double click (when
// asked), the pointer positions its press loop read, and the wheel distances
// it got.
class PressRecorder : public CView {
public:
    explicit PressRecorder(const CRect& size) : CView(size) {}
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons) override {
        pressButtons.push_back(buttons);
        pressPoints.push_back(where);
        if (asksDoubleClick) doubleClicks.push_back(getFrame()->waitDoubleClick());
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
    bool asksDoubleClick = false;
    std::vector<bool> doubleClicks;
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

namespace {

// The window's input with a clock that runs only while a loop sleeps, so
// that a double click's wait ends by the loop's own passes, however slowly
// the thread gets to them.
class SleepClock : public InputSource {
public:
    explicit SleepClock(InputSource& window) : window_(window) {}
    CPoint pointer() override { return window_.pointer(); }
    int32_t buttons() override { return window_.buttons(); }
    void pump() override { window_.pump(); }
    uint32_t nowMs() override { return slept_; }
    void sleepMs(uint32_t ms) override { slept_ += ms; }

private:
    InputSource& window_;
    uint32_t slept_ = 0;
};

// Presses and releases sent in one xdotool run while the window thread is
// away (a fast click, a touchpad tap) all wait in the queue when the window
// next reads it; the press loops see each of them in turn.
void clickWhileAway(Session& s, const std::vector<std::string>& buttons) {
    std::vector<std::string> run = {
        os::findProgram("xdotool"), "mousemove", "--window", s.window, "40", "50"};
    run.insert(run.end(), buttons.begin(), buttons.end());
    os::runProgram(run);
    for (int i = 0; i < 5; ++i) s.editor.idle();
}

TEST(X11PointerTest, AClickWithNoHoldIsSeenHeldOnceByThePressLoop) {
    Session s;
    if (!openOrSkip(s)) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    PressRecorder& r = *s.editor.recorder;
    clickWhileAway(s, {"mousedown", "1", "mouseup", "1"});
    ASSERT_EQ(r.pressButtons.size(), 1u);
    EXPECT_EQ(r.pressButtons[0], kLButton);
    EXPECT_EQ(r.pressesDone, 1);
    EXPECT_EQ(r.loopPoints, std::vector<CPoint>{CPoint(40, 50)});
    EXPECT_EQ(s.editor.input().buttons() & kLButton, 0);
}

// Two clicks that came while the window thread was busy: the first press's
// loop pumps twice a pass (its idle work too), yet ends at its release, and
// the second press reaches the view.
TEST(X11PointerTest, TwoClicksQueuedTogetherReachTheViewAsTwoPresses) {
    Session s;
    if (!openOrSkip(s)) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    PressRecorder& r = *s.editor.recorder;
    clickWhileAway(s, {"mousedown", "1", "mouseup", "1", "mousedown", "1", "mouseup", "1"});
    // The second press is read by a later pump whenever the server delivers it.
    EXPECT_TRUE(test_support::waitUntil([&] {
        s.editor.idle();
        return r.pressesDone >= 2;
    }));
    EXPECT_EQ(r.pressesDone, 2);
    EXPECT_EQ(r.pressButtons, (std::vector<int32_t>{kLButton, kLButton}));
}

TEST(X11PointerTest, TwoClicksQueuedTogetherAreADoubleClick) {
    Session s;
    if (!openOrSkip(s)) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    PressRecorder& r = *s.editor.recorder;
    r.asksDoubleClick = true;
    CFrame* frame = s.editor.getFrame();
    InputSource& window = frame->input();
    SleepClock clock(window);
    frame->setInputSource(&clock);
    clickWhileAway(s, {"mousedown", "1", "mouseup", "1", "mousedown", "1", "mouseup", "1"});
    frame->setInputSource(&window);
    EXPECT_EQ(r.pressesDone, 1);
    EXPECT_EQ(r.doubleClicks, std::vector<bool>{true});
}

}  // namespace
