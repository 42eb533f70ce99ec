// A window of controls on a real X server, driven by xdotool as a user would:
// a drag moves a control's value, a choice in a sub-menu of the pop-up is
// reported by the sub-menu, typed text commits on Return, Escape closes a
// pop-up with no choice. Skipped where no X display or no xdotool is found.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/c_option_menu.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/menu_popup_painter.h"
#include "platform/gui/x11/x11_host_window.h"
#include "platform/os/process.h"
#include "tests/platform/gui/x11/xdotool_phases.h"

namespace {

using namespace vintrel;
using namespace vintrel::gui;

constexpr int32_t kWidth = 300;
constexpr int32_t kHeight = 200;
const CRect kSliderRect{10, 10, 210, 30};
// kMenuRect spans y 50 to 66, so the tests' click at (20,55) lands on the menu.
const CRect kMenuRect{10, 50, 110, 66};
const CRect kFieldRect{10, 100, 150, 116};
// Right of the text the field centres: a click there puts the caret at its end.
const CPoint kPastTheFieldText{140, 108};

// A horizontal slider: its press loop sets the value from the live pointer.
class DragSlider : public CControl {
public:
    using CControl::CControl;
    // The value as the press loop set it, for the driver thread.
    std::atomic<float> seen{0.0f};
    // While the left button is held, for at most 5000 ms, the value is the pointer's offset from
    // the left edge divided by the width, clamped to [0,1]. For example, x 30 gives 20/200 = 0.1
    // and x 160 gives 150/200 = 0.75. Each step reports to the listener and runs idle work so that
    // the window keeps drawing.
    void mouse(CDrawContext*, CPoint&, int32_t) override {
        InputSource& input = getFrame()->input();
        const uint32_t start = input.nowMs();
        while ((input.buttons() & kLButton) && input.nowMs() - start < 5000) {
            const float x = float(input.pointer().x - getViewSize().left);
            setValue(std::clamp(x / float(getViewSize().width()), 0.0f, 1.0f));
            seen = getValue();
            if (listener_) listener_->valueChanged(nullptr, this);
            doIdleStuff();
        }
    }
};

// Keeps every reporting control in order, so tests can check both the count and which control
// reported.
struct Reports : CControlListener {
    void valueChanged(CDrawContext*, CControl* control) override { changed.push_back(control); }
    std::vector<CControl*> changed;
};

class ControlsEditor : public AEffGUIEditor {
public:
    ControlsEditor() : AEffGUIEditor(nullptr) {
        // The size is set before open, from the same constants as the frame.
        rect_.right = kWidth;
        rect_.bottom = kHeight;
    }
    ~ControlsEditor() override { close(); }
    bool open(void* parent) override {
        if (!AEffGUIEditor::open(parent)) return false;
        frame_ = new CFrame({0, 0, kWidth, kHeight}, nullptr, this);
        slider = new DragSlider(kSliderRect, &reports, 1);
        menu = new COptionMenu(kMenuRect, &reports, 2);
        // The menu and its sub-menu share the listener and tag 2, so only the pointer in changed
        // tells which one reported.
        subMenu = new COptionMenu(kMenuRect, &reports, 2);
        field = new CTextEdit(kFieldRect, &reports, 3, "x");
        menu->addEntry("Snare");
        menu->addEntry(subMenu, "Kick");
        menu->addEntry("Tom");
        subMenu->addEntry("Kick 1");
        subMenu->addEntry("Kick 2");
        // The test's own reference from new is given back once the menu holds the sub-menu.
        subMenu->forget();
        frame_->addView(slider);
        frame_->addView(menu);
        frame_->addView(field);
        return true;
    }
    // frame_ is null when open never ran, and it is reset here, so the destructor's close forgets
    // nothing twice.
    void close() override {
        AEffGUIEditor::close();
        if (frame_) frame_->forget();
        frame_ = nullptr;
    }
    Reports reports;
    DragSlider* slider = nullptr;
    COptionMenu* menu = nullptr;
    COptionMenu* subMenu = nullptr;
    CTextEdit* field = nullptr;
};

// What the driver thread may look at: copied from the editor on the window
// thread after every idle call.
struct Mirror {
    // Counts and flags are atomics; the text is a string, so it is guarded by the mutex.
    std::atomic<int> reports{0};
    std::atomic<bool> editing{false};
    std::string text() {
        std::lock_guard<std::mutex> hold(lock);
        return fieldText;
    }
    void setText(const char* now) {
        std::lock_guard<std::mutex> hold(lock);
        fieldText = now;
    }
    std::mutex lock;
    std::string fieldText;
};

using x11_test::Phase;

class ControlsWindow {
public:
    // Any of three failures (no xdotool, no host window, an editor that will not open) returns
    // false, and the test then skips. Three idle passes run before any input is sent.
    bool open() {
        xdotool_ = os::findProgram("xdotool");
        if (xdotool_.empty()) return false;
        host_ = X11HostWindow::open(kWidth, kHeight, "controls test");
        if (!host_ || !editor.open(host_->parentHandle())) return false;
        for (int i = 0; i < 3; ++i) idle();
        return true;
    }
    // Runs on the window thread after every editor idle, copying the state the driver's predicates
    // read.
    void idle() {
        editor.idle();
        mirror.reports = int(editor.reports.changed.size());
        mirror.editing = editor.field->isEditing();
        mirror.setText(editor.field->getText());
    }
    // Runs the phases while idling the editor.
    void drive(std::vector<Phase> phases) {
        x11_test::driveWhileIdling(xdotool_, std::move(phases), [&] { idle(); });
    }
    // The window sits at the screen's corner (no window manager moves it).
    static std::vector<std::string> moveTo(CPoint p) {
        // Window and screen coordinates coincide here, so a control's point is passed to xdotool
        // unchanged.
        return {"mousemove", std::to_string(p.x), std::to_string(p.y)};
    }

