// The modulation depth displays of the pad and loop edit blocks: each row
// shows semitones while its own destination moves the pitch, bipolar values
// otherwise.
#include <gtest/gtest.h>

#include "gui/editor/editor_fixture.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/displays/c_mod_depth_disp.h"

namespace editor_test {
namespace {

using vintrel::gui::CModDepthDisp;

// Sub-frame ids of the pad and loop modulation matrices; each loop depth or destination id is its
// pad id plus kLoopBlock.
constexpr int kPadMatrixFrame = 62;
constexpr int kLoopMatrixFrame = 65;
constexpr int kLoopBlock = 80;

class ModDepthDisplayTest : public EditorFixture {
protected:
    // Adds four display rows to each matrix, 20 pixels apart: pad depths 18, 21, 24 and 27, and
    // loop depths 98 to 107.
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
        for (int r = 0; r < 4; ++r) {
            editor->addModDepthDisplay(editor->getSubFrame(kPadMatrixFrame), 18 + 3 * r, 10,
                                       10 + 20 * r, 40, 12);
            editor->addModDepthDisplay(editor->getSubFrame(kLoopMatrixFrame),
                                       kLoopBlock + 18 + 3 * r, 10, 10 + 20 * r, 40, 12);
        }
    }
    // Returns -1 when the depth's value control is not a CModDepthDisp, so a missing display fails
    // differently from a range of 0.
    int rangeOf(int depth) {
        auto* display = dynamic_cast<CModDepthDisp*>(editor->edit(depth).valueControl());
        return display ? display->semitoneRange() : -1;
    }
    void setDestination(int id, int value) {
        editor->instrument()->setIntParameter(id, value);
        editor->refreshBinding(id, false);
    }
};

TEST_F(ModDepthDisplayTest, EachRowFollowsItsOwnDestination) {
    struct Case {
        int destination;
        int value;
        int depth;
        int range;
    };
    // Each depth follows the destination two ids above it (18 follows 20, 98 follows 100). Setting
    // 20 to 0 and then to 2 shows the same row switching from 48 to 0.
    for (Case c :
         {Case{20, 0, 18, 48}, Case{23, 1, 21, 48}, Case{26, 10, 24, 48}, Case{29, 12, 27, 48},
          Case{20, 2, 18, 0}, Case{100, 12, 98, 48}, Case{100, 3, 98, 0}, Case{109, 10, 107, 48}}) {
        setDestination(c.destination, c.value);
        EXPECT_EQ(editor->instrument()->getIntParameter(c.destination), c.value) << c.destination;
        EXPECT_EQ(rangeOf(c.depth), c.range) << c.destination << " = " << c.value;
    }
}

}  // namespace
}  // namespace editor_test
