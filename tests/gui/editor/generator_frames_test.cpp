// The generator frames: the synthesised kinds' knob panels, the sampler's
// layer table on the zone page and the sample display with the strip that
// edits the zone it shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "gui/editor/control_dump.h"
#include "gui/editor/editor_fixture.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "gui/widgets/continuous/c_plus_minus_display.h"
#include "gui/widgets/continuous/c_scrollbar_vx.h"
#include "gui/widgets/displays/c_label_vx.h"
#include "gui/widgets/displays/c_var_display.h"
#include "gui/widgets/displays/sample_drop_area.h"
#include "gui/widgets/menus/c_menu_with_sub.h"
#include "gui/widgets/waveforms/c_sample_display_kq.h"
#include "platform/gui/c_draw_context.h"
#include "sound/sources/samples/wave_sample.h"
#include "tests/platform/gui/pixel_word.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

// Sub-frame numbers, passed as the frame argument of controlIn and of the layout rows.
constexpr int kLayerTable = 53, kSampleDisplayFrame = 54, kFirstSnare = 42, kPlop = 50,
              kDrumSynth = 51, kFirstKick = 40;
// The zone page parameter is also the radio at 5034 in the layer table rows below.
constexpr int kZonePage = 5034;
constexpr int kSampleDisplay = 5229;
// The opcode that the row display buttons send; pressing 5393 + 4 is expected to record it with
// the row in b.
constexpr int kShowRowZone = 52;
// Zone z's parameter p lives at kFirstZoneParameter + kZoneBlock × z + p, so zone 20's kReverse is
// 9 + 400 + 10 = 419.
constexpr int kZoneBlock = 20;
constexpr int kFirstZoneParameter = 9;
constexpr int kReverse = 10;

// The opcode and two arguments of one recorded command. The defaulted == lets EXPECT_EQ compare
// whole commands.
struct Command {
    int code, a, b;
    bool operator==(const Command&) const = default;
};

// The instrument with the editor's commands recorded; the display button's
// command does what the instrument's command handler does with it: the
// row's zone becomes the shown one, and the display opens when it holds a
// sample.
class CommandVintrel : public graph_test::TestVintrel {
public:
    using TestVintrel::TestVintrel;
    // Every opcode is recorded first, and only kShowRowZone is kept from the base handler. Six
    // rows per zone page make row b show zone b + 6 × page, so page 3, row 2 gives 20.
    // stepDisplayedZone then runs with a step of 0 on the current part. The last test expects this
    // to leave kSampleDisplay at 1 only for a zone that holds data.
    bool handleOpcode(int code, int a, int b, void* data) override {
        commands.push_back({code, a, b});
        if (code != kShowRowZone) return TestVintrel::handleOpcode(code, a, b, data);
        const int sound = getCurrentPart();
        plainState().displayedZone = b + 6 * getIntParameter(kZonePage);
        stepDisplayedZone(sound, 0);
        return true;
    }
    std::vector<Command> commands;
};

