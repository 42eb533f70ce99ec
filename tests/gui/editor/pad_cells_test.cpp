// What a musician reads on the pad cells: the cells' value field shows each
// pad's level also after a restored project and a reopened window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/editor/editor_fixture.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "platform/gui/c_text_edit.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

constexpr int kPad = 5;
constexpr int kFirstPadValue = 4779;
// Pad p's strip starts at 161 + 12 p: its tune and level.
int padControl(int pad, int control) {
    return 161 + 12 * pad + control;
}
constexpr int kTune = 3;
constexpr int kLevel = 4;

class PadCellsTest : public EditorFixture {
protected:
    CView* view(int binding) {
        const ControlSlot& slot = editor->controlSlot(binding);
        return slot.valueControl ? slot.valueControl : slot.control;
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

TEST_F(PadCellsTest, TheValueFieldShowsTheLevelAfterARestoredProjectAndAReopenedWindow) {
    makeOpen();
    instrument->setParameterAutomated(padControl(kPad, kLevel), 0.4f);
    instrument->setParameterAutomated(padControl(kPad, kTune), 0.8f);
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

}  // namespace
}  // namespace editor_test
