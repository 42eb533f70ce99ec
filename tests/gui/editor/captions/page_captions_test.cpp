// The built window's captions: on every frame each caption fits its box,
// lies inside the frame, touches no control's rectangle nor any frame a page
// may put there, keeps apart from the other captions and reads as the
// musician's words; and every control a musician can press, turn or type
// into says what it is, by a caption or its own face.
#include "gui/editor/captions/page_captions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "gui/editor/captions/caption_check.h"
#include "gui/editor/editor_fixture.h"
#include "gui/editor/frame_switches.h"
#include "gui/editor/sub_frames.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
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

class PageCaptionsTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
    }
    // Calls `check` with each built frame's index, captions and views, in
    // the frame's own coordinates.
    template <typename Check>
    void forEachFrame(Check check) {
        for (int index = kFirstSubFrame; index <= kFrontFrameIndex; ++index) {
            const CModulFrameVx* frame = editor->getSubFrame(index);
            if (!frame) continue;
            std::vector<CaptionAt> captions;
            std::vector<ControlAt> controls;
            collectFrame(*frame, captions, controls);
            check(index, *frame, captions, controls);
        }
    }
};

TEST_F(PageCaptionsTest, CaptionsLieInTheirFramesClearOfControlsAndOfEachOther) {
    int captionCount = 0;
    std::vector<std::string> faults;
    forEachFrame([&](int index, const CModulFrameVx& f, const std::vector<CaptionAt>& captions,
                     const std::vector<ControlAt>& controls) {
        captionCount += int(captions.size());
        const CRect inside(0, 0, f.getViewSize().width(), f.getViewSize().height());
        for (const CaptionAt& c : captions) {
            CRect bounded = c.box;
            bounded.bound(inside);
            if (bounded != c.box)
                faults.push_back(std::string(f.getName()) + " \"" + c.caption->text +
                                 "\" leaves its frame");
            for (const CRect& hosted : hostedFrameRects(*editor, index))
                if (c.box.rectOverlap(hosted))
                    faults.push_back(std::string(f.getName()) + " \"" + c.caption->text +
                                     "\" lies where a page puts a frame");
        }
        for (const std::string& fault : captionFaults(*editor, captions, controls))
            faults.push_back(fault);
    });
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << listed(faults);
    EXPECT_GT(captionCount, 2000);
}

TEST_F(PageCaptionsTest, EveryPressableControlSaysWhatItIs) {
    std::vector<std::string> unnamed;
    int pressable = 0;
    forEachFrame([&](int, const CModulFrameVx&, const std::vector<CaptionAt>& captions,
                     const std::vector<ControlAt>& controls) {
        for (const ControlAt& c : controls) pressable += c.control() && c.view->getMouseEnabled();
        for (const std::string& u : unnamedControls(*editor, captions, controls))
            unnamed.push_back(u);
    });
    EXPECT_GT(pressable, 5000);
    EXPECT_TRUE(unnamed.empty()) << unnamed.size() << " of " << pressable << ":" << listed(unnamed);
}

// Each caption's words name the parameters of the controls it is bound to,
// it stands nearest them (or over the stage column it names), and no two
// kinds of control read the same; each radio cell shows its option's word.
TEST_F(PageCaptionsTest, CaptionsNameTheControlsTheyStandByAndRadioCellsTheirOptions) {
    std::vector<std::string> faults;
    forEachFrame([&](int, const CModulFrameVx&, const std::vector<CaptionAt>& captions,
                     const std::vector<ControlAt>& controls) {
        for (const std::string& fault : namingFaults(*editor, captions, controls))
            faults.push_back(fault);
        for (const std::string& fault : unwordedRadioCells(*editor, controls))
            faults.push_back(fault);
    });
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << listed(faults);
}

// Where a caption stands by what it names: the side of the controls'
// rectangle its box lies on.
enum class Side { kAbove, kBelow, kBeside };

