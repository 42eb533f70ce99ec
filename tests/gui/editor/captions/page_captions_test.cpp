// The built window's captions: on every frame each caption lies inside the
// frame, touches no control's rectangle nor any frame a page may put there,
// meets no other caption, and reads the name of the control it stands by;
// every touch area and nearly every named control has one.
#include "gui/editor/captions/page_captions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gui/editor/captions/caption_text.h"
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
    std::string nameOf(int tag) { return instrument->parameterTable().at(size_t(tag)).name; }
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
            std::string text = caption.text;
            if (text.back() == '.' && wordsOf(nameOf(caption.tag)).back() != '.') text.pop_back();
            EXPECT_NE(wordsOf(nameOf(caption.tag)).find(text), std::string::npos)
                << "\"" << caption.text << "\" is no part of \"" << nameOf(caption.tag) << "\"";
        }
    }
    EXPECT_GT(captions, 2000);
}

// Each touch area, which draws nothing of its own, has its caption; of the
// other named controls, those that pages pack closest (inside a pad cell's
// selection frame, the matrix rows) may go without.
TEST_F(PageCaptionsTest, EveryTouchAreaAndNearlyEveryControlIsCaptioned) {
    int named = 0, captioned = 0;
    std::vector<std::string> missing;
    for (int index = kFirstSubFrame; index <= kFrontFrameIndex; ++index) {
        const CModulFrameVx* frame = editor->getSubFrame(index);
        if (!frame) continue;
        std::set<int32_t> tags;
        for (const FrameCaption& caption : frame->captions()) tags.insert(caption.tag);
        for (const CaptionedControl& c : captionedControls(*editor, *frame)) {
            ++named;
            const bool has = tags.count(c.control->getTag()) > 0;
            captioned += has;
            if (!has) missing.push_back(std::string(frame->getName()) + ": " + c.name);
            if (dynamic_cast<const CTouchAreaVx*>(c.control)) {
                EXPECT_TRUE(has) << frame->getName() << ": touch area " << c.name;
            }
        }
    }
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    constexpr int kLeastPercent = 85;
    EXPECT_GE(captioned * 100, named * kLeastPercent) << captioned << " of " << named << list;
}

}  // namespace
}  // namespace editor_test
