// Loading zones: borrowing the data of a zone that holds the same file,
// what unloading either side leaves, stored Windows paths and names of
// another case, loop points from the file, reloading sets, stepping through
// a folder, commands, and the extension list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "pool_test_support.h"

namespace {

using namespace pool_layout;
using pool_fixtures::PoolFixture;
using pool_fixtures::steadyWav;

class WaveRAM2LoadingTest : public PoolFixture {
protected:
    float firstSample(int s, int z) const { return zone(s, z).getLeft()[0]; }
};

// Deleting the file after the first load means zone 3 of set 1 can only get data from zone 0 of
// set 0, which already holds that file. The borrower gets the lender's very arrays rather than a
// copy, and its sharing state points back at the lender zone.
TEST_F(WaveRAM2LoadingTest, SecondZoneBorrowsWithoutReadingTheFileAgain) {
    const std::string path = load(0, 0, "kick.wav", steadyWav(64, 16384));
    std::filesystem::remove(path);  // a second read would fail
    // Writing a zone's Filename text is what loads it; this path matches the one zone (0,0) loaded
    // from.
    setText(1, 3, kFilename, path);
    ASSERT_NE(zone(1, 3).getLeft(), nullptr);
    EXPECT_EQ(zone(1, 3).getLeft(), zone(0, 0).getLeft());
    EXPECT_EQ(zone(1, 3).getLength(), 64);
    EXPECT_TRUE(zone(0, 0).getSharing().isShared());
    EXPECT_TRUE(zone(1, 3).getSharing().isBorrowed());
    EXPECT_EQ(zone(1, 3).getSharing().getValue(), &zone(0, 0));
}

// After the lender unloads, the borrower takes over the arrays it was already reading. It becomes
// their owner, its sharing state turns to own, and unloading it then frees them.
TEST_F(WaveRAM2LoadingTest, UnloadingTheLenderLeavesTheBorrowerItsData) {
    const std::string path = load(0, 0, "kick.wav", steadyWav(64, 16384));
    setText(1, 3, kFilename, path);
    const float* arrays = zone(1, 3).getLeft();
    pool->unloadZone(0, 0);
    EXPECT_EQ(zone(0, 0).getLeft(), nullptr);
    // The borrower keeps reading the very arrays it read: nothing moved under a voice.
    EXPECT_EQ(zone(1, 3).getLeft(), arrays);
    EXPECT_TRUE(zone(1, 3).ownsItsArrays());
    EXPECT_TRUE(zone(1, 3).getSharing().isOwn());
    EXPECT_FLOAT_EQ(firstSample(1, 3), 1.0f);  // peak-normalised
    // The borrower now owns the arrays, so its own unload is what empties it.
    pool->unloadZone(1, 3);
    EXPECT_EQ(zone(1, 3).getLeft(), nullptr);
}

// Unloading a borrower only drops its reference; the lender keeps the same pointer and the same
// normalised data.
TEST_F(WaveRAM2LoadingTest, UnloadingTheBorrowerLeavesTheLenderUntouched) {
    const std::string path = load(0, 0, "kick.wav", steadyWav(64, 16384));
    setText(1, 3, kFilename, path);
    const float* arrays = zone(0, 0).getLeft();
    pool->unloadZone(1, 3);
    EXPECT_EQ(zone(0, 0).getLeft(), arrays);
    EXPECT_FLOAT_EQ(firstSample(0, 0), 1.0f);
}

// Two zones borrow from (0,0). When the lender unloads, (0,1), the one that borrowed first,
// becomes the new lender. The remaining borrower (2,0) is re-pointed to (0,1) and still reads the
// same arrays. Once (0,1) goes too, (2,0) is left owning the data.
TEST_F(WaveRAM2LoadingTest, FurtherBorrowersFollowTheFirstWhenTheLenderGoes) {
    const std::string path = load(0, 0, "kick.wav", steadyWav(64, 16384));
    setText(0, 1, kFilename, path);
    setText(2, 0, kFilename, path);
    pool->unloadZone(0, 0);
    EXPECT_TRUE(zone(0, 1).getSharing().isShared());
    EXPECT_TRUE(zone(2, 0).getSharing().isBorrowed());
    EXPECT_EQ(zone(2, 0).getSharing().getValue(), &zone(0, 1));
    EXPECT_EQ(zone(2, 0).getLeft(), zone(0, 1).getLeft());
    pool->unloadZone(0, 1);
    EXPECT_TRUE(zone(2, 0).getSharing().isOwn());
    EXPECT_FLOAT_EQ(firstSample(2, 0), 1.0f);
}

// The ramp rises from 0 to 31000 in steps of 1000, so a reversed copy starts high and ends low. A
// zone that reverses while sharing gets its own turned copy, and no other zone sees it turned.
TEST_F(WaveRAM2LoadingTest, ReversingOneSideLeavesTheOtherInItsOrder) {
    std::vector<int16_t> ramp(32);
    for (int i = 0; i < 32; ++i) ramp[i] = static_cast<int16_t>(i * 1000);
    const std::string path = load(0, 0, "ramp.wav", pool_fixtures::wavOf(ramp));
    setText(0, 1, kFilename, path);
    set(0, 1, kReverse, 1);  // the borrower turns round its own copy
    // Different pointers show that reversing the borrower copied the data rather than turning the
    // lender's arrays in place.
    EXPECT_NE(zone(0, 1).getLeft(), zone(0, 0).getLeft());
    EXPECT_GT(zone(0, 1).getLeft()[0], zone(0, 1).getLeft()[31]);
    EXPECT_LT(zone(0, 0).getLeft()[0], zone(0, 0).getLeft()[31]);

    // A new borrower of the same file is loaded before the lender reverses, so the second half
    // checks the opposite direction.
    setText(0, 2, kFilename, path);
    const float* borrowed = zone(0, 2).getLeft();
    set(0, 0, kReverse, 1);  // the lender turns round; its borrower keeps the forward data
    EXPECT_EQ(zone(0, 2).getLeft(), borrowed);
    EXPECT_LT(zone(0, 2).getLeft()[0], zone(0, 2).getLeft()[31]);
    EXPECT_GT(zone(0, 0).getLeft()[0], zone(0, 0).getLeft()[31]);
}

// Loading a file posts an InstrumentSamplesInfo_c describing the set. For example, 4410 mono
// 16-bit frames at 44100 Hz give a length of 4410 / 44100 = 0.1 s. The index posted alongside it
// is -1.
TEST_F(WaveRAM2LoadingTest, FilenameChangePostsTheSetsMaxima) {
    load(4, 2, "a.wav", steadyWav(4410, 100, 44100));
    ASSERT_FALSE(engine.samplesInfo.empty());
    const InstrumentSamplesInfo_c& info = engine.samplesInfo.back();
    EXPECT_EQ(engine.indices.back(), -1);
    EXPECT_EQ(info.set, 4);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.bitDepth, 16);
    EXPECT_EQ(info.sampleRate, 44100);
    EXPECT_FLOAT_EQ(info.lengthSeconds, 0.1f);
}

