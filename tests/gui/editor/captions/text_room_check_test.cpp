// The room check's rules on the built window where a case it must find is
// set up by hand: a row of buttons whose word on one face is drawn smaller
// than the caption of the button beside it, as the kit frame's list button
// once showed "Kits" at 7 px by "Next Kit" at 9; a row of like knobs
// captioned on two sides or in two sizes, as the closed hi-hat's lower row
// once had "Resonance" and "Filter Env" under their knobs and "Thin" over
// its own; a caption under another knob's middle beside its own, as the
// filter's "Env Depth" once stood; a caption beside its knob over another
// knob's caption, as the delay's "Feedback" once stood over "Filter", and a
// panel captioned in two sizes, as the flanger's "Feedback" once was; a rim
// with a line right outside it, and one on a low panel's steep gradient,
// which is no line.
#include "gui/editor/captions/text_room_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/editor/captions/page_captions.h"
#include "gui/editor/editor_fixture.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

constexpr int kKitFrame = 52;
constexpr int kKitList = 5517;
constexpr int kNextKit = 5199;

class TextRoomCheckTest : public EditorFixture {
protected:
    // The kit frame with the list button's word "Kits" in a size and the
    // next kit button's own caption "Next Kit" where it stood, and what the
    // room check finds of "Kits" there.
    std::vector<std::string> kitsFaults(int32_t wordSize) {
        makeOpen();
        CModulFrameVx* kit = editor->getSubFrame(kKitFrame);
        auto* list =
            kit ? dynamic_cast<CTouchAreaVx*>(editor->controlSlot(kKitList).control) : nullptr;
        if (!list) return {"no kit list button"};
        ControlFace face = list->face();
        face.label = "Kits";
        face.symbol = FaceSymbol::kNone;
        face.font = kCaptionFont;
        face.font.size = wordSize;
        list->setFace(std::move(face));
        kit->setCaptions({{CRect(56, 47, 96, 57), "Next Kit", {kNextKit}, 0}}, kCaptionColour,
                         kCaptionFont);
        std::vector<CaptionAt> captions;
        std::vector<ControlAt> controls;
        collectFrame(*kit, captions, controls);
        const PixelBuffer window(kit->getViewSize().width(), kit->getViewSize().height());
        std::vector<std::string> faults = textRoomFaults(captions, controls, {}, window);
        std::erase_if(faults, [](const std::string& f) {
            return f.find("\"Kits\"") == std::string::npos ||
                   f.find("px beside") == std::string::npos;
        });
        return faults;
    }
};

TEST_F(TextRoomCheckTest, AButtonsWordSmallerThanTheCaptionOfTheButtonBesideItIsFound) {
    // The row check and the neighbour's caption check both read it.
    EXPECT_FALSE(kitsFaults(7).empty());
}

TEST_F(TextRoomCheckTest, AButtonsWordInItsNeighboursCaptionSizeIsLetPass) {
    EXPECT_TRUE(kitsFaults(9).empty());
}

// The closed hi-hat's lower row of knobs, "Resonance" and "Filter Env",
// captioned where a case puts them, and what the room check finds of the
// row.
class CaptionRowTest : public TextRoomCheckTest {
protected:
    static constexpr int kClosedHatFrame = 46;
    static constexpr int kResonance = 830;
    static constexpr int kFilterEnv = 831;

    std::vector<std::string> rowFaults(const CRect& resonance, int32_t resonanceSize,
                                       const CRect& filterEnv) {
        makeOpen();
        CModulFrameVx* hat = editor->getSubFrame(kClosedHatFrame);
        if (!hat) return {"no closed hat frame"};
        hat->setCaptions({{resonance, "Resonance", {kResonance}, resonanceSize},
                          {filterEnv, "Filter Env", {kFilterEnv}, 0}},
                         kCaptionColour, kCaptionFont);
        std::vector<CaptionAt> captions;
        std::vector<ControlAt> controls;
        collectFrame(*hat, captions, controls);
        std::vector<std::string> faults = unevenRows(captions, controls);
        return faults;
    }
};

