// What a musician reads on the pad cells and the pad edit row: the selected
// cell's texts stand out from its lit frame, the cells' value field shows
// each pad's level also after a restored project and a reopened window, and
// a press on the sound type opens the menu of the sound types inside the
// window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "gui/editor/editor_fixture.h"
#include "gui/widgets/base/c_control_vx.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_option_menu.h"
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

}  // namespace
}  // namespace editor_test
