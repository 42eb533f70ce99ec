// The framework editor's return path: the refresh queue, idle, hover, knob
// mode, control colour, and the notices that come from other threads.
#include <gtest/gtest.h>

#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "gui/widgets/editor/editor_bench.h"
#include "support/realtime_check.h"

namespace widgets_test {
namespace {

// Every test starts with the editor open and built.
class RefreshTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(editor.openBuilt());
    }
    TestControl* bound(int32_t binding, CRect size = CRect(0, 0, 10, 10)) {
        auto* control = new TestControl(binding, 1, size);
        editor.attachControl(control, binding, editor.frontFrame());
        // Cleared after attaching, so the display-text count of each binding starts at zero and
        // counts only the refreshes the test causes.
        synth.displayTexts.clear();
        return control;
    }
    TestEditor editor{&synth};
};

// Two notices for the same binding share one queue entry and produce one display-text request at
// idle, which then empties the queue.
TEST_F(RefreshTest, ABindingQueuedTwiceRefreshesOnce) {
    bound(12);
    editor.parameterChanged(12, false);
    editor.parameterChanged(12, false);
    EXPECT_EQ(editor.refreshQueue().count, 1);
    editor.idle();
    EXPECT_EQ(synth.displayTexts[12], 1);
    EXPECT_EQ(editor.refreshQueue().count, 0);
}

// The queue holds 64 entries; the 65th sets fullRefresh instead, and the full refresh reaches
// binding 3000, which was never queued.
TEST_F(RefreshTest, SixtyFiveBindingsTurnIntoOneFullRefresh) {
    for (int32_t b = 0; b < 65; ++b) editor.parameterChanged(b, false);
    EXPECT_EQ(editor.refreshQueue().count, 64);
    EXPECT_TRUE(editor.refreshQueue().fullRefresh);
    bound(3000);
    editor.idle();
    EXPECT_EQ(synth.displayTexts[3000], 1);
    EXPECT_FALSE(editor.refreshQueue().fullRefresh);
}

TEST_F(RefreshTest, BindingsAtOrAboveTheCountAreNotQueued) {
    // Binding numbers from kBindings upward and negative ones are dropped even when an immediate
    // refresh is asked for.
    for (int32_t b : {kBindings, kBindings + 1, 8191, -1}) editor.parameterChanged(b, true);
    EXPECT_EQ(editor.refreshQueue().count, 0);
}

// An immediate notice updates the control and asks for its text at once, and also leaves an entry
// that idle refreshes a second time.
TEST_F(RefreshTest, AnImmediateRefreshShowsNowAndAgainAtIdle) {
    TestControl* control = bound(14);
    synth[14].value = 0.625f;
    editor.parameterChanged(14, true);
    EXPECT_FLOAT_EQ(control->getCurrentValue(), 0.625f);
    EXPECT_EQ(synth.displayTexts[14], 1);
    editor.idle();
    EXPECT_EQ(synth.displayTexts[14], 2);
}

// The pointer stays at (110, 110), inside the 100..140 control; ticks 1 to 20 only count as
// hovers, and ticks 21 and 22 each send a name-group update for binding 15.
TEST_F(RefreshTest, RestingOnAControlAsksForItsNameGroupsFromThe21stTick) {
    TestControl* control = bound(15, CRect(100, 100, 140, 140));
    ASSERT_TRUE(control->hasHoverTracking());
    struct PointerAt : InputSource {
        CPoint pointer() override { return {110, 110}; }
        int32_t buttons() override { return 0; }
        void pump() override {}
        uint32_t nowMs() override { return 0; }
        void sleepMs(uint32_t) override {}
    } input;
    editor.getFrame()->setInputSource(&input);
    for (int tick = 1; tick <= 20; ++tick) editor.idle();
    EXPECT_TRUE(synth.nameGroupUpdates.empty());
    EXPECT_EQ(control->hovers, 20);
    editor.idle();
    editor.idle();
    EXPECT_EQ(synth.nameGroupUpdates, (std::vector<int>{15, 15}));
    EXPECT_EQ(editor.hoveredControl(), control);
    // Detached before `input` goes out of scope at the end of the test.
    editor.getFrame()->setInputSource(nullptr);
}

TEST_F(RefreshTest, TheKnobModeClampsAndSwitchesEveryControl) {
    constexpr int32_t kModeBinding = 4000;
    synth[kModeBinding].min = 0;
    synth[kModeBinding].max = 1;
    editor.setKnobModeBinding(kModeBinding);
    TestControl* control = bound(16);
    struct Case {
        int32_t mode;
        float parameter;
        bool circular;
    };
    // Modes 5 and 2 store 1 and make the control linear; modes -1 and 1 store 0 and make it
    // circular.
    for (Case c : {Case{5, 1, false}, Case{-1, 0, true}, Case{2, 1, false}, Case{1, 0, true}}) {
        EXPECT_TRUE(editor.setKnobMode(c.mode));
        EXPECT_FLOAT_EQ(synth[kModeBinding].value, c.parameter) << c.mode;
        EXPECT_EQ(control->circular, c.circular) << c.mode;
    }
}