// The knobs' rectangles are 28 pixels from y 163.
const CRect kAbove1(131, 153, 185, 163), kAbove2(195, 153, 242, 163);
const CRect kBelow2(195, 192, 242, 202);

TEST_F(CaptionRowTest, ARowCaptionedOnTwoSidesIsFound) {
    EXPECT_EQ(rowFaults(kAbove1, 0, kBelow2).size(), 1u);
}

TEST_F(CaptionRowTest, ARowCaptionedInTwoSizesIsFound) {
    EXPECT_EQ(rowFaults(kAbove1, kSmallCaptionSize, kAbove2).size(), 1u);
}

TEST_F(CaptionRowTest, ARowCaptionedOnOneSideInOneSizeIsLetPass) {
    EXPECT_TRUE(rowFaults(kAbove1, 0, kAbove2).empty());
}

// The pad filter frame's "Env Depth" where it once stood, under the
// cutoff knob's middle and left of its own knob, and above its own knob:
// what the check of captions nearer another control finds of it.
class NearerCaptionTest : public TextRoomCheckTest {
protected:
    static constexpr int kPadFilterFrame = 63;
    static constexpr int kEnvDepth = 50;
    static constexpr int kCutoff = 46;

    std::vector<std::string> envDepthFaults(const CRect& box) {
        makeOpen();
        CModulFrameVx* filter = editor->getSubFrame(kPadFilterFrame);
        if (!filter) return {"no filter frame"};
        filter->setCaptions({{box, "Env Depth", {kEnvDepth}, 0}}, kCaptionColour, kCaptionFont);
        std::vector<CaptionAt> captions;
        std::vector<ControlAt> controls;
        collectFrame(*filter, captions, controls);
        const std::vector<DrawnText> texts = drawnTexts(captions, controls);
        std::vector<CRect> inks, shown;
        for (const DrawnText& t : texts) inks.push_back(inkOf(t));
        // Every control shows over its whole rectangle.
        for (const ControlAt& c : controls) shown.push_back(c.control() ? c.rect : CRect{});
        return captionsNearerAnother(texts, inks, controls, shown);
    }
};

TEST_F(NearerCaptionTest, ACaptionUnderAnotherKnobsMiddleBesideItsOwnIsFound) {
    const std::vector<std::string> faults = envDepthFaults(CRect(57, 83, 108, 93));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults.front().find(std::to_string(kCutoff) + " of"), std::string::npos)
        << faults.front();
}

TEST_F(NearerCaptionTest, ACaptionOverItsOwnKnobIsLetPass) {
    EXPECT_TRUE(envDepthFaults(CRect(93, 59, 144, 69)).empty());
}

// The delay panel's captions where a case puts them, and the pad
// librarian's as laid out, whose form labels stand stacked, each level
// beside its own field: what the check of captions read as one name of two
// lines finds.
class CaptionColumnTest : public TextRoomCheckTest {
protected:
    static constexpr int kDelayFrame = 78;
    static constexpr int kPadLibrarianFrame = 67;
    static constexpr int kFilter = 1195;
    static constexpr int kFeedback = 1196;

    std::vector<std::string> columnFaults(int frameIndex, const std::vector<FrameCaption>& placed) {
        CModulFrameVx* frame = editor->getSubFrame(frameIndex);
        if (!frame) return {"no frame " + std::to_string(frameIndex)};
        if (!placed.empty()) frame->setCaptions(placed, kCaptionColour, kCaptionFont);
        std::vector<CaptionAt> captions;
        std::vector<ControlAt> controls;
        collectFrame(*frame, captions, controls);
        const std::vector<DrawnText> texts = drawnTexts(captions, controls);
        std::vector<CRect> inks;
        for (const DrawnText& t : texts) inks.push_back(inkOf(t));
        return captionsReadAsOneColumn(texts, inks, controls);
    }
};

TEST_F(CaptionColumnTest, ACaptionBesideItsKnobOverAnotherKnobsCaptionIsFound) {
    makeOpen();
    EXPECT_EQ(columnFaults(kDelayFrame, {{CRect(89, 8, 136, 18), "Feedback", {kFeedback}, 0},
                                         {CRect(102, 21, 129, 31), "Filter", {kFilter}, 0}})
                  .size(),
              1u);
}

