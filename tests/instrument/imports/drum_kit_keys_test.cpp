// A predecessor's kit spread over the pads by key: zones whose key is not
// their pad's move to the pad with that key or to a free pad, free pads
// take keys from 36 + pad on, and what finds no pad is told once.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/instrument/imports/import_fixture.h"

namespace {

using import_test::ImportFixture;
using namespace pool_layout;

class DrumKitKeysTest : public ImportFixture {
protected:
    // Zone z of pad n plays `file` on `key`.
    void putZone(int n, int z, const std::string& file, int key) {
        instrument->samplePool().setText(n, zoneParameter(z, kFilename), file.c_str());
        instrument->samplePool().setValue(n, zoneParameter(z, kZoneHi), key);
        instrument->samplePool().setValue(n, zoneParameter(z, kZoneLo), key);
    }
    void setTrigger(int n, int key) {
        instrument->partSettings().setValue(n, SynGloIns_c::kTrigger, key);
    }
    // The instrument's kit, saved and rewritten without its info block.
    std::string saveAsPredecessorKit() {
        instrument->kitSettings().setText(0, KitGlo_c::kKitName, "Old");
        const std::string saved = files / "old.KQ_V_Kit";
        EXPECT_TRUE(instrument->saveKitFile(saved.c_str(), false, true));
        std::string bytes = bytesOf(saved);
        bytes.erase(4, 8);
        const int32_t length = static_cast<int32_t>(bytes.size()) - 4;
        std::memcpy(bytes.data(), &length, 4);
        return writeKit("old.ds4", bytes);
    }
    // Pad 0 on key 36 with zones on 36, 38 and 36.
    void padWithThreeZones() {
        setTrigger(0, 36);
        sounds().setText(0, VintrelGloIns_c::kProgramName, "Kick");
        putZone(0, 0, a, 36);
        putZone(0, 1, b, 38);
        putZone(0, 2, c, 36);
    }

    std::string a, b, c;
    void writeSamples() {
        a = writeSample(files / "a.wav", 100);
        b = writeSample(files / "b.wav", 200);
        c = writeSample(files / "c.wav", 300);
    }
};

TEST_F(DrumKitKeysTest, AZoneMovesToThePadWithItsKey) {
    open();
    writeSamples();
    padWithThreeZones();
    setTrigger(3, 38);
    ASSERT_EQ(instrument->loadFile(saveAsPredecessorKit().c_str()), 1);
    EXPECT_EQ(zoneFile(0, 0), a);
    EXPECT_EQ(zoneFile(0, 1), "");
    EXPECT_EQ(zoneFile(0, 2), c);
    EXPECT_EQ(zoneFile(3, 0), b);
    EXPECT_EQ(trigger(3), 38);
    EXPECT_EQ(trigger(0), 36);
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(DrumKitKeysTest, AZoneWithoutAPadOfItsKeyTakesTheFirstFreePad) {
    open();
    writeSamples();
    for (int pad = 1; pad < 18; ++pad) setTrigger(pad, 60 + pad);
    padWithThreeZones();
    ASSERT_EQ(instrument->loadFile(saveAsPredecessorKit().c_str()), 1);
    EXPECT_EQ(zoneFile(0, 1), "");
    EXPECT_EQ(zoneFile(18, 0), b);
    EXPECT_EQ(trigger(18), 38);
    EXPECT_EQ(nameOf(18), "Kick");
    EXPECT_EQ(zoneValue(18, 0, kZoneLo), 38);
    // Free pads from 36 + pad on, past every key held: 61..77 are pads 1..17's.
    EXPECT_EQ(trigger(19), 55);
    EXPECT_EQ(trigger(24), 60);
    EXPECT_EQ(trigger(25), 78);
    std::set<int> keys;
    for (int pad = 0; pad < Vintrel_c::kPadCount; ++pad) keys.insert(trigger(pad));
    EXPECT_EQ(keys.size(), static_cast<size_t>(Vintrel_c::kPadCount));
    std::string kitName;
    instrument->kitSettings().getTextString(0, KitGlo_c::kKitName, kitName);
    EXPECT_EQ(kitName, "old");
}

TEST_F(DrumKitKeysTest, ZonesThatFindNoPadStayAndAreToldOncePerImport) {
    open();
    writeSamples();
    for (int pad = 0; pad < 18; ++pad) setTrigger(pad, pad);
    for (int z = 0; z < kZonesPerSet; ++z) {
        putZone(0, z, a, 40 + z);
        putZone(1, z, a, 70 + z);
    }
    const std::string kit = saveAsPredecessorKit();
    errorBoxes();
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(instrument->loadFile(kit.c_str()), 1);
        const std::vector<kit_file_test::ErrorBox> boxes = errorBoxes();
        ASSERT_EQ(boxes.size(), 1u) << run;
        EXPECT_EQ(boxes[0].caption, "Drum Kit import");
        EXPECT_EQ(boxes[0].text, "Some drum sounds could not be mapped to a pad!");
        // Pad 0's zones filled the 30 free pads; pad 1's stay on it.
        EXPECT_EQ(trigger(47), 69);
        EXPECT_EQ(zoneFile(1, 29), a);
        EXPECT_EQ(zoneFile(0, 0), "");
    }
}

}  // namespace
