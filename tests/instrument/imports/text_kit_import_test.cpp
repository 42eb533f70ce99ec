// Text kit lists: each layer line becomes one zone of the pad its note was
// given, with the values the list's formulas give, set through the
// instrument's parameter interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/instrument/imports/import_fixture.h"

namespace {

using import_test::ImportFixture;
using kit_import::kPan;
using kit_import::kTrigger;
using namespace pool_layout;

class TextKitImportTest : public ImportFixture {
protected:
    // A list whose sample folder "samples" lies beside it, with its layers.
    std::string writeList(const std::vector<std::string>& layers) {
        // The list has four lines before its layers, and the text before the comma on the third
        // line names the sample folder. Each layer ends in "\r\n", so a carriage return before the
        // newline is accepted.
        std::string text = "header\nignored\nsamples,\nignored\n";
        for (const std::string& layer : layers) text += layer + "\r\n";
        return writeKit("list.txt", text);
    }
    // This builds the 14 comma-separated fields a layer line needs, ending in a comma. Field 2 is
    // the start frame, 4 the note, 5 the name and 6 the file. Fields 7 and 8 are the velocities
    // and 11 and 12 the levels, and group and exclusive are written as 0,0.
    static std::string layer(int note, const std::string& name, const std::string& file,
                             const std::string& velocities = "0,127",
                             const std::string& levels = "1,1", int start = 0) {
        return "0," + std::to_string(start) + ",0," + std::to_string(note) + "," + name + "," +
               file + "," + velocities + ",0,0," + levels + ",0,0,";
    }
    int load(const std::string& path) { return instrument->loadFile(path.c_str()); }
};

// Both lines carry note 38, so they fill zones 0 and 1 of one pad in line order, and pad 1 stays
// empty.
TEST_F(TextKitImportTest, TwoLinesOfOneNoteAreTwoZonesOfOnePad) {
    open();
    const std::string a = writeSample(files / "samples/a.wav", 100);
    const std::string b = writeSample(files / "samples/b.wav", 200);
    ASSERT_EQ(load(writeList({layer(38, "Snare A", "a.wav", "0,64", "1,3"),
                              layer(38, "Snare B", "b.wav", "65,127", "3,1")})),
              1);
    EXPECT_EQ(zoneFile(0, 0), a);
    EXPECT_EQ(zoneFile(0, 1), b);
    EXPECT_EQ(zoneFile(1, 0), "");
    EXPECT_EQ(padStrip(0, kTrigger), 38);
    // -50 is what levels 1,3 of the first line give. The second line's 3,1 would give 50, so the
    // pad's pan follows the first line of its note.
    EXPECT_EQ(padStrip(0, kPan), -50);
    // The pad's name comes from the last line of its note.
    EXPECT_EQ(nameOf(0), "Snare B");
    EXPECT_EQ(zoneValue(0, 1, kVeloHi), 127);
    EXPECT_EQ(instrument->getCurrentPart(), 0);
}

// Every case fits 100 × (level1 − level2) / (level1 + level2). For example, 0,5 gives 100 × −5 / 5
// = −100, and 0,0 gives 0 instead of a division by zero.
TEST_F(TextKitImportTest, PanFollowsTheBalanceOfTheTwoLevels) {
    open();
    writeSample(files / "samples/a.wav");
    const struct {
        const char* levels;
        int pan;
    } cases[] = {{"1,3", -50}, {"3,1", 50}, {"2,2", 0}, {"0,0", 0}, {"0,5", -100}};
    for (const auto& c : cases) {
        ASSERT_EQ(load(writeList({layer(40, "P", "a.wav", "0,127", c.levels)})), 1);
        EXPECT_EQ(padStrip(0, kPan), c.pan) << c.levels;
    }
}

// A mean level of 0 gives 0, the same as a mean of 1. Doubling the mean gives 14 and halving it
// gives -13, so the two steps are not mirror images.
TEST_F(TextKitImportTest, VolumeComesFromTheMeanLevel) {
    open();
    writeSample(files / "samples/a.wav");
    const struct {
        const char* levels;
        int volume;
    } cases[] = {{"0,0", 0}, {"1,1", 0}, {"2,2", 14}, {"0.5,0.5", -13}};
    for (const auto& c : cases) {
        ASSERT_EQ(load(writeList({layer(40, "V", "a.wav", "0,127", c.levels)})), 1);
        EXPECT_EQ(zoneValue(0, 0, kVolume), c.volume) << c.levels;
    }
}

TEST_F(TextKitImportTest, VelocitiesZeroAndZeroGiveTheWholeRange) {
    open();
    writeSample(files / "samples/a.wav");
    ASSERT_EQ(load(writeList({layer(40, "V", "a.wav", "0,0")})), 1);
    // The parser gives 0 and 127 for a 0,0 pair. The zone's low velocity is checked only to be at
    // most 1, since the zone may hold it at 1.
    EXPECT_LE(zoneValue(0, 0, kVeloLo), 1);
    EXPECT_EQ(zoneValue(0, 0, kVeloHi), 127);
}

// The negative note and the missing last comma each reject their whole line. So "Taken" is the
// first line applied and gets pad 0, and pad 1 stays empty.
TEST_F(TextKitImportTest, RejectedLinesTakeNoPad) {
    open();
    writeSample(files / "samples/a.wav");
    ASSERT_EQ(
        load(writeList({"0,0,0,-36,Minus,a.wav,0,127,0,0,1,1,0,0,",
                        "0,0,0,37,NoComma,a.wav,0,127,0,0,1,1,0,0", layer(42, "Taken", "a.wav")})),
        1);
    EXPECT_EQ(nameOf(0), "Taken");
    EXPECT_EQ(padStrip(0, kTrigger), 42);
    EXPECT_EQ(zoneFile(1, 0), "");
}

// Notes 0 to 47 take pads 0 to 47 in order. Note 48 finds no pad, so no pad is named "N48" and
// every trigger still equals its pad's number.
TEST_F(TextKitImportTest, TheFortyNinthDistinctNoteIsNotApplied) {
    open();
    writeSample(files / "samples/a.wav");
    std::vector<std::string> layers;
    for (int note = 0; note < 49; ++note)
        layers.push_back(layer(note, "N" + std::to_string(note), "a.wav"));
    // A later line with note 0 still reaches pad 0, the pad of its note, and renames it.
    layers.push_back(layer(0, "Again", "a.wav"));
    ASSERT_EQ(load(writeList(layers)), 1);
    EXPECT_EQ(nameOf(47), "N47");
    EXPECT_EQ(nameOf(0), "Again");
    for (int pad = 0; pad < Vintrel_c::kPadCount; ++pad) {
        EXPECT_NE(nameOf(pad), "N48") << pad;
        EXPECT_EQ(padStrip(pad, kTrigger), pad) << pad;
    }
}

TEST_F(TextKitImportTest, EachLayersStartFrameReachesItsOwnZone) {
    open();
    // Silence: every frame is a zero crossing, so no start frame moves.
    writeSample(files / "samples/a.wav", 0);
    std::vector<std::string> layers;
    // Start frames 10 to 17 on one note land on zones 0 to 7 in line order.
    for (int i = 0; i < 8; ++i) layers.push_back(layer(36, "S", "a.wav", "0,127", "1,1", 10 + i));
    ASSERT_EQ(load(writeList(layers)), 1);
    for (int zone = 0; zone < 8; ++zone)
        EXPECT_EQ(zoneValue(0, zone, kStartFrame), 10 + zone) << zone;
}

// A bare name before the comma is looked up beside the list. A full path on that line, here with
// no comma, is used as it stands.
TEST_F(TextKitImportTest, ABareSampleFolderLiesBesideTheListAndAPathStaysAsWritten) {
    open();
    const std::string a = writeSample(files / "samples/a.wav");
    const std::string elsewhere = writeSample(files / "other/b.wav");
    ASSERT_EQ(load(writeKit("bare.txt", "h\ni\nsamples,x\ni\n" + layer(36, "A", "a.wav") + "\n")),
              1);
    EXPECT_EQ(zoneFile(0, 0), a);
    ASSERT_EQ(load(writeKit("full.txt",
                            "h\ni\n" + files / "other" + "\ni\n" + layer(36, "B", "b.wav") + "\n")),
              1);
    EXPECT_EQ(zoneFile(0, 0), elsewhere);
}

TEST_F(TextKitImportTest, ExclusiveGroupsChokeAsGroupsOneAndTwo) {
    open();
    writeSample(files / "samples/a.wav");
    ASSERT_EQ(load(writeList(
                  {"0,0,0,36,A,a.wav,0,127,0,0,1,1,5,1,", "0,0,0,37,B,a.wav,0,127,0,0,1,1,6,1,",
                   "0,0,0,38,C,a.wav,0,127,0,0,1,1,5,1,", "0,0,0,39,D,a.wav,0,127,0,0,1,1,5,0,"})),
              1);
    // The mapping follows from the lines. Exclusive group 5 gives choke 4 each time and group 6
    // gives 5. Line D is in group 5 but its exclusive flag is 0, so it gets no choke.
    const int chokes[] = {4, 5, 4, 0};
    for (int pad = 0; pad < 4; ++pad)
        EXPECT_EQ(instrument->partSetting(pad, SynGloIns_c::kChoke), chokes[pad]) << pad;
}

// However long the list, no more layers are read than the pads have zones:
// the pad takes the names of its first 48 x 30 lines only.
TEST_F(TextKitImportTest, AListIsReadNoFurtherThanThePadsHaveZones) {
    open();
    writeSample(files / "samples/a.wav");
    std::string text = "header\nignored\nsamples,\nignored\n";
    for (int i = 0; i < 200000; ++i) text += layer(36, "N" + std::to_string(i), "a.wav") + "\n";
    ASSERT_EQ(load(writeKit("long.txt", text)), 1);
    EXPECT_EQ(nameOf(0), "N1439");
    // Every line carries note 36, so no later line spills over onto pad 1.
    EXPECT_EQ(zoneFile(1, 0), "");
}

TEST_F(TextKitImportTest, AListThatDoesNotOpenChangesNothing) {
    open();
    givePadSample(3, files / "kept");
    // A file that cannot be opened makes loadFile return 0, and pad 3 keeps its samples.
    EXPECT_EQ(load(files / "missing.txt"), 0);
    EXPECT_TRUE(instrument->samplePool().hasSamples(3));
}

}  // namespace