TEST_F(CaptionColumnTest, CaptionsEachByItsOwnKnobAndAFormsLabelsAreLetPass) {
    makeOpen();
    EXPECT_TRUE(columnFaults(kDelayFrame, {{CRect(140, 28, 164, 38), "Fdbk", {kFeedback}, 0},
                                           {CRect(102, 21, 129, 31), "Filter", {kFilter}, 0}})
                    .empty());
    const std::vector<std::string> form = columnFaults(kPadLibrarianFrame, {});
    EXPECT_TRUE(form.empty()) << listed(form);
}

// The flanger panel's captions, "Feedback" in the smaller size or in the
// panel's: what the check of a panel in two sizes finds.
class PanelSizeTest : public TextRoomCheckTest {
protected:
    std::vector<std::string> sizeFaults(int32_t feedbackSize) {
        makeOpen();
        constexpr int kFlangerFrame = 90;
        CModulFrameVx* flanger = editor->getSubFrame(kFlangerFrame);
        if (!flanger) return {"no flanger frame"};
        flanger->setCaptions({{CRect(15, 8, 36, 18), "Wet", {2084}, 0},
                              {CRect(132, 28, 173, 36), "Feedback", {2088}, feedbackSize}},
                             kCaptionColour, kCaptionFont);
        std::vector<CaptionAt> captions;
        std::vector<ControlAt> controls;
        collectFrame(*flanger, captions, controls);
        return framesInTwoSizes(captions);
    }
};

TEST_F(PanelSizeTest, APanelCaptionedInTwoSizesIsFound) {
    EXPECT_EQ(sizeFaults(kSmallCaptionSize).size(), 1u);
}

TEST_F(PanelSizeTest, APanelCaptionedInOneSizeIsLetPass) {
    EXPECT_TRUE(sizeFaults(0).empty());
}

// The kit frame's list button's rim on a low panel's steep gradient, and
// with a line drawn right outside it: the rim check's reading of lines.
class RimLineTest : public TextRoomCheckTest {
protected:
    std::vector<std::string> listRimFaults(bool line) {
        makeOpen();
        CModulFrameVx* kit = editor->getSubFrame(kKitFrame);
        if (!kit) return {"no kit frame"};
        std::vector<CaptionAt> captions;
        std::vector<ControlAt> controls;
        collectFrame(*kit, captions, controls);
        std::vector<Rim> rims;
        for (const Rim& rim : rimsOf(controls))
            if (rim.control->tag() == kKitList) rims.push_back(rim);
        if (rims.size() != 1) return {"no rim of the list button"};
        // The kit frame's own gradient, a step every three rows, and the rim.
        PixelBuffer window(kit->getViewSize().width(), kit->getViewSize().height());
        for (int32_t y = 0; y < window.height(); ++y)
            for (int32_t x = 0; x < window.width(); ++x)
                window.set(
                    x, y,
                    CColor{uint8_t(42 - y / 3), uint8_t(45 - y / 3), uint8_t(50 - y / 3), 255}
                        .toPixel());
        const CRect box = rims.front().box;
        const uint32_t rimInk = CColor{241, 234, 220, 255}.toPixel();
        for (const CPoint& p : outline(box)) window.set(p.x, p.y, rimInk);
        if (line)
            for (int32_t x = box.left - 1; x <= box.right; ++x)
                window.set(x, box.bottom, CColor{12, 13, 15, 255}.toPixel());
        const std::vector<DrawnText> noTexts;
        const std::vector<CRect> noInks;
        const std::vector<ShownFrame> noFrames;
        return rimsAgainstLines(rims, {noTexts, noInks, noFrames, controls, window});
    }
};

TEST_F(RimLineTest, ALineRightOutsideARimIsFound) {
    EXPECT_EQ(listRimFaults(true).size(), 1u);
}

TEST_F(RimLineTest, APanelsGradientRoundARimIsNoLine) {
    EXPECT_TRUE(listRimFaults(false).empty());
}

}  // namespace
}  // namespace editor_test
