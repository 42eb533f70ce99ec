// The caption search on made-up frames: where a caption goes, how it makes
// way for obstacles, edges and other captions, and when it takes a shorter form.
#include "gui/editor/captions/caption_layout.h"

#include <gtest/gtest.h>

#include "gui/editor/captions/caption_text.h"

namespace vintrel::gui {
namespace {

// Every letter 5 pixels wide, boxes 8 high.
const CaptionFont kFont{[](std::string_view text) { return int32_t(text.size()) * 5; }, 8};

PlacedCaption placeOne(const CaptionArea& area, CaptionRequest request) {
    const std::vector<CaptionRequest> requests{std::move(request)};
    return placeCaptions(area, requests, kFont).front();
}

TEST(CaptionLayoutTest, PlacesByCheapestFreePlace) {
    // A 20 x 20 knob at (40, 40) in a 100 x 100 frame; captions "Vol" are
    // 17 x 8 boxes (15 pixels of text and a pixel each side).
    const CRect knob(40, 40, 60, 60);
    struct Case {
        const char* what;
        std::vector<CRect> obstacles;
        CRect knob;
        CRect want;
    };
    const Case cases[] = {
        {"room everywhere: centred right above", {}, knob, {42, 32, 59, 40}},
        {"something above: right below", {{30, 20, 70, 40}}, knob, {42, 60, 59, 68}},
        {"above and below taken: beside, right",
         {{30, 20, 70, 40}, {30, 60, 70, 80}},
         knob,
         {60, 46, 77, 54}},
        {"at the top edge: below", {}, {40, 3, 60, 23}, {42, 23, 59, 31}},
        {"at the bottom edge, a neighbour over its left half: shifted along",
         {{30, 57, 50, 77}},
         {40, 77, 60, 97},
         {50, 69, 67, 77}},
    };
    for (const Case& c : cases) {
        const CaptionArea area{{0, 0, 100, 100}, 2, c.obstacles};
        const PlacedCaption placed = placeOne(area, {c.knob, {"Vol"}});
        EXPECT_EQ(placed.box, c.want) << c.what;
        EXPECT_EQ(placed.text, "Vol") << c.what;
    }
}

TEST(CaptionLayoutTest, CrowdedControlTakesAShorterFormOrNone) {
    // A 30-pixel wide slot between two walls over a 10 x 10 button.
    const CaptionArea area{{0, 0, 60, 40}, 2, {{0, 0, 15, 40}, {45, 0, 60, 40}, {15, 30, 45, 40}}};
    const CRect button(25, 20, 35, 30);
    const PlacedCaption shorter = placeOne(area, {button, {"Release", "Rele.", "Rel."}});
    EXPECT_EQ(shorter.text, "Rele.");
    EXPECT_FALSE(shorter.box.rectOverlap(button));
    const CaptionArea walled{
        {0, 0, 60, 40}, 2, {{0, 0, 60, 20}, {0, 30, 60, 40}, {0, 0, 25, 40}, {35, 0, 60, 40}}};
    EXPECT_FALSE(placeOne(walled, {button, {"Rel"}}).placed());
}

TEST(CaptionLayoutTest, CaptionsKeepClearOfEachOtherAndTheEdges) {
    // A row of knobs 22 apart: each caption is wider than the gap between
    // knobs, so neighbours go above and below by turns or shorten.
    std::vector<CaptionRequest> requests;
    for (int i = 0; i < 8; ++i)
        requests.push_back({{4 + 22 * i, 20, 24 + 22 * i, 40}, {"Level", "Leve", "Lev"}});
    const CaptionArea area{{0, 0, 182, 60}, 2, {}};
    const std::vector<PlacedCaption> placed = placeCaptions(area, requests, kFont);
    for (size_t i = 0; i < placed.size(); ++i) {
        ASSERT_TRUE(placed[i].placed()) << i;
        const CRect& box = placed[i].box;
        EXPECT_GE(box.left, 2);
        EXPECT_GE(box.top, 2);
        EXPECT_LE(box.right, 180);
        EXPECT_LE(box.bottom, 58);
        for (size_t j = 0; j < placed.size(); ++j) {
            EXPECT_FALSE(box.rectOverlap(requests[j].control)) << i << " on knob " << j;
            if (j != i) {
                EXPECT_FALSE(box.rectOverlap(placed[j].box)) << i << " on " << j;
            }
        }
    }
}

TEST(CaptionTextTest, NumbersAndSharedLeadingWordsGo) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::vector<std::string>> want;
    };
    const Case cases[] = {
        {{"Ins Delay Wet", "Ins Delay Time"}, {{"Wet"}, {"Time", "Tim."}}},
        {{"Delay 1/2/0 Feedb", "Delay 1/2/0 Sync"}, {{"Feedb", "Feed.", "Fee."}, {"Sync", "Syn."}}},
        {{"Gen 0 Type"}, {{"Gen Type", "Type", "Typ."}}},
        {{"Main Vol."}, {{"Main Vol.", "Vol."}}},
        {{"Env Amp Release", "Env Pitch Depth"},
         {{"Amp Release", "Release", "Relea.", "Rele.", "Rel."},
          {"Pitch Depth", "Depth", "Dept.", "Dep."}}},
        {{"Send-EQ 2 Lo Sh Freq"},
         {{"Send-EQ Lo Sh Freq", "Lo Sh Freq", "Sh Freq", "Freq", "Fre."}}},
    };
    for (const Case& c : cases) EXPECT_EQ(captionTexts(c.names), c.want) << c.names.front();
}

}  // namespace
}  // namespace vintrel::gui