// The stored name uses backslashes and a different case from the file on disk, yet the 16-frame
// file still loads. The zone's file name reads back with forward slashes and the stored case, not
// the case of the file found.
TEST_F(WaveRAM2LoadingTest, StoredWindowsPathAndOtherCaseStillLoad) {
    std::string windows = at("KITS/Kick.WAV");
    std::replace(windows.begin(), windows.end(), '/', '\\');
    makeFolder("KITS");
    makeFile("KITS/kick.wav", steadyWav(16, 100));
    setText(0, 0, kFilename, windows);
    EXPECT_EQ(zone(0, 0).getLength(), 16);
    EXPECT_EQ(pool->getZoneFileName(0, 0), at("KITS/Kick.WAV"));
}

// The data chunk holds 200 bytes of mono 16-bit audio, that is 100 frames, and the smpl chunk
// loops frames 10 to 60. Loading takes those loop points into the zone's parameters. The new
// values are then written straight into the ParaSet, and the whole set is handled with index -1.
// The stored 20 and 30 win over the file's loops, although file loops stay switched on.
TEST_F(WaveRAM2LoadingTest, FileLoopsReplaceTheZonesUnlessAWholeProgramLoads) {
    using namespace sample_fixtures;
    const std::string bytes =
        wavFile({fmtChunk({1, 1, 44100, 16}), riffChunk("data", std::string(200, '\x10')),
                 smplChunk(1, 10, 60)});
    const std::string path = load(0, 0, "looped.wav", bytes);
    EXPECT_EQ(value(0, 0, kLoopStartFrame), 10);
    EXPECT_EQ(value(0, 0, kLoopEndFrame), 60);

    pool->getParaSet()->setValue(0, param(0, kLoopStartFrame), 20);
    pool->getParaSet()->setValue(0, param(0, kLoopEndFrame), 30);
    pool->parameterChanged(0, -1);
    EXPECT_EQ(value(0, 0, kLoopStartFrame), 20);
    EXPECT_EQ(zone(0, 0).loopEnd, 30);
    EXPECT_TRUE(pool->getUseFileLoops());
}

