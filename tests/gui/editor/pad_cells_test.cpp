// What a musician reads on the pad cells, the kit frame and the pad edit
// row: the selected cell's texts stand out from its lit frame, the cells'
// value field shows each pad's level also after a restored project and a
// reopened window, a press on the sound type opens the menu of the sound
// types inside the window; the route words name the send knobs over them,
// each group caption keeps clear of its cell's frame, the groove's name
// shows its box while empty, and one caption names each row of the kit
// frame's browse buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "gui/editor/editor_fixture.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_option_menu.h"
#include "platform/gui/c_param_display.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/menu_popup_painter.h"
#include "platform/gui/scripted_input.h"
#include "tests/platform/gui/window_png.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

constexpr int kPad = 5;
// The cells' value fields.
constexpr int kFirstPadValue = param_id::kFirstPadName;
constexpr int kSoundType = param_id::kGeneratorType;
// The pad bank frames, the kit frame, and a cell's sends: knob 1, knob 2,
// route 1, route 2 from the pan's place in its strip.
constexpr int kFirstBank = 21;
constexpr int kKitFrame = 52;
constexpr int kPadsPerBank = 16;
constexpr int kFirstSend = 8;
constexpr int kFirstRoute = 10;
constexpr int kLastRoute = 11;

// The contrast of two colours as screen-reading guidelines measure it: 1
// for equal ones, 21 for black on white.
double luminance(CColor c) {
    const auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}
double contrast(CColor a, CColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Records the menu a press opens and where.
class RecordingChooser : public MenuChooser {
public:
    bool choose(COptionMenu& menu, CPoint where, COptionMenu*&, int32_t&) override {
        opened = &menu;
        at = where;
        return false;
    }
    COptionMenu* opened = nullptr;
    CPoint at;
};

class PadCellsTest : public EditorFixture {
protected:
    CFrame* window() { return editor->getFrame(); }
    CView* view(int binding) {
        const ControlSlot& slot = editor->controlSlot(binding);
        return slot.valueControl ? slot.valueControl : slot.control;
    }
    CRect inWindow(const CView& v) {
        const CRect size = v.getViewSize();
        const CPoint corner = v.localToFrame({size.left, size.top});
        return {corner.x, corner.y, corner.x + size.width(), corner.y + size.height()};
    }
    std::string fieldText(int binding) {
        auto* field = dynamic_cast<CTextEdit*>(view(binding));
        return field ? field->getText() : "(no field)";
    }
    std::string levelText(int pad) {
        char value[64] = {};
        char unit[64] = {};
        VintrelGloIns_c& sounds = editor->vintrel()->soundSettings();
        sounds.getDisplayText(pad, VintrelGloIns_c::kMainVolume, value, 23);
        sounds.getUnit(pad, VintrelGloIns_c::kMainVolume, unit);
        return std::string(value) + " " + unit;
    }
};

// The colour that fills most of a rectangle of the window.
CColor mostOf(const PixelBuffer& image, const CRect& r) {
    std::map<uint32_t, int> counts;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) ++counts[image.at(x, y)];
    uint32_t most = 0;
    int best = -1;
    for (auto [pixel, count] : counts)
        if (count > best) most = pixel, best = count;
    return CColor::fromPixel(most);
}

TEST_F(PadCellsTest, TheSelectedPadsTextsReadOnItsLitCell) {
    makeOpen();
    editor->vintrel()->setCurrentPart(kPad);
    editor->requestFullRefresh();
    editor->idle();
    ASSERT_GT(editor->controlSlot(param_id::kFirstPadEdited + kPad).control->getCurrentValue(),
              0.5f);
    const PixelBuffer image = gui_test::windowAsPng(*window(), "selected_pad_cell");
    // The pad's name, its value field and its trigger key.
    for (int binding : {param_id::kFirstPadProgramName + kPad, kFirstPadValue + kPad,
                        param_id::padStrip(kPad, param_id::kPadTrigger)}) {
        CView* text = view(binding);
        ASSERT_NE(text, nullptr) << binding;
        CColor ink;
        if (auto* field = dynamic_cast<CTextEdit*>(text)) ink = field->getFontColor();
        if (auto* display = dynamic_cast<CControlVx*>(text)) ink = display->getColor();
        EXPECT_GE(contrast(ink, mostOf(image, inWindow(*text))), 4.5) << binding;
    }
}

