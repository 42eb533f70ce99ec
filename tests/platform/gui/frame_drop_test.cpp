// Drops routed by the frame: a view that takes itself out of the tree while
// it handles its own drop lives until its handler returns, and the frame
// tells no removed view that the drag left.
#include <gtest/gtest.h>

#include "platform/gui/c_drag_container.h"
#include "platform/gui/c_frame.h"

using namespace vintrel::gui;

namespace {

class SelfRemovingDrop : public CView {
public:
    SelfRemovingDrop(const CRect& size, int* leaves) : CView(size), leaves_(leaves) {}
    bool onDrop(CDrawContext*, CDragContainer*, const CPoint&) override {
        getParentView()->removeView(this, true);
        // Still here: the frame holds the view until the drop returns.
        dropsTaken_ += 1;
        return dropsTaken_ == 1;
    }
    void onDragLeave(CDrawContext*, CDragContainer*, const CPoint&) override { ++*leaves_; }

private:
    int* leaves_;
    int dropsTaken_ = 0;
};

TEST(FrameDropTest, AViewRemovedDuringItsOwnDropLivesUntilTheDropEnds) {
    int leaves = 0;
    CFrame* frame = new CFrame({0, 0, 100, 100}, nullptr, nullptr);
    frame->addView(new SelfRemovingDrop({10, 10, 50, 50}, &leaves));
    CDragContainer files;
    files.addItem(CDragContainer::kFile, "/tmp/a.wav");
    frame->dragMove(&files, {20, 20});
    EXPECT_TRUE(frame->drop(&files, {20, 20}));
    EXPECT_EQ(frame->getNbViews(), 0);
    frame->dragLeave(&files);
    EXPECT_EQ(leaves, 0);
    frame->forget();
}

}  // namespace