// Captions placed for a block or a column to read one way: the pad's and the
// loop slice's filter knobs captioned above them, but the cutoff's, whose
// room above the filter type's caption takes; the sample display's zone
// steps under their column, not by the file row's first arrow; the drum
// synth's pitch knobs in one row under them, the envelope's pair under
// "Pitch Env" and the modulation's under their wave grid's "Pitch Mod", the
// plop's timbre knobs likewise; the delay's feedback under its knob, clear of
// the filter knob's caption over its own.
TEST_F(PageCaptionsTest, CaptionsStandOnTheSideTheirBlockOrRowReadsFrom) {
    struct Case {
        int frame;
        int tag;
        const char* text;
        Side side;
    };
    constexpr int kPadFilter = 63, kLoopFilter = 66, kSampleDisplay = 54, kDrumSynth = 51,
                  kPlop = 50, kDelayOfFirstSlot = 78;
    const Case cases[] = {
        {kPadFilter, 70, "Drive", Side::kAbove},
        {kPadFilter, 71, "Crush", Side::kAbove},
        {kPadFilter, 47, "Reso", Side::kAbove},
        {kPadFilter, 50, "Env Depth", Side::kAbove},
        {kPadFilter, 46, "Filter Cutoff", Side::kBelow},
        {kLoopFilter, 150, "Drive", Side::kAbove},
        {kLoopFilter, 151, "Crush", Side::kAbove},
        {kLoopFilter, 127, "Reso", Side::kAbove},
        {kLoopFilter, 130, "Env Depth", Side::kAbove},
        {kLoopFilter, 126, "Filter Cutoff", Side::kBelow},
        {kSampleDisplay, 5090, "Zone", Side::kBelow},
        {kDrumSynth, 873, "Amount", Side::kBelow},
        {kDrumSynth, 874, "Decay", Side::kBelow},
        {kDrumSynth, 875, "Amount", Side::kBelow},
        {kDrumSynth, 876, "Freq", Side::kBelow},
        {kDrumSynth, 873, "Pitch Env", Side::kAbove},
        {kDrumSynth, 877, "Pitch Mod", Side::kAbove},
        {kPlop, 848, "Range", Side::kBelow},
        {kPlop, 852, "Decay", Side::kBelow},
        {kPlop, 848, "Timbre", Side::kAbove},
        {kDelayOfFirstSlot, 1196, "Fdbk", Side::kBelow},
        {kDelayOfFirstSlot, 1195, "Filter", Side::kAbove},
    };
    for (const Case& c : cases) {
        const CModulFrameVx* frame = editor->getSubFrame(c.frame);
        ASSERT_NE(frame, nullptr) << c.frame;
        const FrameCaption* found = nullptr;
        for (const FrameCaption& caption : frame->captions())
            if (caption.names(c.tag) && caption.text == c.text) found = &caption;
        ASSERT_NE(found, nullptr) << frame->getName() << " " << c.tag << " \"" << c.text << "\"";
        CRect named;
        for (int32_t i = 0; i < frame->getNbViews(); ++i)
            if (const auto* control = dynamic_cast<const CControl*>(frame->getView(i));
                control && found->names(control->getTag()))
                named.unite(control->getViewSize());
        const Side side = found->box.bottom <= named.top   ? Side::kAbove
                          : found->box.top >= named.bottom ? Side::kBelow
                                                           : Side::kBeside;
        EXPECT_EQ(side, c.side) << frame->getName() << " \"" << c.text << "\"";
    }
}

TEST(CaptionWordsTest, InternalNamesAndCutWordsAreFound) {
    struct Case {
        const char* caption;
        const char* name;
        bool internal;
    };
    const Case cases[] = {
        {"CPadName", "CPadName", true},         {"SSoundType", "SSoundType", true},
        {"CSamp.", "CSampleRate", true},        {"BitDepth User2", "BitDepth", true},
        {"Pit Pitch", "Env Pit Pitch 1", true}, {"Save Pad Pad", "", true},
        {"Relea.", "Env Amp Release", true},    {"Tunin.", "Kit Tuning", true},
        {"Release", "Env Amp Release", false},  {"Rel", "Env Amp Release", false},
        {"Main Vol.", "Main Vol.", false},      {"Sample Rate", "SSampleRate", false},
        {"Route 1", "Pad 0 Snd 1 Rou", false},  {"EQ", "EQ On", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!internalNameFault(c.caption, c.name).empty(), c.internal) << c.caption;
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
                                     c.text, c.tags.empty() ? -1 : c.tags.front());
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
