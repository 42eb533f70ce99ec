// The caption search on made-up frames: where a caption goes, how it makes
// way for obstacles, edges and other captions, and when it takes a shorter form.
#include "gui/editor/captions/caption_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gui/editor/captions/caption_text.h"

namespace vintrel::gui {
namespace {

// Every letter 5 pixels wide, boxes 8 high.
const CaptionFont kFont{[](std::string_view text) { return int32_t(text.size()) * 5; }, 8};

// Two boxes side by side keep the gap that tells two captions apart.
bool apartEnough(const CRect& a, const CRect& b) {
    CRect widened = a;
    widened.left -= kCaptionGap;
    widened.right += kCaptionGap;
    return !widened.rectOverlap(b);
}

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
        const CaptionArea area{{0, 0, 100, 100}, 2, c.obstacles, {}};
        const PlacedCaption placed = placeOne(area, {c.knob, {"Vol"}});
        EXPECT_EQ(placed.box, c.want) << c.what;
        EXPECT_EQ(placed.text, "Vol") << c.what;
    }
}

// A caption's ink keeps two clear pixels from its own control, every
// other obstacle and the frame's edge lines; where no place has them, it
// stands nearer rather than not at all.
TEST(CaptionLayoutTest, ACaptionsInkKeepsClearOfControlsAndEdgesWhereItCan) {
    // The ink fills the box but its padding pixel each side.
    CaptionFont inked = kFont;
    inked.ink = [](std::string_view text) { return CRect(1, 0, 1 + int32_t(text.size()) * 5, 8); };
    const CRect knob(40, 20, 60, 40);
    const CaptionArea roomy{{0, 0, 100, 100}, 2, {knob}, {knob}, 2};
    const PlacedCaption above = placeCaptions(roomy, std::vector<CaptionRequest>{{knob, {"Vol"}}},
                                              std::span<const CaptionFont>(&inked, 1))
                                    .front();
    EXPECT_EQ(above.box, CRect(42, 10, 59, 18));
    // Near the top edge: no clear place above, so beside it.
    const CRect high(40, 12, 60, 32);
    const CaptionArea edged{{0, 0, 100, 100}, 2, {high, {0, 32, 100, 100}}, {high}, 2};
    const PlacedCaption beside = placeCaptions(edged, std::vector<CaptionRequest>{{high, {"Vol"}}},
                                               std::span<const CaptionFont>(&inked, 1))
                                     .front();
    EXPECT_EQ(beside.box, CRect(61, 18, 78, 26));
    // Walled in: no clear place anywhere, so right above it.
    const CRect button(25, 20, 35, 30);
    const CaptionArea walled{
        {0, 0, 60, 40},
        2,
        {button, {0, 0, 60, 10}, {0, 30, 60, 40}, {0, 0, 20, 40}, {40, 0, 60, 40}},
        {button},
        2};
    const PlacedCaption squeezed =
        placeCaptions(walled, std::vector<CaptionRequest>{{button, {"Vol"}}},
                      std::span<const CaptionFont>(&inked, 1))
            .front();
    EXPECT_EQ(squeezed.box, CRect(22, 12, 39, 20));
}

TEST(CaptionLayoutTest, CrowdedControlTakesAShorterFormOrNone) {
    // A 30-pixel wide slot between two walls over a 10 x 10 button.
    const CaptionArea area{
        {0, 0, 60, 40}, 2, {{0, 0, 15, 40}, {45, 0, 60, 40}, {15, 30, 45, 40}}, {}};
    const CRect button(25, 20, 35, 30);
    const PlacedCaption shorter = placeOne(area, {button, {"Release", "Rele.", "Rel."}});
    EXPECT_EQ(shorter.text, "Rele.");
    EXPECT_FALSE(shorter.box.rectOverlap(button));
    const CaptionArea walled{
        {0, 0, 60, 40}, 2, {{0, 0, 60, 20}, {0, 30, 60, 40}, {0, 0, 25, 40}, {35, 0, 60, 40}}, {}};
    EXPECT_FALSE(placeOne(walled, {button, {"Rel"}}).placed());
}