class GeneratorFramesTest : public EditorFixture {
protected:
    // Builds the instrument in place of make(). It keeps a typed pointer to the recorder before
    // ownership moves into the fixture's base-typed member, then opens the instrument and the
    // window in the same order makeOpen uses.
    void SetUp() override {
        EditorFixture::SetUp();
        auto owned = vst2::makeOwnedEffect<CommandVintrel>(8, 8);
        recorder = owned.get();
        instrument = std::move(owned);
        editor = vintrel::gui::installVintrelEditor(*instrument);
        instrument->open();
        ASSERT_TRUE(editor->open(nullptr));
    }
    // The click lands on the centre of the control's view rect, with no draw context. For example,
    // 29, 17 with size 13 by 16 gives the point 35, 25.
    void press(int frame, int tag) {
        CControl* c = controlIn(*editor, frame, tag);
        ASSERT_NE(c, nullptr) << tag;
        const CRect r = c->getViewSize();
        CPoint where{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        c->mouse(nullptr, where, kLButton);
    }
    // Gives part 0's zone 1000 frames of one channel so that it holds data; the returned pointers
    // are not used.
    void loadZone(int zone) {
        float* left = nullptr;
        float* right = nullptr;
        ASSERT_TRUE(
            instrument->samplePool().getZone(0, zone)->allocateData(1000, 1, &left, &right));
    }
    CommandVintrel* recorder = nullptr;
};

// Each row adds the bitmap the control must use, with kAnyBitmap where it is not checked. Layer
// table rows step 14 ids and 16 pixels: 5100 + 70 is row 5, at y 17 + 80 = 97. The per-row menus
// and display buttons step one id per row, from 5393 to 5398.
TEST_F(GeneratorFramesTest, ControlsSitWhereTheSkinLabelsThem) {
    const std::type_index knob = typeid(CMIKnob), touch = typeid(CTouchAreaVx),
                          value = typeid(CVarDisplay), menu = typeid(CMenuWithSub),
                          name = typeid(SampleDropArea), button = typeid(COnOffButtonVx),
                          radio = typeid(CRadioButtonVx);
    const LayoutRow rows[] = {
        {kFirstKick, 774, knob, 105, 61, 28, 28, kAnyBitmap},
        {kFirstKick, 783, knob, 339, 163, 28, 28, kAnyBitmap},
        {kFirstSnare, 794, knob, 196, 112, 28, 28, kAnyBitmap},
        {kPlop, 851, knob, 221, 163, 28, 28, kAnyBitmap},
        {kDrumSynth, 861, knob, 42, 43, 38, 28, kAnyBitmap},
        {kDrumSynth, 862, knob, 106, 42, 30, 30, kAnyBitmap},
        {kDrumSynth, 875, knob, 132, 184, 30, 30, kAnyBitmap},
        {kDrumSynth, 877, radio, 133, 161, 80, 14, kAnyBitmap},
        {kLayerTable, 5095, menu, 245, 2, 40, 15, kAnyBitmap},
        {kLayerTable, 5034, radio, 15, 25, 11, 70, kAnyBitmap},
        {kLayerTable, 5098, touch, 29, 17, 13, 16, kAnyBitmap},
        {kLayerTable, 5097, touch, 42, 17, 13, 16, kAnyBitmap},
        {kLayerTable, 5099, touch, 55, 17, 13, 16, kAnyBitmap},
        {kLayerTable, 5100 + 70, touch, 223, 97, 13, 16, kAnyBitmap},
        {kLayerTable, 5096 + 28, name, 68, 51, 155, 13, kAnyBitmap},
        {kLayerTable, 5101, value, 245, 19, 18, 12, kAnyBitmap},
        {kLayerTable, 5102 + 14, value, 267, 35, 18, 12, kAnyBitmap},
        {kLayerTable, 5103, value, 295, 19, 29, 12, kAnyBitmap},
        {kLayerTable, 5107 + 70, value, 332, 99, 18, 12, kAnyBitmap},
        {kLayerTable, 5108, button, 356, 18, 15, 11, 37},
        {kLayerTable, 5568, menu, 376, 17, 12, 12, kAnyBitmap},
        {kLayerTable, 5573, menu, 376, 97, 12, 12, kAnyBitmap},
        {kLayerTable, 5393, touch, 396, 17, 12, 12, kAnyBitmap},
        {kLayerTable, 5398, touch, 396, 97, 12, 12, kAnyBitmap},
        {kSampleDisplayFrame, 5239, typeid(CSampleDisplayKQ_c), 30, 32, 362, 71, kAnyBitmap},
        {kSampleDisplayFrame, 5258, typeid(CPlusMinusDisplay), 343, 104, 49, 12, kAnyBitmap},
        {kSampleDisplayFrame, 5259, typeid(CScrollbarVx), 31, 106, 310, 9, kAnyBitmap},
        {kSampleDisplayFrame, 5180, name, 68, 19, 155, 13, kAnyBitmap},
        {kSampleDisplayFrame, 5182, touch, 29, 17, 13, 16, kAnyBitmap},
        {kSampleDisplayFrame, 5184, touch, 223, 17, 13, 16, kAnyBitmap},
        {kSampleDisplayFrame, 5188, value, 243, 18, 50, 14, kAnyBitmap},
        {kSampleDisplayFrame, 5189, value, 298, 18, 50, 14, kAnyBitmap},
        {kSampleDisplayFrame, 5193, button, 378, 19, 14, 11, 38},
        {kSampleDisplayFrame, 5401, touch, 396, 17, 12, 12, kAnyBitmap},
        {kSampleDisplayFrame, 5090, touch, 12, 33, 13, 13, kAnyBitmap},
        {kSampleDisplayFrame, 5093, touch, 12, 90, 13, 13, kAnyBitmap},
    };
    for (const LayoutRow& row : rows) expectLayout(*editor, row);
}

TEST_F(GeneratorFramesTest, OnlyTheFirstSnaresOscillatorVolumeTurnsTheOtherWay) {
    // Walks ids 774 to 876, from the first kick's panel to the drum synth's. 854 has no control
    // and is skipped before the null check; of the rest, only 794 on the first snare's frame may
    // be inverted.
    for (int id = 774; id <= 876; ++id) {
        auto* knob = dynamic_cast<CControlVx*>(editor->controlSlot(id).control);
        if (id == 854) continue;
        ASSERT_NE(knob, nullptr) << id;
        EXPECT_EQ(knob->isInverted(), id == 794) << id;
    }
}

TEST_F(GeneratorFramesTest, TheDrumSynthWaveKnobHasThreePositionsOverAQuarterOfTheTravel) {
    auto* wave = dynamic_cast<CMIKnob*>(controlIn(*editor, kDrumSynth, 861));
    auto* other = dynamic_cast<CMIKnob*>(controlIn(*editor, kDrumSynth, 862));
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(other, nullptr);
    // The wave knob's three steps take a quarter of the neighbouring knob's drag travel. Values 0,
    // 0.5 and 1 must show picture frames 0, 1 and 2.
    EXPECT_FLOAT_EQ(wave->getDragTravel(), other->getDragTravel() / 4);
    const std::pair<float, int> positions[] = {{0.0f, 0}, {0.5f, 1}, {1.0f, 2}};
    for (auto [v, frame] : positions) {
        wave->setValue(v);
        EXPECT_EQ(wave->currentFrame(), frame) << v;
    }
}

// The knob says which wave it chooses, as the host reads the parameter's items.
TEST_F(GeneratorFramesTest, TheDrumSynthWaveKnobShowsTheWaveOfEachPosition) {
    constexpr int kWave = 861;
    auto* wave = dynamic_cast<CMIKnob*>(controlIn(*editor, kDrumSynth, kWave));
    ASSERT_NE(wave, nullptr);
    // The low 16 bits of the decimals give the fixed width of each item in the packed item text.
    // Item k therefore starts at k × width, and its padding is trimmed on both sides.
    const int width = editor->instrument()->getParameterDecimals(kWave) & 0xFFFF;
    const int items = editor->instrument()->getParameterMax(kWave) -
                      editor->instrument()->getParameterMin(kWave) + 1;
    ASSERT_EQ(items, 3);
    const CRect r = wave->getViewSize();
    for (int k = 0; k < items; ++k) {
        std::string name(editor->instrument()->getParameterItemText(kWave) + k * width,
                         size_t(width));
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        // k / (items - 1) gives 0, 0.5 and 1, the knob's three positions.
        wave->setValue(float(k) / float(items - 1));
        // A buffer reaching the knob's right and bottom edges lets the knob draw at its own
        // coordinates; only its rect is searched for the word.
        PixelBuffer pixels(r.right, r.bottom);
        CDrawContext context(pixels);
        wave->draw(&context);
        EXPECT_TRUE(gui_test::showsPixelWord(pixels, r, name)) << name;
    }
}

// Id 854 has an edit binding of its own, although no view is bound to it.
TEST_F(GeneratorFramesTest, ThePlopSoundIsBoundWithoutAControl) {
    EXPECT_EQ(viewOfBinding(*editor, 854), nullptr);
    EXPECT_EQ(editor->edit(854).index(), 854);
}

// On zone page 3, row 2's reverse button (14 ids per row, so 5108 + 28) writes zone 3 × 6 + 2 =
// 20, while zone 17's reverse stays 0.
TEST_F(GeneratorFramesTest, ZonePageThreeMakesRowTwoEditZoneTwenty) {
    editor->instrument()->setIntParameter(kZonePage, 3);
    CControl* reverse = controlIn(*editor, kLayerTable, 5108 + 28);
    ASSERT_NE(reverse, nullptr);
    editor->instrument()->setParameterAutomated(reverse->getTag(), 1.0f);
    const int zone20 = kFirstZoneParameter + kZoneBlock * 20 + kReverse;
    EXPECT_EQ(instrument->samplePool().getValue(0, zone20), 1);
    EXPECT_EQ(instrument->samplePool().getValue(0, zone20 - 3 * kZoneBlock), 0);
}

// Each case gives the control pressed and the first command it must send. Row buttons put their
// row in b, so 5099 + 28 is row 2 and 5100 + 70 is row 5, while the strip's buttons on the sample
// display send 6.
TEST_F(GeneratorFramesTest, RowButtonsNameTheirRowAndTheStripsTheShownZone) {
    struct Case {
        int frame, tag;
        Command sent;
    };
    const Case cases[] = {
        {kLayerTable, 5098, {3, -1, 0}},          {kLayerTable, 5099 + 28, {2, -1, 2}},
        {kLayerTable, 5100 + 70, {4, -1, 5}},     {kLayerTable, 5097 + 42, {7, 0, 3}},
        {kLayerTable, 5393 + 4, {52, -1, 4}},     {kSampleDisplayFrame, 5182, {3, -1, 6}},
        {kSampleDisplayFrame, 5181, {7, 0, 6}},   {kSampleDisplayFrame, 5183, {2, -1, 6}},
        {kSampleDisplayFrame, 5184, {4, -1, 6}},  {kSampleDisplayFrame, 5401, {55, -1, 0}},
        {kSampleDisplayFrame, 5090, {56, -1, 0}}, {kSampleDisplayFrame, 5091, {53, -1, 0}},
        {kSampleDisplayFrame, 5092, {54, -1, 0}}, {kSampleDisplayFrame, 5093, {57, -1, 0}},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that front() is the command this press caused, not one left
        // over from an earlier press.
        recorder->commands.clear();
        press(c.frame, c.tag);
        ASSERT_FALSE(recorder->commands.empty()) << c.tag;
        EXPECT_EQ(recorder->commands.front(), c.sent) << c.tag;
    }
}

// Zone page 3 maps rows 2 and 3 to zones 20 and 21, and only zone 20 is given data.
TEST_F(GeneratorFramesTest, TheDisplayButtonShowsALoadedRowsZoneAndKeepsTheTableForAnEmptyOne) {
    editor->instrument()->setIntParameter(kZonePage, 3);
    loadZone(20);
    press(kLayerTable, 5393 + 3);  // zone 21, empty
    EXPECT_EQ(editor->instrument()->getIntParameter(kSampleDisplay), 0);
    press(kLayerTable, 5393 + 2);  // zone 20
    EXPECT_EQ(editor->instrument()->getIntParameter(kSampleDisplay), 1);
    EXPECT_EQ(instrument->plainState().displayedZone, 20);
    EXPECT_EQ(instrument->plainState().displayedZoneSample,
              instrument->samplePool().getZone(0, 20));
    // Applying only the kSampleDisplay rule is enough to put the sample display frame under frame
    // 39.
    editor->applyFrameSwitches(kSampleDisplay);
    EXPECT_TRUE(editor->getSubFrame(39)->isChild(editor->getSubFrame(kSampleDisplayFrame)));
}

}  // namespace
}  // namespace editor_test