TEST_F(PadCellsTest, TheValueFieldShowsTheLevelAfterARestoredProjectAndAReopenedWindow) {
    makeOpen();
    instrument->setParameterAutomated(param_id::padStrip(kPad, param_id::kPadLevel), 0.4f);
    instrument->setParameterAutomated(param_id::padStrip(kPad, param_id::kPadTune), 0.8f);
    void* data = nullptr;
    const int32_t size = instrument->getChunk(&data, false);
    ASSERT_GT(size, 0);
    const std::vector<uint8_t> bank(static_cast<uint8_t*>(data),
                                    static_cast<uint8_t*>(data) + size);
    instrument.reset();
    makeOpen();
    ASSERT_GT(instrument->setChunk(const_cast<uint8_t*>(bank.data()), size, false), 0);
    editor->idle();
    EXPECT_EQ(fieldText(kFirstPadValue + kPad), levelText(kPad));
    editor->close();
    ASSERT_TRUE(editor->open(nullptr));
    EXPECT_EQ(fieldText(kFirstPadValue + kPad), levelText(kPad));
    EXPECT_EQ(fieldText(kFirstPadValue), levelText(0));
}

TEST_F(PadCellsTest, APressOnTheSoundTypeOpensTheSoundTypesInsideTheWindow) {
    makeOpen();
    instrument->setIntParameter(kSoundType, 1);
    editor->requestFullRefresh();
    editor->idle();
    RecordingChooser chooser;
    window()->setMenuChooser(&chooser);
    const CRect menu = inWindow(*view(kSoundType));
    const CPoint onText{menu.left + menu.width() / 2, menu.top + menu.height() / 2};
    ScriptedInput press;
    press.at(0, onText, kLButton);
    press.at(50, onText, 0);
    window()->setInputSource(&press);
    window()->mouseDown(onText, kLButton);
    window()->setInputSource(nullptr);
    window()->setMenuChooser(nullptr);
    ASSERT_NE(chooser.opened, nullptr);
    std::vector<std::string> entries;
    for (int32_t i = 0; i < chooser.opened->getNbEntries(); ++i)
        entries.push_back(chooser.opened->getEntry(i));
    EXPECT_EQ(entries, (std::vector<std::string>{
                           "Sampler", "Kick 1", "Kick 2", "Snare 1", "Snare 2", "Tom", "Open Hat",
                           "Closed Hat", "Ride Cymb.", "Cymbal 2", "Claps", "Plop", "Drum Synth"}));
    const CPoint size = menuLevelSize(*chooser.opened);
    const CRect popup{chooser.at.x, chooser.at.y, chooser.at.x + size.x, chooser.at.y + size.y};
    const CRect bounds = window()->getViewSize();
    EXPECT_TRUE(popup.left >= bounds.left && popup.top >= bounds.top &&
                popup.right <= bounds.right && popup.bottom <= bounds.bottom)
        << popup.left << "," << popup.top << " " << popup.right << "," << popup.bottom;
}

// The captions of a built frame that name a binding.
std::vector<const FrameCaption*> captionsNaming(const CModulFrameVx& frame, int binding) {
    std::vector<const FrameCaption*> naming;
    for (const FrameCaption& caption : frame.captions())
        if (caption.names(binding)) naming.push_back(&caption);
    return naming;
}

