// Files dragged between programs over XDND on a real X server: a file that a
// second client drops onto the editor reaches the view under the drop with
// its path, and the editor's own drag of a file lands on a view of its own.
// xdotool holds and moves the pointer. Skipped where no X display or no
// xdotool is found.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/x11/x11_drag_client.h"
#include "platform/gui/x11/x11_drag_harness.h"

namespace {

using namespace x11_drag;

const char* const kDraggedPath = "/tmp/Kick & Snare 01.wav";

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

class X11DragDropTest : public ::testing::Test {
protected:
    DragSourceView* source_ = nullptr;
    DragHarness drag_{[this](const CRect& size) { return source_ = new DragSourceView(size); }};
};

TEST_F(X11DragDropTest, FileDroppedByAnotherClientReachesTheViewWithItsPath) {
    if (!drag_.open()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    auto client = X11DragClient::open();
    ASSERT_NE(client, nullptr);
    std::atomic<bool> dropped{false};
    drag_.whileIdling([&] {
        drag_.xdotool({"mousemove", "600", "600", "mousedown", "1"});
        std::thread drag([&] { dropped = client->drag(kDraggedPath); });
        const bool over = drag_.moveOntoTarget();
        drag_.xdotool({"mouseup", "1"});
        drag.join();
        EXPECT_TRUE(over);
    });
    EXPECT_TRUE(dropped);
    ASSERT_TRUE(drag_.editor.target->dropped);
    EXPECT_EQ(drag_.editor.target->paths, std::vector<std::string>{kDraggedPath});
}

TEST_F(X11DragDropTest, OwnDragSourceDropsAFileOnItsOwnTarget) {
    if (!drag_.open()) {
        GTEST_SKIP() << "no X display or no xdotool";
    }
    drag_.whileIdling([&] {
        drag_.pressOnSource();
        EXPECT_TRUE(waitFor([&] { return source_->started.load(); }));
        const bool over = drag_.moveOntoTarget();
        drag_.xdotool({"mouseup", "1"});
        EXPECT_TRUE(waitFor([&] { return source_->finished.load(); }));
        EXPECT_TRUE(over);
    });
    EXPECT_TRUE(source_->result);
    ASSERT_TRUE(drag_.editor.target->dropped);
    EXPECT_EQ(drag_.editor.target->paths, std::vector<std::string>{kDraggedPath});
}

}  // namespace
