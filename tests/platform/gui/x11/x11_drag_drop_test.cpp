// Files dragged between programs over XDND on a real X server: a file that a
// second client drops onto the editor reaches the view under the drop with
// its path, and the editor's own drag of a file lands on a view of its own.
// xdotool holds and moves the pointer. Skipped where no X display or no
// xdotool is found.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/c_drag_container.h"
#include "platform/gui/x11/x11_drag_client.h"
#include "platform/gui/x11/x11_host_window.h"
#include "platform/os/clock.h"
#include "platform/os/process.h"

namespace {

using namespace vintrel;
using namespace vintrel::gui;

constexpr int32_t kWidth = 300;
constexpr int32_t kHeight = 200;
const char* const kDraggedPath = "/tmp/Kick & Snare 01.wav";

class DropRecorder : public CView {
public:
    using CView::CView;
    void onDragEnter(CDrawContext*, CDragContainer*, const CPoint&) override { entered = true; }
    bool onDrop(CDrawContext*, CDragContainer* drag, const CPoint&) override {
        int32_t size = 0;
        int32_t type = 0;
        for (const void* item = drag->first(size, type); item; item = drag->next(size, type)) {
            if (type == CDragContainer::kFile) {
                paths.emplace_back(static_cast<const char*>(item), size_t(size));
            }
        }
        dropped = true;
        return true;
    }
    std::atomic<bool> entered{false};
    std::atomic<bool> dropped{false};
    std::vector<std::string> paths;
};

class DragSourceView : public CView {
public:
    using CView::CView;
    void mouse(CDrawContext*, CPoint&, int32_t) override {
        started = true;
        result = getFrame()->getEditor()->dragFileOut(kDraggedPath);
        finished = true;
    }
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    bool result = false;
};

class DragEditor : public AEffGUIEditor {
public:
    DragEditor() : AEffGUIEditor(nullptr) {
        rect_.right = kWidth;
        rect_.bottom = kHeight;
    }
    ~DragEditor() override { close(); }
    bool open(void* parent) override {
        if (!AEffGUIEditor::open(parent)) return false;
        frame_ = new CFrame({0, 0, kWidth, kHeight}, nullptr, this);
        source = new DragSourceView({0, 0, 100, kHeight});
        target = new DropRecorder({150, 0, kWidth, kHeight});
        frame_->addView(source);
        frame_->addView(target);
        return true;
    }
    void close() override {
        AEffGUIEditor::close();
        if (frame_) frame_->forget();
        frame_ = nullptr;
    }
    DragSourceView* source = nullptr;
    DropRecorder* target = nullptr;
};

// Waits for a condition, at most 10 s; true when it came.
template <typename Condition>
bool waitFor(Condition condition) {
    const uint32_t start = os::clockMs();
    while (!condition()) {
        if (os::clockMs() - start > 10000) return false;
        os::sleepMs(2);
    }
    return true;
}

class X11DragDropTest : public ::testing::Test {
protected:
    bool openOrSkip() {
        xdotool_ = os::findProgram("xdotool");
        if (xdotool_.empty()) return false;
        host_ = X11HostWindow::open(kWidth, kHeight, "drag and drop test");
        return host_ && editor_.open(host_->parentHandle());
    }
    void xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), xdotool_);
        os::runProgram(arguments);
    }
    // Moves the pointer over the drop view, a pixel further each time, until
    // the view sees the drag enter (the source's grab may come a moment later).
    bool moveOntoTarget() {
        return waitFor([&, x = 200]() mutable {
            xdotool({"mousemove", std::to_string(x++ % 260), "100"});
            return editor_.target->entered.load();
        });
    }
    // Runs `script` on another thread while this one idles the editor.
    void whileIdling(const std::function<void()>& script) {
        std::atomic<bool> done{false};
        std::thread driver([&] {
            script();
            done = true;
        });
        while (!done) {
            editor_.idle();
            os::sleepMs(5);
        }
        driver.join();
        for (int i = 0; i < 5; ++i) editor_.idle();
    }

    DragEditor editor_;

private:
    std::string xdotool_;
    std::unique_ptr<X11HostWindow> host_;
};

TEST_F(X11DragDropTest, FileDroppedByAnotherClientReachesTheViewWithItsPath) {
    if (!openOrSkip()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    auto client = X11DragClient::open();
    ASSERT_NE(client, nullptr);
    std::atomic<bool> dropped{false};
    whileIdling([&] {
        xdotool({"mousemove", "600", "600", "mousedown", "1"});
        std::thread drag([&] { dropped = client->drag(kDraggedPath); });
        const bool over = moveOntoTarget();
        xdotool({"mouseup", "1"});
        drag.join();
        EXPECT_TRUE(over);
    });
    EXPECT_TRUE(dropped);
    ASSERT_TRUE(editor_.target->dropped);
    EXPECT_EQ(editor_.target->paths, std::vector<std::string>{kDraggedPath});
}

TEST_F(X11DragDropTest, OwnDragSourceDropsAFileOnItsOwnTarget) {
    if (!openOrSkip()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    whileIdling([&] {
        xdotool({"mousemove", "50", "100", "mousedown", "1"});
        EXPECT_TRUE(waitFor([&] { return editor_.source->started.load(); }));
        const bool over = moveOntoTarget();
        xdotool({"mouseup", "1"});
        EXPECT_TRUE(waitFor([&] { return editor_.source->finished.load(); }));
        EXPECT_TRUE(over);
    });
    EXPECT_TRUE(editor_.source->result);
    ASSERT_TRUE(editor_.target->dropped);
    EXPECT_EQ(editor_.target->paths, std::vector<std::string>{kDraggedPath});
}

}  // namespace