// Text written to the Cmd Load Filename parameter loads the file into the zone. It also becomes
// the zone's file name and can still be read back as text afterwards.
TEST_F(WaveRAM2LoadingTest, CommandTextLoadsIntoTheZoneAndStays) {
    const std::string path = makeFile("snare.wav", steadyWav(32, 200));
    setText(3, 7, kCmdLoadFilename, path);
    EXPECT_EQ(pool->getZoneFileName(3, 7), path);
    EXPECT_EQ(zone(3, 7).getLength(), 32);
    std::string command;
    pool->getTextString(3, param(7, kCmdLoadFilename), command);
    EXPECT_EQ(command, path);
}

// With auto-load off, writing names only stores them. A reload whose range leaves set 0 out loads
// nothing. Once auto-load is back on, reloadSets(0, 50) loads set 50 but not set 51, so both
// bounds of the range are included.
TEST_F(WaveRAM2LoadingTest, ReloadSetsLoadsNamedZonesOfTheRangeOnly) {
    const std::string a = makeFile("a.wav", steadyWav(8, 100));
    const std::string b = makeFile("b.wav", steadyWav(9, 100));
    pool->setAutoLoad(false);
    setText(0, 0, kFilename, a);
    setText(50, 29, kFilename, b);
    setText(51, 0, kFilename, a);
    pool->reloadSets(3, 2);
    EXPECT_FALSE(pool->hasSamples(0));
    pool->setAutoLoad(true);
    pool->reloadSets(0, 50);
    EXPECT_EQ(zone(0, 0).getLength(), 8);
    EXPECT_EQ(zone(50, 29).getLength(), 9);
    EXPECT_FALSE(pool->hasSamples(51));
}

// Starting from b.wav, stepping forward skips d.txt, whose extension is not a sample one, and
// lands on c.WAV. A.aif lies before b.wav and is never reached here. Stepping fails for the last
// file going forward, for zone 30, which is out of range, and for zone 1, which has no name.
TEST_F(WaveRAM2LoadingTest, StepZoneSampleWalksTheFolderInNameOrder) {
    load(0, 0, "b.wav", steadyWav(2, 100));
    makeFile("A.aif", "not a file");
    makeFile("c.WAV", steadyWav(3, 100));
    makeFile("d.txt", "ignored");
    EXPECT_TRUE(pool->stepZoneSample(true, 0, 0));
    EXPECT_EQ(pool->getZoneFileName(0, 0), at("c.WAV"));
    EXPECT_EQ(zone(0, 0).getLength(), 3);
    EXPECT_FALSE(pool->stepZoneSample(true, 0, 0));  // the last file has no next
    EXPECT_TRUE(pool->stepZoneSample(false, 0, 0));
    EXPECT_EQ(pool->getZoneFileName(0, 0), at("b.wav"));
    EXPECT_FALSE(pool->stepZoneSample(true, 0, 30));
    EXPECT_FALSE(pool->stepZoneSample(true, 0, 1));  // no file name
}

