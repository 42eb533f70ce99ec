// The pad cells' value field shows one thing, each pad's level with its unit,
// after every kind of load: the start-up kit, a kit from the library and a
// project the host restores; turning another pad control leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/system/os_lib.h"
#include "tests/instrument/files/kit_file_fixture.h"

namespace {

using kit_file_test::KitFileFixture;

constexpr int kPad = 3;
// A pad's strip: its tune and level controls.
constexpr int kTuneControl = 3;
constexpr int kLevelControl = 4;

int padControl(int pad, int control) {
    return 161 + 12 * pad + control;
}

class PadCellLevelsTest : public KitFileFixture {
protected:
    std::string shown(int pad) {
        std::string text;
        instrument->partSettings().getTextString(pad, SynGloIns_c::kGlobalDisplay, text);
        return text;
    }
    std::string level(int pad) {
        char value[64] = {};
        char unit[64] = {};
        sounds().getDisplayText(pad, VintrelGloIns_c::kMainVolume, value, 23);
        sounds().getUnit(pad, VintrelGloIns_c::kMainVolume, unit);
        return std::string(value) + " " + unit;
    }
    void expectLevelsShown(const char* after) {
        for (int pad : {0, kPad, 47}) EXPECT_EQ(shown(pad), level(pad)) << after << ", pad " << pad;
        EXPECT_EQ(level(kPad).substr(level(kPad).size() - 3), " dB");
    }
    // Pad 3 set apart by its level, then its tune turned as the editor
    // turns it (a drag, or the pointer resting on the knob).
    void turnLevelThenTune() {
        instrument->setParameterAutomated(padControl(kPad, kLevelControl), 0.4f);
        instrument->setParameterAutomated(padControl(kPad, kTuneControl), 0.8f);
    }
    std::vector<uint8_t> savedBank() {
        void* data = nullptr;
        const int32_t size = instrument->getChunk(&data, false);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return size > 0 ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{};
    }
};

TEST_F(PadCellLevelsTest, TurningAnotherPadControlLeavesTheLevelsShown) {
    open();
    expectLevelsShown("opening");
    turnLevelThenTune();
    expectLevelsShown("a tune turned");
    instrument->updateNameGroupsForParameter(padControl(kPad, kTuneControl));
    expectLevelsShown("the pointer resting on a tune knob");
}

TEST_F(PadCellLevelsTest, TheStartUpKitShowsEachPadsLevel) {
    const std::string content = files / "content";
    ASSERT_TRUE(OsLib_c::writeRegistryString("KQVData", content.c_str()));
    open();
    turnLevelThenTune();
    // A pad with a sound of its own: the kit keeps its name.
    sounds().setValue(kPad, VintrelGloIns_c::kGeneratorType, 3);
    sounds().setText(kPad, VintrelGloIns_c::kProgramName, "Snare Three");
    const std::string kit = content + "/KQ V Beat Cellars/KQ V Kits/Starter Kit.KQ_V_Kit";
    ASSERT_TRUE(instrument->saveKitFile(kit.c_str(), false, true));
    instrument.reset();
    open();
    ASSERT_EQ(nameOf(kPad), "Snare Three");  // the kit came back at start-up
    expectLevelsShown("the start-up kit");
}

TEST_F(PadCellLevelsTest, AKitFromTheLibraryShowsEachPadsLevel) {
    open();
    turnLevelThenTune();
    const std::string kit = files / "kit.KQ_V_Kit";
    ASSERT_TRUE(instrument->saveKitFile(kit.c_str(), false, true));
    instrument->unloadAllPads();
    ASSERT_EQ(instrument->loadFile(kit.c_str()), 1);
    expectLevelsShown("a kit loaded");
}

TEST_F(PadCellLevelsTest, ARestoredProjectShowsEachPadsLevel) {
    open();
    turnLevelThenTune();
    std::vector<uint8_t> bank = savedBank();
    ASSERT_FALSE(bank.empty());
    instrument.reset();
    open();
    ASSERT_GT(instrument->setChunk(bank.data(), int32_t(bank.size()), false), 0);
    expectLevelsShown("a restored project");
}

TEST_F(PadCellLevelsTest, APadLoadedFromItsFileShowsItsLevel) {
    open();
    turnLevelThenTune();
    sounds().setValue(kPad, VintrelGloIns_c::kGeneratorType, 3);
    const std::string pad = files / "pad.KQ_V_Pad";
    ASSERT_TRUE(instrument->savePadFile(kPad, pad.c_str(), false, false, false));
    instrument->setParameterAutomated(padControl(kPad, kLevelControl), 0.9f);
    ASSERT_GT(instrument->readProgramFile(kPad, pad.c_str()), 0);
    expectLevelsShown("a pad loaded");
}

}  // namespace