TEST_F(PadCellsTest, TheRouteWordsNameTheSendKnobsAndStandTwoRowsBelowThem) {
    makeOpen();
    const CModulFrameVx* bank = editor->getSubFrame(kFirstBank);
    ASSERT_NE(bank, nullptr);
    for (const FrameCaption& caption : bank->captions()) EXPECT_NE(caption.text, "Sends");
    for (int pad = 0; pad < kPadsPerBank; ++pad) {
        const int strip = param_id::padStrip(pad, param_id::kPadPan);
        for (int binding = strip + kFirstSend; binding <= strip + kLastRoute; ++binding)
            EXPECT_TRUE(captionsNaming(*bank, binding).empty()) << binding;
        // The knob's picture ends where its route menu begins: the word is
        // drawn a row lower in the menu.
        for (int send = 0; send < 2; ++send) {
            auto* route = dynamic_cast<CParamDisplay*>(view(strip + kFirstRoute + send));
            ASSERT_NE(route, nullptr) << pad;
            EXPECT_EQ(route->textArea().top, route->getViewSize().top + 1) << pad;
        }
    }
}

// No pixel the cell frame draws, lit or not, within two pixels of a box.
bool rimClearOf(const CView& cellFrame, const CRect& box) {
    const auto& button = dynamic_cast<const COnOffButtonVx&>(cellFrame);
    const PixelBuffer& strip = button.getBitmap()->pixels();
    const CRect r = cellFrame.getViewSize();
    CRect near{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2};
    near.bound(r);
    for (int32_t image = 0; image < strip.height(); image += r.height())
        for (int32_t y = near.top; y < near.bottom; ++y)
            for (int32_t x = near.left; x < near.right; ++x)
                if (strip.at(x - r.left, image + y - r.top) >> 24) return false;
    return true;
}

TEST_F(PadCellsTest, EachGroupCaptionStandsClearOfItsCellFrameInTheRimsOpening) {
    makeOpen();
    for (int bankFrame = kFirstBank; bankFrame < kFirstBank + 3; ++bankFrame) {
        const CModulFrameVx* bank = editor->getSubFrame(bankFrame);
        ASSERT_NE(bank, nullptr);
        for (int cell = 0; cell < kPadsPerBank; ++cell) {
            const int pad = (bankFrame - kFirstBank) * kPadsPerBank + cell;
            const std::vector<const FrameCaption*> group =
                captionsNaming(*bank, param_id::padStrip(pad, param_id::kPadGroup));
            ASSERT_EQ(group.size(), 1u) << pad;
            const CView* cellFrame = view(param_id::kFirstPadEdited + pad);
            ASSERT_NE(cellFrame, nullptr) << pad;
            EXPECT_TRUE(rimClearOf(*cellFrame, group.front()->box)) << pad;
        }
    }
}

TEST_F(PadCellsTest, TheGrooveNameShowsItsBoxWhileNoGrooveIsLoaded) {
    makeOpen();
    auto* groove = dynamic_cast<CParamDisplay*>(view(param_id::kKitGrooveFile));
    ASSERT_NE(groove, nullptr);
    EXPECT_FALSE(groove->getMouseEnabled());
    EXPECT_TRUE(groove->showsFieldBox());
}

TEST_F(PadCellsTest, OneCaptionNamesEachRowOfTheKitFramesBrowseButtons) {
    makeOpen();
    const CModulFrameVx* kit = editor->getSubFrame(kKitFrame);
    ASSERT_NE(kit, nullptr);
    const std::pair<std::vector<int>, std::string> rows[] = {{{5198, 5517, 5199}, "Kits"},
                                                             {{5210, 5518, 5212}, "Grooves"}};
    for (const auto& [buttons, word] : rows)
        for (int button : buttons) {
            const std::vector<const FrameCaption*> naming = captionsNaming(*kit, button);
            ASSERT_EQ(naming.size(), 1u) << button;
            EXPECT_EQ(naming.front()->text, word);
            EXPECT_EQ(naming.front()->tags.size(), buttons.size());
        }
}

}  // namespace
}  // namespace editor_test
