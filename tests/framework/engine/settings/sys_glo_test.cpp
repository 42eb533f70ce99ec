// System settings in the settings store: loading at request and before the
// first change, the whole value rewritten at every change (from the idle path
// when the change came on the audio thread), and stored values that are not
// this set's block read only within their bytes.
#include "framework/engine/settings/sys_glo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/system/os_lib.h"
#include "framework/base/threads/audio_thread.h"
#include "platform/os/scoped_test_env.h"

namespace {

constexpr const char* kValue = "KQVSysGlo";

std::vector<uint8_t> storedBytes(const char* name = kValue) {
    uint8_t* bytes = nullptr;
    int length = 0;
    if (!OsLib_c::readRegistryHex(name, &bytes, &length)) return {};
    std::vector<uint8_t> result(bytes, bytes + length);
    std::free(bytes);
    return result;
}

std::string storedText() {
    char text[4096];
    return OsLib_c::readRegistryString(kValue, text, sizeof text) ? text : "";
}

void store(const std::vector<int32_t>& words, int bytes) {
    ASSERT_TRUE(
        OsLib_c::writeRegistryHex(kValue, reinterpret_cast<const uint8_t*>(words.data()), bytes));
}

// The slot-0 block of a set, as whole words.
std::vector<int32_t> blockOf(const ParaSet_c& set) {
    const int size = set.getSlotDataSize(0);
    std::vector<int32_t> words(size / 4);
    EXPECT_EQ(set.writeSlot(words.data(), size, 0), size);
    return words;
}

class SysGloTest : public ::testing::Test {
protected:
    SysGloTest() { part.defineSingleSlotParameters(&set); }

    // A second instance's settings, as it would store them.
    std::vector<int32_t> otherBlock(int fontColor, int panMode) {
        SysGlo_c other("KQV");
        ParaSet_c* otherSet = nullptr;
        other.defineSingleSlotParameters(&otherSet);
        otherSet->setValue(0, SysGlo_c::kFontColor, fontColor);
        otherSet->setValue(0, SysGlo_c::kPanMode, panMode);
        otherSet->setText(0, SysGlo_c::kDataPath, "/data/kqv");
        return blockOf(*otherSet);
    }

