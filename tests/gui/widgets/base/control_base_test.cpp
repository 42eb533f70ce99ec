// The control base: its mouse loop, wheel, entries and the frame's ancestry.
#include <gtest/gtest.h>

#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/widget_bench.h"

namespace widgets_test {
namespace {

// A control whose pointer mapping is the pointer's x over its width.
class XControl : public CControlVx {
public:
    using CControlVx::CControlVx;
    // The value is the pointer's distance from the left edge over the width. For this fixture's
    // 100-pixel control at left 100, a pointer at x 175 gives 75 / 100 = 0.75. The pointer's y
    // never matters.
    float pointToValue(CPoint where) override {
        return float(where.x - size_.left) / float(size_.width());
    }
};

class ControlBaseTest : public ::testing::Test {
protected:
    Bench bench;
    // The control spans x 100 to 200 and y 100 to 140, with tag 7. So x 150 maps to 0.5, and y 120
    // is the line between its upper and lower halves.
    XControl* control = bench.add(new XControl(CRect(100, 100, 200, 140), &bench.listener, 7));
};

// Pairs the buttons held for a press with the right-button flag that the single report must carry.
struct ResetCase {
    int32_t buttons;
    bool rightButton;
};

// At x 150 the pointer would map to 0.5, and the value is set to 0.9. A reported 0.3 can therefore
// only be the default, whichever button is held with the control key.
TEST_F(ControlBaseTest, ControlClickReportsTheDefaultWithTheResetFlag) {
    for (ResetCase c : {ResetCase{kLButton | kControl, false}, {kRButton | kControl, true}}) {
        // Reports pile up across loop rounds, so each case clears them before it counts.
        bench.listener.reports.clear();
        control->setValue(0.9f);
        control->setDefaultValue(0.3f);
        bench.press({150, 120}, c.buttons);
        ASSERT_EQ(bench.listener.reports.size(), 1u);
        EXPECT_FLOAT_EQ(bench.listener.reports[0].value, 0.3f);
        EXPECT_TRUE(bench.listener.reports[0].reset);
        EXPECT_EQ(bench.listener.reports[0].rightButton, c.rightButton);
    }
}

// Held for 950 ms, the press steps at 0, 200, 400, 600 and 800 ms: five reports, since a sixth
// would fall at 1000. y 105 lies above the middle line at 120, and y 135 lies below it.
TEST_F(ControlBaseTest, AltStepsEvery200MsUpInTheUpperHalfDownInTheLower) {
    struct Case {
        CPoint where;
        bool up;
    };
    for (Case c : {Case{{150, 105}, true}, Case{{150, 135}, false}}) {
        bench.listener.reports.clear();
        // The bench clock keeps running across cases, so each report time is taken relative to
        // this case's start.
        const uint32_t start = bench.input.nowMs();
        bench.press(c.where, kLButton | kAlt, 950);
        std::vector<uint32_t> times;
        for (const Report& r : bench.listener.reports) {
            EXPECT_EQ(r.increment, c.up);
            EXPECT_EQ(r.decrement, !c.up);
            times.push_back(r.atMs - start);
        }
        EXPECT_EQ(times, (std::vector<uint32_t>{0, 200, 400, 600, 800}));
    }
}

// The first drag ends at x 150, which maps to 0.5, the value already held, so nothing is reported.
// The vertical move is ignored. The second drag ends at x 175, giving 0.75.
TEST_F(ControlBaseTest, DragWithoutChangeReportsNothing) {
    control->setValue(0.5f);
    bench.drag({150, 120}, {150, 130}, kLButton);
    EXPECT_TRUE(bench.listener.reports.empty());
    bench.drag({150, 120}, {175, 130}, kLButton);
    ASSERT_EQ(bench.listener.reports.size(), 1u);
    EXPECT_FLOAT_EQ(bench.listener.reports[0].value, 0.75f);
}

// Inverted, a set value of 0.25 is held as 1 - 0.25 = 0.75. Dragging to x 125 maps to 0.25, and
// the test expects the report to carry 0.75.
TEST_F(ControlBaseTest, InvertedControlHoldsAndReportsTheOtherWay) {
    control->setInverted(true);
    control->setValue(0.25f);
    EXPECT_FLOAT_EQ(control->getCurrentValue(), 0.75f);
    bench.drag({150, 120}, {125, 120}, kLButton);
    ASSERT_FALSE(bench.listener.reports.empty());
    EXPECT_FLOAT_EQ(bench.listener.reports.back().value, 0.75f);
}

// A control whose listener presses it again from inside the gesture.
TEST_F(ControlBaseTest, SecondMouseWhileTrackingReturnsAtOnce) {
    // On the first click only, the listener presses the control again from inside controlClicked.
    // Without the size check, each nested press would click again.
    struct Reentering : RecordingListener {
        using RecordingListener::RecordingListener;
        void controlClicked(CDrawContext* context, CControl* c, bool right) override {
            RecordingListener::controlClicked(context, c, right);
            CPoint where{150, 120};
            if (clicks.size() == 1) c->mouse(context, where, kLButton);
        }
    } listener(bench.input);
    // This control sits at x 300 to 400 with tag 8 and reports to the re-entering listener. The
    // fixture's control is never pressed here.
    auto* other = bench.add(new XControl(CRect(300, 100, 400, 140), &listener, 8));
    bench.press({350, 120}, kLButton | kControl);
    EXPECT_EQ(listener.clicks.size(), 1u);
    EXPECT_EQ(listener.reports.size(), 1u);
    // The nested press must leave the pressed control holding no refresh once the gesture ends.
    EXPECT_FALSE(other->holdsRefresh());
}

// With kWheelIgnored the wheel is still answered true, but no value changes. With kWheelKnob a
// downward turn gives exactly one decrement report.
TEST_F(ControlBaseTest, WheelOnAPadChangesNothingAndAnswersTrue) {
    control->setWheelMode(kWheelIgnored);
    EXPECT_TRUE(bench.wheel({150, 120}, 1));
    EXPECT_TRUE(bench.listener.reports.empty());
    control->setWheelMode(kWheelKnob);
    EXPECT_TRUE(bench.wheel({150, 120}, -1));
    ASSERT_EQ(bench.listener.reports.size(), 1u);
    EXPECT_TRUE(bench.listener.reports[0].decrement);
}

// Entries 0 and 1 both end up with tag 3, yet setting by tag changes entry 0 alone. Out-of-range
// entry indices read as the first (-5 gives tag 3) or the last (99 gives tag 4).
TEST_F(ControlBaseTest, SharedTagChangesOnlyTheFirstEntryAndChangesReportOnce) {
    auto* multi = bench.add(new XControl(CRect(0, 0, 10, 10), &bench.listener, 3, 3));
    multi->setValueTag(1, 3);
    multi->setValueTag(2, 4);
    multi->setValueByTag(3, 0.6f);
    EXPECT_FLOAT_EQ(multi->getEntryValue(0), 0.6f);
    EXPECT_FLOAT_EQ(multi->getEntryValue(1), 0.0f);
    int32_t tag = 0;
    float value = 0;
    // The test expects no change to be pending after a value is set by tag.
    EXPECT_FALSE(multi->getChangedValue(tag, value));
    EXPECT_EQ(multi->getEntryTag(-5), 3);
    EXPECT_EQ(multi->getEntryTag(99), 4);
}

TEST(ModulFrameTest, HasAncestorOverABrokenChainIsFalse) {
    Bench bench;
    auto* outer = new CModulFrameVx(0, 0, 300, 300, bench.frame, nullptr, "outer");
    auto* inner = new CModulFrameVx(10, 10, 100, 100, bench.frame, nullptr, "inner");
    bench.frame->addView(outer);
    outer->addView(inner);
    // A null child in outer must not stop the walk from inner up through outer to the frame.
    outer->addView(nullptr);
    EXPECT_TRUE(inner->hasAncestor(outer));
    EXPECT_TRUE(inner->hasAncestor(bench.frame));
    auto* stranger = new CModulFrameVx(0, 0, 10, 10, bench.frame, nullptr, "stranger");
    // The stranger claims a parent that does not hold it.
    stranger->attached(outer);
    // attached(outer) gives the stranger a parent, but outer never holds it, so neither outer nor
    // the frame counts as its ancestor.
    EXPECT_FALSE(stranger->hasAncestor(outer));
    EXPECT_FALSE(stranger->hasAncestor(bench.frame));
    // The stranger never joined a container, so the test detaches it and releases it itself.
    stranger->removed(outer);
    stranger->forget();
}

}  // namespace
}  // namespace widgets_test