// Without the REX library a REX ending does not load, but the name is still stored for the zone.
// Zone 30 is refused outright.
TEST_F(WaveRAM2LoadingTest, RexEndingsNeedTheRexLibrary) {
    const std::string path = makeFile("loop.RCY", "REX bytes");
    EXPECT_FALSE(pool->loadSampleIntoZone(0, 0, path.c_str()));
    EXPECT_EQ(pool->getZoneFileName(0, 0), path);
    EXPECT_FALSE(pool->loadSampleIntoZone(0, 30, path.c_str()));
}

// Extensions match whatever their case. The empty string and d4u are never sample extensions, and
// the three REX endings count only once the REX library is available.
TEST_F(WaveRAM2LoadingTest, ExtensionListFollowsTheRexLibrary) {
    struct Case {
        const char* extension;
        bool withoutRex;
        bool withRex;
    };
    const Case cases[] = {
        {"WAV", true, true},  {"aif", true, true},   {"AIFF", true, true},
        {"d4t", true, true},  {"d4u", false, false}, {"rx2", false, true},
        {"rex", false, true}, {"rcy", false, true},  {"", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pool->isSampleExtension(c.extension), c.withoutRex) << c.extension;
    // The list holds "wav" twice, so it has five entries. Making REX available adds three, giving
    // eight.
    EXPECT_EQ(pool->getSampleExtensions(), (StringList{"wav", "aif", "aiff", "wav", "d4t"}));
    pool->setRexAvailable(true);
    for (const Case& c : cases)
        EXPECT_EQ(pool->isSampleExtension(c.extension), c.withRex) << c.extension;
    EXPECT_EQ(pool->getSampleExtensions().size(), 8u);
}

// Clearing a set drops its loaded data and empties both text names, the Filename and the Cmd Load
// Filename. The command string starts as "x" so that reading it back shows it was overwritten with
// an empty string.
TEST_F(WaveRAM2LoadingTest, ClearSetEmptiesZonesAndTheirNames) {
    load(6, 0, "a.wav", steadyWav(8, 100));
    setText(6, 1, kCmdLoadFilename, at("a.wav"));
    pool->clearSet(6);
    EXPECT_FALSE(pool->hasSamples(6));
    EXPECT_EQ(pool->getZoneFileName(6, 0), "");
    std::string command = "x";
    pool->getTextString(6, param(1, kCmdLoadFilename), command);
    EXPECT_EQ(command, "");
}

// The zone's lock is held by the LockHolder while the load runs, so loadZoneSample gives up and
// returns false. The lock is released only after the call. The zone stays empty, and exactly one
// load-failed error reaches the presenter.
TEST_F(WaveRAM2LoadingTest, ZoneLockHeldTooLongMakesTheLoadFail) {
    pool_fixtures::ScriptedPresenter presenter;
    const std::string path = makeFile("kick.wav", steadyWav(8, 100));
    pool_fixtures::LockHolder loader(zone(0, 0).lock);
    EXPECT_FALSE(pool->loadZoneSample(0, 0, path.c_str()));
    loader.release();
    EXPECT_EQ(zone(0, 0).getLeft(), nullptr);
    ASSERT_EQ(presenter.errors.size(), 1u);
    EXPECT_EQ(presenter.errors[0], "File Error - Load failed|" + path +
                                       " could not be loaded! Corrupted file or unknown format!");
}

}  // namespace