// The mode value 0.5 counts as linear and 0.49 as circular, and a change notice for the mode
// binding applies the drag mode again without idle.
TEST_F(RefreshTest, AKnobModeValueOfOneHalfIsLinear) {
    constexpr int32_t kModeBinding = 4000;
    editor.setKnobModeBinding(kModeBinding);
    TestControl* control = bound(16);
    synth[kModeBinding].value = 0.5f;
    editor.applyDragMode();
    EXPECT_FALSE(control->circular);
    synth[kModeBinding].value = 0.49f;
    editor.parameterChanged(kModeBinding, false);
    EXPECT_TRUE(control->circular);
}

TEST_F(EditorTest, AColourSetWhileClosedIsOnlyStoredUntilTheNextOpen) {
    TestEditor editor(&synth);
    // The editor is not open yet, so the colour is only kept and controlColor reports it.
    editor.setControlColor(10, 20, 30, 255);
    EXPECT_EQ(editor.controlColor(), (CColor{10, 20, 30, 255}));
    ASSERT_TRUE(editor.openBuilt());
    auto* control = new TestControl(17);
    editor.attachControl(control, 17, editor.frontFrame());
    editor.applyControlColor(0);
    EXPECT_EQ(control->getColor(), (CColor{10, 20, 30, 255}));
}

// Calls made off the window thread leave the refresh queue, the full-refresh flag and the display
// texts untouched until idle, which then shows the value and sets the colour once.
TEST_F(RefreshTest, NoticesFromAnotherThreadWaitForIdle) {
    TestControl* control = bound(18);
    synth[18].value = 0.25f;
    std::thread other([&] {
        editor.parameterChanged(18, true);
        editor.requestFullRefresh();
        editor.applyControlColor(0);
    });
    other.join();
    EXPECT_EQ(editor.refreshQueue().count, 0);
    EXPECT_FALSE(editor.refreshQueue().fullRefresh);
    EXPECT_EQ(synth.displayTexts[18], 0);
    const int coloured = control->colorsSet;
    editor.idle();
    EXPECT_FLOAT_EQ(control->getCurrentValue(), 0.25f);
    EXPECT_EQ(control->colorsSet, coloured + 1);
}

TEST_F(RefreshTest, ShowNoteOnTheAudioThreadNeitherAllocatesNorWaits) {
    TestControl* display = bound(19);
    editor.setNoteDisplay(1, display);
    // Watches the audio thread for allocations and waits while AudioThreadScope marks it as the
    // audio thread.
    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        for (int i = 0; i < 64; ++i) {
            editor.showNote(false, NoteC_c(60, 100, 1));
            editor.showNote(true, NoteC_c(62, 0, 0));
            editor.parameterChanged(20 + i, false);
            editor.resetNoteDisplays();
        }
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    // Back on the test thread the note shows at once, as note 64 over 127.
    editor.showNote(false, NoteC_c(64, 90, 1));
    EXPECT_FLOAT_EQ(display->getCurrentValue(), 64.0f / 127);
    editor.idle();
}

// Host automation, the timer and the audio thread post while the window
// thread idles; the ThreadSanitizer run checks the hand-over.
TEST_F(RefreshTest, PostsFromThreeThreadsMeetTheWindowsIdle) {
    TestControl* control = bound(21);
    // Each poster counts itself out when done, so the window loop knows when all three threads
    // have finished.
    std::atomic<int> running{3};
    auto poster = [&](int offset) {
        for (int i = 0; i < 2000; ++i) {
            editor.parameterChanged((offset + i) % 300, false);
            if (i % 7 == 0) editor.requestFullRefresh();
            if (i % 11 == 0) editor.showNote(true, NoteC_c(i % 128, 64, 0));
            if (i % 13 == 0) editor.applyControlColor(0);
        }
        running.fetch_sub(1);
    };
    std::thread automation(poster, 0), timer(poster, 100), audio(poster, 200);
    // Idles until every poster is done and for at least two ticks, so work posted last is drained.
    for (int ticks = 0; running.load() > 0 || ticks < 2; ++ticks) editor.idle();
    automation.join();
    timer.join();
    audio.join();
    editor.idle();
    // After the storm, a plain notice must still reach the control through idle.
    synth[21].value = 0.5f;
    editor.parameterChanged(21, false);
    editor.idle();
    EXPECT_FLOAT_EQ(control->getCurrentValue(), 0.5f);
}

}  // namespace
}  // namespace widgets_test
