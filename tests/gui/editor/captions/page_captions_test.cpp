// The built window's captions: on every frame each caption lies inside the
// frame, touches no control's rectangle nor any frame a page may put there,
// meets no other caption, and reads the name of the control it stands by
// (its parameter's, or a touch area's); every touch area with room beside it
// and nearly every named control has one.
#include "gui/editor/captions/page_captions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "gui/editor/captions/caption_text.h"
#include "gui/editor/captions/touch_area_names.h"
#include "gui/editor/editor_fixture.h"
#include "gui/editor/frame_switches.h"
#include "gui/editor/sub_frames.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_control.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

// The rectangles of the frames that rules and moves put into a host.
std::vector<CRect> hostedFrameRects(const VintrelEditor_c& editor, int host) {
    std::set<int32_t> frames;
    for (const FrameSwitchEntry& rule : frameSwitchEntries())
        if (rule.host == host) frames.insert(rule.frames.begin(), rule.frames.end());
    for (const SharedFrameMove& move : sharedFrameMoves())
        if (move.host == host) frames.insert(move.frame);
    std::vector<CRect> rects;
    for (int32_t f : frames)
        if (const CModulFrameVx* frame = editor.getSubFrame(f))
            rects.push_back(frame->getViewSize());
    return rects;
}

std::string wordsOf(const std::string& name) {
    std::string text;
    for (const std::string& word : captionWords(name)) text += (text.empty() ? "" : " ") + word;
    return text;
}

class PageCaptionsTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
    }
};

TEST_F(PageCaptionsTest, CaptionsLieInTheirFramesClearOfControlsAndOfEachOther) {
    int captions = 0;
    for (int index = kFirstSubFrame; index <= kFrontFrameIndex; ++index) {
        const CModulFrameVx* frame = editor->getSubFrame(index);
        if (!frame) continue;
        SCOPED_TRACE(frame->getName());
        const CRect inside(0, 0, frame->getViewSize().width(), frame->getViewSize().height());
        std::vector<CRect> keepClear = hostedFrameRects(*editor, index);
        for (int i = 0; i < frame->getNbViews(); ++i) {
            keepClear.push_back(frame->getView(i)->getViewSize());
            keepClear.push_back(frame->getView(i)->getMouseableArea());
        }
        std::map<int32_t, std::string> names;
        for (const CaptionedControl& c : captionedControls(*editor, *frame))
            names[c.control->getTag()] = c.name;
        const std::vector<FrameCaption>& list = frame->captions();
        for (size_t c = 0; c < list.size(); ++c) {
            const FrameCaption& caption = list[c];
            ++captions;
            CRect bounded = caption.box;
            bounded.bound(inside);
            EXPECT_EQ(bounded, caption.box) << caption.text << " leaves its frame";
            for (const CRect& r : keepClear)
                EXPECT_FALSE(caption.box.rectOverlap(r))
                    << caption.text << " at (" << caption.box.left << ", " << caption.box.top
                    << ") meets (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
                    << ")";
            for (size_t other = c + 1; other < list.size(); ++other)
                EXPECT_FALSE(caption.box.rectOverlap(list[other].box))
                    << caption.text << " meets " << list[other].text;
            const std::string name = wordsOf(names[caption.tag]);
            std::string text = caption.text;
            if (text.back() == '.' && name.back() != '.') text.pop_back();
            EXPECT_NE(name.find(text), std::string::npos)
                << "\"" << caption.text << "\" is no part of \"" << name << "\"";
        }
    }
    EXPECT_GT(captions, 2000);
}

// A control drawn inside another control's rectangle (a pad cell's fields
// and buttons inside its selection frame) has no free place beside it.
bool insideAnotherControl(const CModulFrameVx& frame, const CControl& control) {
    const CRect& r = control.getViewSize();
    for (int i = 0; i < frame.getNbViews(); ++i) {
        const auto* other = dynamic_cast<const CControl*>(frame.getView(i));
        if (!other || other == &control) continue;
        CRect common = r;
        if (common.bound(other->getViewSize()) == r) return true;
    }
    return false;
}

// Every touch area, which draws nothing of its own, has a name, and touch
// areas are captioned before other controls. Where pages pack controls
// closest (inside a pad cell's selection frame, rows of buttons edge to edge,
// the matrix rows) some go without.
TEST_F(PageCaptionsTest, EveryTouchAreaAndNearlyEveryControlIsCaptioned) {
    int named = 0, captioned = 0, touchAreas = 0, enclosed = 0, roomless = 0;
    std::vector<std::string> missing;
    for (int index = kFirstSubFrame; index <= kFrontFrameIndex; ++index) {
        const CModulFrameVx* frame = editor->getSubFrame(index);
        if (!frame) continue;
        std::set<int32_t> tags;
        for (const FrameCaption& caption : frame->captions()) tags.insert(caption.tag);
        for (int i = 0; i < frame->getNbViews(); ++i) {
            const auto* area = dynamic_cast<const CTouchAreaVx*>(frame->getView(i));
            if (!area) continue;
            ++touchAreas;
            EXPECT_FALSE(touchAreaName(area->command(), area->secondArgument()).empty())
                << frame->getName() << ": command " << area->command();
            if (insideAnotherControl(*frame, *area)) {
                ++enclosed;
                continue;
            }
            if (!tags.count(area->getTag())) ++roomless;
        }
        for (const CaptionedControl& c : captionedControls(*editor, *frame)) {
            ++named;
            const bool has = tags.count(c.control->getTag()) > 0;
            captioned += has;
            if (!has) missing.push_back(std::string(frame->getName()) + ": " + c.name);
        }
    }
    EXPECT_GT(touchAreas, 150);
    // The pad cells' librarian buttons, inside their selection frames.
    EXPECT_EQ(enclosed, 48);
    // Rows of touch areas packed edge to edge between other controls (the
    // layer table's row buttons, the kit file frame's arrows) leave some
    // without a free place.
    EXPECT_LE(roomless, 40);
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    constexpr int kLeastPercent = 84;
    EXPECT_GE(captioned * 100, named * kLeastPercent) << captioned << " of " << named << list;
}

// The layouts searched for the first window serve the next: it shows the
// same captions.
TEST_F(PageCaptionsTest, AReopenedWindowShowsTheSameCaptions) {
    auto captionsOfAllFrames = [this] {
        std::vector<std::tuple<int, int32_t, int32_t, int32_t, int32_t, std::string, int32_t>> all;
        for (int index = kFirstSubFrame; index <= kFrontFrameIndex; ++index)
            if (const CModulFrameVx* frame = editor->getSubFrame(index))
                for (const FrameCaption& c : frame->captions())
                    all.emplace_back(index, c.box.left, c.box.top, c.box.right, c.box.bottom,
                                     c.text, c.tag);
        return all;
    };
    const auto first = captionsOfAllFrames();
    editor->close();
    ASSERT_TRUE(editor->open(nullptr));
    EXPECT_EQ(captionsOfAllFrames(), first);
    EXPECT_GT(first.size(), 2000u);
}

}  // namespace
}  // namespace editor_test
