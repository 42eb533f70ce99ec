// XML kits: the patch's and slots' attributes reach the kit and the pads
// through the parameter interface with their formulas, the samples the
// zones of the current sound.
#include <gtest/gtest.h>

#include <string>

#include "tests/instrument/imports/import_fixture.h"

namespace {

using import_test::ImportFixture;
using kit_import::kLevel;
using kit_import::kTrigger;
using kit_import::kTune;

class XmlKitImportTest : public ImportFixture {
protected:
    // A kit "Funk.kit" whose samples lie in "Funk samples" beside it.
    std::string writePatch(const std::string& body, const std::string& patch = "") {
        // The kit's body goes inside a BatteryPatch named "Funk", and `patch` adds attributes to
        // that element.
        return writeKit("Funk.kit", "<?xml version=\"1.0\"?>\n<BatteryPatch name=\"Funk\"" + patch +
                                        ">\n" + body + "</BatteryPatch>\n");
    }
    std::string sample(const std::string& name, int16_t value = 1000) {
        // The samples go in a folder named after the kit, beside it.
        return writeSample(files / ("Funk samples/" + name), value);
    }
    int load(const std::string& path) { return instrument->loadFile(path.c_str()); }
};

// The cases fit a rule where each doubling of volume adds 30 to the level and each doubling of
// pitch adds 120 to the tune. A volume and pitch of 1 each give 0.
TEST_F(XmlKitImportTest, LevelsAndTuningFollowTheirLogarithms) {
    open();
    const struct {
        const char* attributes;
        int level;
        int tune;
    } cases[] = {
        {" volume=\"1\" pitch=\"2\"", 0, 120},
        {" volume=\"0.5\" pitch=\"0.5\"", -30, -120},
        {" volume=\"2\" pitch=\"1\"", 30, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(load(writePatch(std::string("<SampleSlot index=\"3\"") + c.attributes +
                                  "></SampleSlot>\n")),
                  1);
        EXPECT_EQ(padStrip(3, kLevel), c.level) << c.attributes;
        EXPECT_EQ(padStrip(3, kTune), c.tune) << c.attributes;
    }
}

// A volume of 0 or below gives the minimum of its parameter. That holds for the pad's level, the
// kit volume and the zone volume alike.
TEST_F(XmlKitImportTest, LevelsOfZeroOrBelowGiveTheMinimumAndSuchAPitchIsNotGiven) {
    open();
    sample("a.wav");
    const int levelId = kit_import::padStripId(3, kLevel);
    for (const char* v : {"0", "-1"}) {
        // The tune is set to 7 before each load. A 0 afterwards therefore shows that the load
        // reset it and the pitch of 0 or below left it there.
        instrument->setIntParameter(kit_import::padStripId(3, kTune), 7);
        ASSERT_EQ(
            load(writePatch(std::string("<SampleSlot index=\"3\" volume=\"") + v + "\" pitch=\"" +
                                v + "\">\n<Sample file=\"a.wav\" layerVolume=\"" + v +
                                "\"/>\n</SampleSlot>\n",
                            std::string(" volume=\"") + v + "\"")),
            1);
        EXPECT_EQ(padStrip(3, kLevel), instrument->getParameterMin(levelId)) << v;
        EXPECT_EQ(padStrip(3, kTune), 0) << v;  // the default the kit load set
        EXPECT_EQ(instrument->getIntParameter(kit_import::kKitVolume),
                  instrument->getParameterMin(kit_import::kKitVolume))
            << v;
        // zoneRowId names a row without a pad, so sound 3 is made current before its minimum is
        // compared with pad 3's zone.
        instrument->setCurrentPart(3);
        EXPECT_EQ(zoneValue(3, 0, pool_layout::kVolume),
                  instrument->getParameterMin(kit_import::zoneRowId(kit_import::kVolume, 0)))
            << v;
    }
}

// The slot with index 2 closes itself, and the slot after it is read as if it belonged to pad 2.
// Pad 2 takes the trigger 50 and also the sample listed under slot 5. Pad 5 keeps a trigger of 40,
// not the 60 given.
TEST_F(XmlKitImportTest, AfterASelfClosingSlotTheNextSlotIsPassedOver) {
    open();
    const std::string a = sample("a.wav");
    ASSERT_EQ(load(writePatch("<SampleSlot index=\"2\" rootKey=\"50\"/>\n"
                              "<SampleSlot index=\"5\" rootKey=\"60\">\n"
                              "<Sample file=\"a.wav\"/>\n</SampleSlot>\n")),
              1);
    EXPECT_EQ(padStrip(2, kTrigger), 50);
    EXPECT_EQ(padStrip(5, kTrigger), 40);
    EXPECT_EQ(zoneFile(2, 0), a);
    EXPECT_EQ(zoneFile(5, 0), "");
}

// The slot without an index sends its strip values to pad 0: level -30 from volume 0.5, and
// trigger 70. Its label and sample go to pad 4, the sound left current by the slot before it.
TEST_F(XmlKitImportTest, ASlotWithoutIndexSetsPadZerosStripAndTheCurrentSoundsSamples) {
    open();
    const std::string a = sample("a.wav");
    ASSERT_EQ(load(writePatch("<SampleSlot index=\"4\" label=\"Four\"></SampleSlot>\n"
                              "<SampleSlot label=\"Nameless\" volume=\"0.5\" rootKey=\"70\">\n"
                              "<Sample file=\"a.wav\"/>\n</SampleSlot>\n")),
              1);
    EXPECT_EQ(padStrip(0, kLevel), -30);
    EXPECT_EQ(padStrip(0, kTrigger), 70);
    EXPECT_EQ(nameOf(4), "Nameless");
    EXPECT_EQ(zoneFile(4, 0), a);
    EXPECT_EQ(zoneFile(0, 0), "");
}

// Samples s0 to s29 fill the 30 zones in order, and s30 then overwrites zone 24. Zones 25 to 29
// keep their own samples.
TEST_F(XmlKitImportTest, TheThirtyFirstSampleReplacesZoneTwentyFour) {
    open();
    std::string samples;
    for (int i = 0; i < 32; ++i) {
        sample("s" + std::to_string(i) + ".wav", static_cast<int16_t>(100 + i));
        samples += "<Sample file=\"s" + std::to_string(i) + ".wav\"/>\n";
    }
    ASSERT_EQ(load(writePatch("<SampleSlot index=\"1\">\n" + samples + "</SampleSlot>\n")), 1);
    const std::string folder = files / "Funk samples/";
    EXPECT_EQ(zoneFile(1, 23), folder + "s23.wav");
    EXPECT_EQ(zoneFile(1, 24), folder + "s30.wav");
    EXPECT_EQ(zoneFile(1, 25), folder + "s25.wav");
    EXPECT_EQ(zoneFile(1, 29), folder + "s29.wav");
}

// The missing file leaves zone 1 empty but still uses that zone, so the next sample lands on zone
// 2. An absolute path is used as written, not under "Funk samples".
TEST_F(XmlKitImportTest, AMissingSampleFileLeavesTheZonesFile) {
    open();
    const std::string a = sample("a.wav");
    const std::string absolute = writeSample(files / "elsewhere/b.wav");
    ASSERT_EQ(load(writePatch("<SampleSlot index=\"0\">\n<Sample file=\"a.wav\"/>\n"
                              "<Sample file=\"missing.wav\"/>\n<Sample file=\"" +
                              absolute + "\"/>\n</SampleSlot>\n")),
              1);
    EXPECT_EQ(zoneFile(0, 0), a);
    EXPECT_EQ(zoneFile(0, 1), "");
    EXPECT_EQ(zoneFile(0, 2), absolute);
}

TEST_F(XmlKitImportTest, ThePatchsEndSelectsTheSoundThatWasCurrentWhenItBegan) {
    open();
    // Sound 6 is selected before the load to show that the end of the patch does not bring back
    // the sound that was current before the import.
    instrument->setCurrentPart(6);
    ASSERT_EQ(load(writePatch("<SampleSlot index=\"9\"></SampleSlot>\n")), 1);
    EXPECT_EQ(instrument->getCurrentPart(), 0);  // the unloaded pads left sound 0 current
}

}  // namespace