TEST(CaptionLayoutTest, CaptionsKeepClearOfEachOtherAndTheEdges) {
    // A row of knobs 22 apart: each caption is wider than the gap between
    // knobs, so neighbours go above and below by turns or shorten.
    std::vector<CaptionRequest> requests;
    for (int i = 0; i < 8; ++i)
        requests.push_back({{4 + 22 * i, 20, 24 + 22 * i, 40}, {"Level", "Leve", "Lev"}});
    const CaptionArea area{{0, 0, 182, 60}, 2, {}, {}};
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

// A caption never stands nearer another control than its own: a button
// over another takes no caption wedged closer to the lower one.
TEST(CaptionLayoutTest, CaptionKeepsNearerItsOwnControlThanAnother) {
    const CRect upper(40, 20, 60, 30), lower(40, 39, 60, 49);
    // Free only from one pixel under the upper button down to the lower one.
    const std::vector<CRect> walls{upper,
                                   lower,
                                   {0, 30, 100, 31},
                                   {0, 0, 40, 100},
                                   {60, 0, 100, 100},
                                   {40, 0, 60, 20},
                                   {40, 49, 60, 100}};
    EXPECT_FALSE(placeOne({{0, 0, 100, 100}, 2, walls, {upper, lower}}, {upper, {"Up"}}).placed());
    EXPECT_TRUE(placeOne({{0, 0, 100, 100}, 2, walls, {}}, {upper, {"Up"}}).placed());
}

// Where no place is left in the caption font, a smaller size of it serves;
// a frame reads in one size, so the frame's other captions take it too,
// though they would fit larger.
TEST(CaptionLayoutTest, ASmallerSizeServesWhereTheCaptionFontHasNoRoomAndTheFrameTakesIt) {
    const CaptionFont small{[](std::string_view text) { return int32_t(text.size()) * 4; }, 6, 6};
    const CaptionFont fonts[] = {kFont, small};
    // Walls beside and under the button leave 7 pixels above it: room for 6,
    // not 8. A knob lower down has room all round.
    const CaptionArea area{
        {0, 0, 60, 100}, 2, {{0, 2, 20, 16}, {40, 2, 60, 16}, {0, 16, 60, 40}}, {}};
    const CaptionRequest pan{{20, 9, 40, 16}, {"Pan"}}, knob{{20, 60, 40, 80}, {"Vol"}};
    const PlacedCaption placed = placeCaptions(area, std::vector{pan}, fonts).front();
    ASSERT_TRUE(placed.placed());
    EXPECT_EQ(placed.fontSize, 6);
    EXPECT_EQ(placed.box.height(), 6);
    ASSERT_EQ(placeCaptions(area, std::vector{knob}, fonts).front().fontSize, kFont.size);
    for (const PlacedCaption& both : placeCaptions(area, std::vector{pan, knob}, fonts)) {
        ASSERT_TRUE(both.placed()) << both.text;
        EXPECT_EQ(both.fontSize, 6) << both.text;
    }
}

// Where one caption takes the only place of another, it moves aside.
TEST(CaptionLayoutTest, ACaptionMovesAsideForOneWithNoOtherPlace) {
    // A wide knob and a narrow one close under it: the narrow one's caption
    // fits only above it, where the wide one's would go first.
    const CRect wide(20, 30, 80, 40), narrow(45, 52, 55, 60);
    const CaptionArea area{{0, 0, 100, 100}, 2, {wide, narrow, {0, 60, 100, 100}}, {wide, narrow}};
    std::vector<CaptionRequest> requests{{wide, {"Wide"}}, {narrow, {"Narrow"}}};
    const std::vector<PlacedCaption> placed = placeCaptions(area, requests, kFont);
    ASSERT_TRUE(placed[0].placed());
    ASSERT_TRUE(placed[1].placed());
    EXPECT_TRUE(apartEnough(placed[0].box, placed[1].box));
    EXPECT_LE(placed[1].box.bottom, narrow.top);
}

// The order requests are served in is the requests' own, not the order they
// are listed in: two headings over a row's columns and a touch area beside
// them, all served first, get the same places in any order.
TEST(CaptionLayoutTest, PlacesDoNotDependOnTheOrderOfTheRequests) {
    const CaptionRequest left{{16, 30, 36, 40}, {"Bass"}, true, true};
    const CaptionRequest right{{41, 30, 61, 40}, {"Treb"}, true, true};
    const CaptionRequest touch{{2, 40, 8, 53}, {"Up"}, true};
    const CaptionArea area{
        {0, 0, 100, 80},
        2,
        {left.control, right.control, touch.control, {82, 49, 87, 66}, {59, 12, 66, 21}},
        {}};
    const CaptionRequest listed[] = {left, right, touch};
    std::vector<size_t> order{0, 1, 2};
    std::vector<CRect> firstBoxes;
    do {
        std::vector<CaptionRequest> requests;
        for (size_t i : order) requests.push_back(listed[i]);
        const std::vector<PlacedCaption> placed = placeCaptions(area, requests, kFont);
        std::vector<CRect> boxes(placed.size());
        for (size_t k = 0; k < order.size(); ++k) boxes[order[k]] = placed[k].box;
        if (firstBoxes.empty()) firstBoxes = boxes;
        EXPECT_EQ(boxes, firstBoxes) << order[0] << order[1] << order[2];
    } while (std::next_permutation(order.begin(), order.end()));
}

// Two captions on one line read as one text when one has several words and
// they stand no farther apart than its words; two one over the other read as
// one caption of two lines without a clear line between them, or in one
// column closer than a line of capitals, but two form labels each level
// beside its own field. A row of headings reads as columns.
TEST(CaptionLayoutTest, CaptionsThatWouldReadAsOneMeet) {
    struct Case {
        const char* what;
        PlacedCaption a, b;
        bool meet;
    };
    const CRect left(10, 20, 60, 30);
    const Case cases[] = {
        {"two phrases 6 apart on one line",
         {left, "Pitch Env Decay"},
         {{66, 20, 120, 30}, "Pitch Mod Amount"},
         true},
        {"a phrase and a word 6 apart",
         {left, "Pitch Env Amount"},
         {{66, 20, 90, 30}, "Decay"},
         true},
        {"two phrases 10 apart",
         {left, "Pitch Env Decay"},
         {{70, 20, 120, 30}, "Pitch Mod"},
         false},
        {"two words 4 apart, each over its control",
         {left, "Sustain", 0, false, {20, 32, 50, 60}},
         {{64, 20, 90, 30}, "Time", 0, false, {66, 32, 88, 60}},
         false},
        {"two words 3 apart, each over its control",
         {left, "Sustain", 0, false, {20, 32, 50, 60}},
         {{63, 20, 90, 30}, "Time", 0, false, {66, 32, 88, 60}},
         true},
        {"two words 7 apart, one over and one under its control",
         {left, "Group", 0, false, {20, 32, 50, 60}},
         {{67, 20, 90, 30}, "Sends", 0, false, {66, 0, 88, 18}},
         true},
        {"two words 4 apart, one beside its control",
         {left, "Prev", 0, false, {62, 32, 75, 48}},
         {{64, 20, 90, 30}, "Browser", 0, false, {75, 32, 88, 48}},
         true},
        {"two words 10 apart, one beside its control",
         {left, "Prev", 0, false, {62, 32, 75, 48}},
         {{70, 20, 96, 30}, "Browser", 0, false, {75, 32, 88, 48}},
         false},
        {"two headings 4 apart",
         {left, "Lo Mid", 0, true},
         {{64, 20, 100, 30}, "Hi Mid", 0, true},
         false},
        {"one over the other, 2 between", {left, "Sends"}, {{20, 32, 50, 40}, "Tune"}, true},
        {"one column, 4 between", {left, "Sends"}, {{20, 34, 50, 42}, "Tune"}, true},
        {"one column, 5 between", {left, "Sends"}, {{20, 35, 50, 43}, "Tune"}, false},
        {"off each other's middles, 3 between", {left, "Sends"}, {{50, 33, 90, 41}, "Tune"}, false},
        {"beside its knob over another's caption over its own, 3 between",
         {{89, 8, 136, 18}, "Feedback", 0, false, {138, 0, 166, 26}},
         {{102, 21, 129, 31}, "Filter", 0, false, {101, 31, 129, 57}},
         true},
        {"two form labels, each level beside its own field, 3 between",
         {left, "Name", 0, false, {62, 18, 120, 32}},
         {{10, 33, 60, 43}, "Type", 0, false, {62, 32, 120, 46}},
         false},
        {"a heading over a caption of one of its controls, 4 between",
         {left, "Pitch Mod", 0, true, {20, 32, 90, 80}},
         {{20, 34, 50, 42}, "Wave", 0, false, {20, 43, 50, 60}},
         false},
        {"a line lower, 4 aside", {left, "Sends"}, {{64, 31, 90, 39}, "Tune"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(captionsMeet(c.a, c.b), c.meet) << c.what;
        EXPECT_EQ(captionsMeet(c.b, c.a), c.meet) << c.what;
    }
}

// A slider's handle may stand anywhere along it: its caption stands over
// its middle, where a field of the same shape has its caption before it.
TEST(CaptionLayoutTest, ASliderIsCaptionedOverItsMiddleAFieldBeforeIt) {
    const CRect row(60, 40, 160, 50);
    const CaptionArea area{{0, 0, 200, 100}, 2, {row}, {row}};
    CaptionRequest slider{row, {"Curve"}};
    slider.slider = true;
    EXPECT_EQ(placeOne(area, slider).box, CRect(97, 32, 124, 40));
    EXPECT_EQ(placeOne(area, {row, {"Curve"}}).box, CRect(33, 41, 60, 49));
}

// A caption kept to one side of its controls stands there, where it would
// read best elsewhere: a field's before it, a table column's heading over
// it, a column of steps' caption under it.
TEST(CaptionLayoutTest, ACaptionKeptToOneSideStandsThere) {
    const CRect column(60, 40, 160, 50);
    const CaptionArea area{{0, 0, 200, 100}, 2, {column}, {column}};
    CaptionRequest request{column, {"Curve"}};
    EXPECT_EQ(placeOne(area, request).box, CRect(33, 41, 60, 49));
    request.kept = KeptSide::kOver;
    EXPECT_EQ(placeOne(area, request).box.bottom, column.top);
    request.kept = KeptSide::kUnder;
    EXPECT_EQ(placeOne(area, request).box.top, column.bottom);
}

// A caption the search left in a shorter form takes its full form where
// another caption can move aside in its own words.
TEST(CaptionLayoutTest, AShortenedCaptionTakesItsFullFormWhereAnotherMovesAside) {
    // Two knobs side by side under a wall: both captions fit only below
    // them, but the right knob's, served first, may also stand beside it.
    const CRect leftKnob(20, 20, 40, 40), rightKnob(44, 20, 64, 40);
    const CaptionArea area{{0, 0, 120, 60},
                           2,
                           {leftKnob, rightKnob, {0, 0, 120, 20}, {0, 0, 10, 60}},
                           {leftKnob, rightKnob}};
    const std::vector<CaptionRequest> requests{{leftKnob, {"Long Name", "Nm"}},
                                               {rightKnob, {"Right"}, true}};
    const std::vector<PlacedCaption> placed = placeCaptions(area, requests, kFont);
    ASSERT_TRUE(placed[0].placed());
    ASSERT_TRUE(placed[1].placed());
    EXPECT_EQ(placed[0].text, "Long Name");
    EXPECT_EQ(placed[1].text, "Right");
    EXPECT_FALSE(captionsMeet(placed[0], placed[1]));
}

// Three knobs of one kind side by side, too close for their full captions
// on one line: the search alone puts them on alternating sides; as a row
// they stand on one side in one size, each leaving out as few words as the
// row's room allows.
TEST(CaptionLayoutTest, ARowOfLikeControlsHasItsCaptionsOnOneSide) {
    const CRect knobs[] = {{40, 40, 60, 60}, {70, 40, 90, 60}, {100, 40, 120, 60}};
    const std::vector<std::string> texts[] = {
        {"Pitch Depth", "Depth"}, {"Pitch Decay", "Decay"}, {"Pitch Shape", "Shape"}};
    const CaptionArea area{{0, 0, 200, 100}, 2, {}, {knobs[0], knobs[1], knobs[2]}};
    std::vector<CaptionRequest> requests;
    for (size_t k = 0; k < 3; ++k)
        requests.push_back({.control = knobs[k], .texts = texts[k], .row = 0});
    const std::vector<PlacedCaption> placed = placeCaptions(area, requests, kFont);
    auto above = [](const PlacedCaption& c) { return c.box.bottom <= c.control.top; };
    for (const PlacedCaption& c : placed) {
        ASSERT_TRUE(c.placed());
        EXPECT_EQ(above(c), above(placed[0])) << c.text;
        EXPECT_TRUE(above(c) || c.box.top >= c.control.bottom) << c.text;
    }
    for (size_t k = 0; k + 1 < placed.size(); ++k)
        EXPECT_FALSE(captionsMeet(placed[k], placed[k + 1])) << placed[k].text;
}

// A column of stacked fields with no room between them, nor before them:
// their captions all stand after them, on one side.
TEST(CaptionLayoutTest, AStackedRowTakesOneSideBesideItWhereAboveAndBelowHaveNone) {
    const CRect fields[] = {{20, 40, 50, 50}, {20, 52, 50, 62}, {20, 64, 50, 74}};
    const CaptionArea area{
        {0, 0, 200, 100}, 2, {fields[0], fields[1], fields[2]}, {fields[0], fields[1], fields[2]}};
    std::vector<CaptionRequest> requests;
    for (const CRect& field : fields)
        requests.push_back({.control = field, .texts = {"Ch 1"}, .row = 0});
    for (const PlacedCaption& c : placeCaptions(area, requests, kFont)) {
        ASSERT_TRUE(c.placed());
        EXPECT_GE(c.box.left, c.control.right) << c.box.top;
    }
}

// A block of knobs whose middle one finds room above for its short form
// only: each alone takes its cheapest place, the middle one's full form
// below and the others above; as a block they read one way, all on one
// side.
TEST(CaptionLayoutTest, ABlocksCaptionsStandOnOneSide) {
    const CRect knobs[] = {{20, 40, 40, 60}, {60, 40, 80, 60}, {100, 40, 120, 60}};
    const std::vector<std::string> texts[] = {{"Aa"}, {"Long Name", "Ln"}, {"Cc"}};
    const CaptionArea area{
        {0, 0, 200, 100}, 2, {{45, 25, 57, 40}, {83, 25, 95, 40}}, {knobs[0], knobs[1], knobs[2]}};
    auto above = [](const PlacedCaption& c) { return c.box.bottom <= c.control.top; };
    for (const int32_t block : {-1, 0}) {
        std::vector<CaptionRequest> requests;
        for (size_t k = 0; k < 3; ++k)
            requests.push_back({.control = knobs[k], .texts = texts[k], .block = block});
        const std::vector<PlacedCaption> placed = placeCaptions(area, requests, kFont);
        for (const PlacedCaption& c : placed) ASSERT_TRUE(c.placed()) << block;
        EXPECT_EQ(placed[1].text, "Long Name") << block;
        EXPECT_FALSE(above(placed[1])) << block;
        EXPECT_EQ(above(placed[0]), block < 0) << block;
        EXPECT_EQ(above(placed[2]), block < 0) << block;
    }
}

// A caption whose short form keeps its ink's clear pixels does not take
// back its full form where the full form's ink would meet a line: "Dec"
// clear of the frame's edge and the knob beats "Decay" touching them.
TEST(CaptionLayoutTest, AFullFormIsNotRegainedAtTheCostOfTheClearPixels) {
    CaptionFont inked = kFont;
    // A descender's ink reaches the box's bottom row; "Dec" keeps off it.
    inked.ink = [](std::string_view text) {
        const int32_t width = int32_t(text.size()) * 5;
        return text.find('y') != std::string_view::npos ? CRect(1, 0, 1 + width, 8)
                                                        : CRect(1, 2, 1 + width, 8);
    };
    const CRect knob(30, 13, 70, 33);
    const CaptionArea area{{0, 0, 100, 100},
                           2,
                           {knob, {0, 33, 100, 100}, {0, 0, 30, 33}, {70, 0, 100, 33}},
                           {knob},
                           2};
    const PlacedCaption placed =
        placeCaptions(area, std::vector<CaptionRequest>{{knob, {"Decay", "Dec"}}},
                      std::span<const CaptionFont>(&inked, 1))
            .front();
    EXPECT_EQ(placed.text, "Dec");
    EXPECT_LE(placed.box.bottom, knob.top);
}

TEST(CaptionTextTest, NumbersAndSharedLeadingWordsGoAndWordsReadInFull) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::vector<std::string>> want;
    };
    const Case cases[] = {
        {{"Ins Delay Wet", "Ins Delay Time"}, {{"Wet"}, {"Time"}}},
        {{"Delay 1/2/0 Feedb", "Delay 1/2/0 Sync"}, {{"Feedback", "Fdbk"}, {"Sync"}}},
        {{"Gen 0 Type"}, {{"Gen Type", "Type"}}},
        {{"Main Vol."}, {{"Main Vol.", "Vol."}}},
        {{"Env Amp Release", "Env Pit Depth"},
         {{"Amp Release", "Amp Rel", "Release", "Rel"}, {"Pitch Depth", "Depth"}}},
        {{"Kick BaseFreq", "Kick P-EnvDpt"}, {{"Base Freq", "Freq"}, {"Pitch Depth", "Depth"}}},
        {{"Env Pit Pitch 1", "Env Pit Time 2"}, {{"Pitch 1", "P1"}, {"Time 2", "T2"}}},
        {{"Send-EQ 2 Lo Sh Freq"}, {{"Low Freq", "Freq"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(captionTexts(c.names), c.want) << c.names.front();
}

}  // namespace
}  // namespace vintrel::gui