    vintrel::testing::SettingsSandbox sandbox;
    SysGlo_c part{"KQV"};
    ParaSet_c* set = nullptr;
};

TEST_F(SysGloTest, FontColorChangeWritesTheValueAtOnce) {
    EXPECT_TRUE(storedText().empty());
    part.setValue(0, SysGlo_c::kFontColor, 2);
    const std::string hex = storedText();
    EXPECT_EQ(hex.substr(0, 8), "53505953");  // "SYPS", stored little-endian
    EXPECT_EQ(hex.size(), 2u * set->getSlotDataSize(0));
    SysGlo_c reader("KQV");
    ParaSet_c* readerSet = nullptr;
    reader.defineSingleSlotParameters(&readerSet);
    EXPECT_TRUE(reader.loadFromRegistry());
    EXPECT_EQ(reader.getValue(0, SysGlo_c::kFontColor), 2);
}

TEST_F(SysGloTest, LoadTakesTheStoredSettings) {
    const std::vector<int32_t> block = otherBlock(1, 0);
    store(block, static_cast<int>(block.size() * 4));
    EXPECT_FALSE(part.isLoaded());
    EXPECT_TRUE(part.loadFromRegistry());
    EXPECT_TRUE(part.isLoaded());
    EXPECT_EQ(part.getValue(0, SysGlo_c::kFontColor), 1);
    EXPECT_EQ(part.getValue(0, SysGlo_c::kPanMode), 0);
    std::string path;
    part.getTextString(0, SysGlo_c::kDataPath, path);
    EXPECT_EQ(path, "/data/kqv");
}

TEST_F(SysGloTest, MissingValueKeepsDefaultsAndTheNextChangeTriesAgain) {
    EXPECT_FALSE(part.loadFromRegistry());
    EXPECT_FALSE(part.isLoaded());
    EXPECT_EQ(part.getValue(0, SysGlo_c::kPadVelocity), 1);
    const std::vector<int32_t> block = otherBlock(1, 0);
    store(block, static_cast<int>(block.size() * 4));
    part.setValue(0, SysGlo_c::kJumpToSaveDir, 0);
    EXPECT_TRUE(part.isLoaded());
    EXPECT_EQ(part.getValue(0, SysGlo_c::kFontColor), 1);
}

// The first change after a load that found nothing reads the value another
// instance stored since; the user's change survives that load.
TEST_F(SysGloTest, ChangeBeforeTheFirstLoadKeepsTheChangedValue) {
    part.loadFromRegistry();
    const std::vector<int32_t> block = otherBlock(1, 0);  // stores "Pad Velocity" on
    store(block, static_cast<int>(block.size() * 4));
    part.setValue(0, SysGlo_c::kPadVelocity, 0);
    EXPECT_EQ(part.getValue(0, SysGlo_c::kPadVelocity), 0);
    EXPECT_EQ(part.getValue(0, SysGlo_c::kFontColor), 1);
    EXPECT_EQ(part.getValue(0, SysGlo_c::kPanMode), 0);
    SysGlo_c reader("KQV");
    ParaSet_c* readerSet = nullptr;
    reader.defineSingleSlotParameters(&readerSet);
    reader.loadFromRegistry();
    EXPECT_EQ(reader.getValue(0, SysGlo_c::kPadVelocity), 0);
    EXPECT_EQ(reader.getValue(0, SysGlo_c::kFontColor), 1);
}

TEST_F(SysGloTest, ChangeOnTheAudioThreadIsWrittenFromTheIdlePath) {
    {
        AudioThreadScope audioThread;
        part.setValue(0, SysGlo_c::kFontColor, 1);
    }
    EXPECT_EQ(part.getValue(0, SysGlo_c::kFontColor), 1);
    EXPECT_TRUE(storedText().empty());
    EXPECT_TRUE(part.hasPendingChange());
    EXPECT_TRUE(part.writePendingChange());
    EXPECT_FALSE(part.hasPendingChange());
    EXPECT_FALSE(part.writePendingChange());
    SysGlo_c reader("KQV");
    ParaSet_c* readerSet = nullptr;
    reader.defineSingleSlotParameters(&readerSet);
    reader.loadFromRegistry();
    EXPECT_EQ(reader.getValue(0, SysGlo_c::kFontColor), 1);
}

// Stored values from an editable file: whatever they hold is read within
// their bytes, and every setting they do not supply keeps its default.
TEST_F(SysGloTest, ValueThatIsNotThisSetsBlockIsReadWithinItsBytes) {
    const std::vector<int32_t> full = otherBlock(2, 0);
    // Word offsets: 3 "Version", 4 placeholder, 5.. "Cir/Lin Knob Movement"
    // (count, then 12 bytes), 9 "NoteDisplayType", 10 "Pad Velocity",
    // 11.. "PanMode" (count, 8 bytes), 14 "Jump To Save Dir", 15.. "Font Color".
    struct Case {
        const char* what;
        int32_t tag;
        int bytes;
        int panMode;    // expected
        int fontColor;  // expected
    };
    const Case cases[] = {
        {"whole block", full[0], static_cast<int>(full.size() * 4), 0, 2},
        {"another tag", 0x53594730, static_cast<int>(full.size() * 4), 0, 2},
        {"shorter than its header", full[0], 10, 1, 0},
        {"ends before PanMode", full[0], 11 * 4, 1, 0},
        {"cut inside PanMode's name", full[0], 12 * 4 + 2, 1, 0},
        {"cut inside Font Color's name", full[0], 17 * 4 + 1, 0, 0},
        {"odd byte count", full[0], 15 * 4 + 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int32_t> words = full;
        words[0] = c.tag;
        store(words, c.bytes);
        set->setValue(0, SysGlo_c::kFontColor, 1);  // not a default: the load must reset it
        set->setValue(0, SysGlo_c::kPanMode, 0);
        EXPECT_TRUE(part.loadFromRegistry());
        EXPECT_EQ(part.getValue(0, SysGlo_c::kPanMode), c.panMode);
        EXPECT_EQ(part.getValue(0, SysGlo_c::kFontColor), c.fontColor);
        EXPECT_EQ(part.getValue(0, SysGlo_c::kVersion), 200);
    }
}

// A settings part with a value that blocks do not store: the estimate is
// four bytes above the block, and those bytes of the value are zero.
class UnsavedSettings : public SysGloBase_c {
public:
    UnsavedSettings() : SysGloBase_c("KQV", "Unsaved") {}
    int getPartId() const override { return 0x54535430; }
    void defineSingleSlotParameters(ParaSet_c** shared) override {
        ParaSet_c* created = obtainParaSet(shared, 1, 2);
        if (created == nullptr) return;
        created->getSlot(0)[0].defineUnsavedInteger("Page", 0, 9, 3);
        created->getSlot(0)[1].defineNumeric("Level", "", 0.0f, -1, 100, 0, -1, 0);
        created->replicateFirstSlot();
    }
};

TEST_F(SysGloTest, BytesPastTheBlockAreZero) {
    UnsavedSettings unsaved;
    ParaSet_c* unsavedSet = nullptr;
    unsaved.defineSingleSlotParameters(&unsavedSet);
    unsaved.setValue(0, 1, -1);
    const std::vector<uint8_t> bytes = storedBytes("KQVUnsaved");
    ASSERT_EQ(bytes.size(), 20u);  // header, one value, four bytes of estimate
    int32_t level;
    std::memcpy(&level, bytes.data() + 12, 4);
    EXPECT_EQ(level, -1);
    EXPECT_EQ(bytes[16] | bytes[17] | bytes[18] | bytes[19], 0);
}

TEST(SysGloBaseTest, WithoutANameNothingIsReadOrWritten) {
    vintrel::testing::SettingsSandbox sandbox;
    SysGlo_c part(nullptr);
    ParaSet_c* set = nullptr;
    part.defineSingleSlotParameters(&set);
    EXPECT_TRUE(part.valueName().empty());
    part.setValue(0, SysGlo_c::kFontColor, 2);
    EXPECT_FALSE(part.loadFromRegistry());
    EXPECT_FALSE(part.writeToRegistry());
    EXPECT_EQ(part.getValue(0, SysGlo_c::kFontColor), 2);
}

TEST(SysGloBaseTest, WithoutASetNothingIsRead) {
    vintrel::testing::SettingsSandbox sandbox;
    SysGlo_c part("KQV");
    EXPECT_FALSE(part.loadFromRegistry());
    EXPECT_FALSE(part.writeToRegistry());
}

TEST(SysGloBaseTest, LongValueNamesAreCut) {
    const std::string prefix(400, 'p');
    SysGlo_c part(prefix.c_str());
    EXPECT_EQ(part.valueName().size(), 319u);
}

}  // namespace