    ControlsEditor editor;
    Mirror mirror;

private:
    std::string xdotool_;
    std::unique_ptr<X11HostWindow> host_;
};

// Joins two xdotool argument lists, so a move and a click go into one phase.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// With --sync, xdotool waits until a window whose name matches exactly appears: the pop-up's first
// level here, and its second level in kFindSubMenu.
const std::vector<std::string> kFindMenu = {"search", "--sync", "--name", "^vintrel menu 0$"};
const std::vector<std::string> kFindSubMenu = {"search", "--sync", "--name", "^vintrel menu 1$"};

TEST(X11ControlsTest, ADragMovesTheValue) {
    ControlsWindow w;
    if (!w.open()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    // Each phase's predicate holds the drive until the slider has read the pointer: 0.1 at x 30,
    // then 0.75 at x 160, which must still stand after the button is released.
    w.drive({{ControlsWindow::moveTo({30, 20}) + std::vector<std::string>{"mousedown", "1"}},
             {ControlsWindow::moveTo({160, 20}), [&] { return w.editor.slider->seen == 0.1f; }},
             {{"mouseup", "1"}, [&] { return w.editor.slider->seen == 0.75f; }}});
    EXPECT_FLOAT_EQ(w.editor.slider->getValue(), 0.75f);
    EXPECT_FALSE(w.editor.reports.changed.empty());
}

TEST(X11ControlsTest, AChoiceInASubMenuIsReportedByTheSubMenu) {
    ControlsWindow w;
    if (!w.open()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    const CPoint click{20, 55};
    const int32_t levelWidth = menuLevelSize(*w.editor.menu).x;
    // Middle of the second row, "Kick", below a one-pixel rim at the top of the first level.
    const CPoint kick{click.x + 20, click.y + 1 + kMenuRowHeight + kMenuRowHeight / 2};
    // The sub-menu level opens one level width to the right, one row lower, at the Kick row; "Kick
    // 2" is its second row.
    const CPoint kick2{click.x + levelWidth + 20,
                       click.y + kMenuRowHeight + 1 + kMenuRowHeight + kMenuRowHeight / 2};
    w.drive({{ControlsWindow::moveTo(click) + std::vector<std::string>{"click", "1"} + kFindMenu},
             {ControlsWindow::moveTo(kick) + kFindSubMenu},
             {ControlsWindow::moveTo(kick2) + std::vector<std::string>{"click", "1"}}});
    ASSERT_EQ(w.editor.reports.changed.size(), 1u);
    EXPECT_EQ(w.editor.reports.changed[0], w.editor.subMenu);
    // Only the sub-menu reports; its choice is index 1 and the top menu keeps index 0.
    EXPECT_EQ(w.editor.subMenu->getCurrent(), 1);
    EXPECT_EQ(w.editor.menu->getCurrent(), 0);
}

TEST(X11ControlsTest, EscapeClosesThePopUpWithNoChoice) {
    ControlsWindow w;
    if (!w.open()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    const CPoint click{20, 55};
    w.drive({{ControlsWindow::moveTo(click) + std::vector<std::string>{"click", "1"} + kFindMenu},
             {{"key", "Down", "key", "Escape"}}});
    EXPECT_TRUE(w.editor.reports.changed.empty());
    EXPECT_EQ(w.editor.menu->getCurrent(), 0);
}

TEST(X11ControlsTest, TypedTextCommitsOnReturn) {
    ControlsWindow w;
    if (!w.open()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    // The click right of the centred "x" puts the caret at the end, so the typed "abc" follows the
    // "x". The type phase waits until editing has begun, and Return commits with one report.
    w.drive({{ControlsWindow::moveTo(kPastTheFieldText) + std::vector<std::string>{"click", "1"}},
             {{"type", "abc"}, [&] { return w.mirror.editing.load(); }},
             {{"key", "Return"}}});
    EXPECT_FALSE(w.editor.field->isEditing());
    EXPECT_STREQ(w.editor.field->getText(), "xabc");
    ASSERT_EQ(w.editor.reports.changed.size(), 1u);
    EXPECT_EQ(w.editor.reports.changed[0], w.editor.field);
}

}  // namespace

namespace {

TEST(X11ControlsTest, EscapeRestoresTheTextAndReportsNothing) {
    ControlsWindow w;
    if (!w.open()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    // Whatever is typed and erased, Escape puts back the text the edit started from and reports
    // nothing.
    w.drive({{ControlsWindow::moveTo({40, 108}) + std::vector<std::string>{"click", "1"}},
             {{"type", "ab"}, [&] { return w.mirror.editing.load(); }},
             {{"key", "BackSpace", "key", "Escape"}}});
    EXPECT_FALSE(w.editor.field->isEditing());
    EXPECT_STREQ(w.editor.field->getText(), "x");
    EXPECT_TRUE(w.editor.reports.changed.empty());
}

TEST(X11ControlsTest, AClickElsewhereCommitsTheEdit) {
    ControlsWindow w;
    if (!w.open()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    // (250,180) is outside every control; the last phase waits until the mirrored text shows the
    // committed "xA b".
    w.drive({{ControlsWindow::moveTo(kPastTheFieldText) + std::vector<std::string>{"click", "1"}},
             {{"type", "A b"}, [&] { return w.mirror.editing.load(); }},
             {ControlsWindow::moveTo({250, 180}) + std::vector<std::string>{"click", "1"},
              [&] { return w.mirror.text() == "xA b"; }}});
    EXPECT_FALSE(w.editor.field->isEditing());
    EXPECT_STREQ(w.editor.field->getText(), "xA b");
    ASSERT_EQ(w.editor.reports.changed.size(), 1u);
}

}  // namespace

namespace {

TEST(X11ControlsTest, CtrlAThenTypingReplacesTheText) {
    ControlsWindow w;
    if (!w.open()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    // The text is set before the window is driven, so ctrl+a selects "Starter Kit" and the typing
    // replaces all of it.
    w.editor.field->setText("Starter Kit");
    w.drive({{ControlsWindow::moveTo({40, 108}) + std::vector<std::string>{"click", "1"}},
             {{"key", "ctrl+a", "type", "My Groove Kit"}, [&] { return w.mirror.editing.load(); }},
             {{"key", "Return"}}});
    EXPECT_FALSE(w.editor.field->isEditing());
    EXPECT_STREQ(w.editor.field->getText(), "My Groove Kit");
    ASSERT_EQ(w.editor.reports.changed.size(), 1u);
}

}  // namespace
