// Sample files put into a folder for saving and exported for editing, with
// the free-name rule; stored paths moved along with a moved kit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "sound/sources/pool/free_file_name.h"
#include "support/wait_until.h"
#include "tests/sound/sources/pool/rex_pool_fixture.h"

namespace {

using namespace pool_fixtures;
using pool_layout::kFilename;
using Tool::Disk::Path_c;

// The nth candidate for a clash: with no trailing digits the name gets "_" and n-1 (kick → kick_0,
// kick_1); with trailing digits the number grows by n and loses its leading zeros (07+1 = 8, 09+1
// = 10); the extension is kept, and a dot in a folder name is not taken as one.
TEST(FreeFileName, CountsOnATrailingNumberOrAddsOne) {
    const struct {
        const char* clash;
        int n;
        const char* candidate;
    } cases[] = {
        {"/k/kick.wav", 1, "/k/kick_0.wav"},  {"/k/kick.wav", 2, "/k/kick_1.wav"},
        {"/k/take07.wav", 1, "/k/take8.wav"}, {"/k/take07.wav", 2, "/k/take9.wav"},
        {"/k/09.aif", 1, "/k/10.aif"},        {"/k/loop", 1, "/k/loop_0"},
        {"/k.d/loop", 1, "/k.d/loop_0"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(freeNameCandidate(Path_c(c.clash), c.n).c_str(), c.candidate) << c.clash;
    }
}

class WaveRAM2Files : public RexPoolFixture {
protected:
    // Points zone 0 of the set at the source, then copies it into "out"; the result is the copy's
    // path, or empty when the copy fails.
    std::string saved(int set, const std::string& source, bool asD4T = false) {
        setText(set, 0, kFilename, source);
        return pool->copySampleForSaving(set, 0, Path_c(at("out").c_str()), asD4T).c_str();
    }
    std::string out(const std::string& name) const { return at("out/" + name); }
};

TEST_F(WaveRAM2Files, SavingAPadTwiceReusesItsCopy) {
    makeFolder("out");
    const std::string source = makeFile("pads/kick.wav", steadyWav(8, 100));
    EXPECT_EQ(saved(0, source), out("kick.wav"));
    // The second save finds the identical copy already there and writes nothing new.
    EXPECT_EQ(saved(0, source), out("kick.wav"));
    EXPECT_EQ(entryCount(at("out")), 1);
    EXPECT_EQ(readFile(out("kick.wav")), readFile(source));
}

TEST_F(WaveRAM2Files, DifferentFilesOfOneNameTakeFreeNamesAndEqualOnesAreFound) {
    makeFolder("out");
    const std::string a = makeFile("a/kick.wav", steadyWav(8, 100));
    const std::string b = makeFile("b/kick.wav", steadyWav(8, 200));
    const std::string c = makeFile("c/kick.wav", steadyWav(8, 300));
    const std::string d = makeFile("d/kick.wav", steadyWav(8, 200));
    EXPECT_EQ(saved(0, a), out("kick.wav"));
    // b differs from kick.wav, so it takes kick_0.
    EXPECT_EQ(saved(1, b), out("kick_0.wav"));
    // c differs from both earlier files, so it takes kick_1.
    EXPECT_EQ(saved(2, c), out("kick_1.wav"));
    // d has the same content as b, so b's copy is found and no fourth file is made.
    EXPECT_EQ(saved(3, d), out("kick_0.wav"));
    EXPECT_EQ(entryCount(at("out")), 3);
}

TEST_F(WaveRAM2Files, ATrailingNumberIsCountedOn) {
    makeFile("out/take07.wav", steadyWav(8, 1));
    // take07.wav already holds other content, so the counted-on name take8 is used.
    EXPECT_EQ(saved(0, makeFile("in/take07.wav", steadyWav(8, 2))), out("take8.wav"));
}

TEST_F(WaveRAM2Files, AFailedCopyGivesAnEmptyPath) {
    makeFolder("out");
    const std::string source = makeFile("in/gone.wav", steadyWav(8, 5));
    setText(0, 0, kFilename, source);
    // The source is removed after its name is stored, so the copy fails; set 1 never had a file at
    // all.
    std::filesystem::remove(source);
    EXPECT_TRUE(pool->copySampleForSaving(0, 0, Path_c(at("out").c_str()), false).isEmpty());
    EXPECT_TRUE(pool->copySampleForSaving(1, 0, Path_c(at("out").c_str()), false).isEmpty());
    EXPECT_EQ(entryCount(at("out")), 0);
}

TEST_F(WaveRAM2Files, ARexLoopIsSavedAsD4TWithOrWithoutTheOption) {
    makeFolder("out");
    const std::string loop = rexFile("in/loop.rx2", test_rex::loop({100, 200}));
    for (bool asD4T : {false, true}) {
        // A REX zone is written as a converted D4T whatever the flag, and the second pass finds
        // the first file.
        EXPECT_EQ(saved(51, loop, asD4T), out("loop.d4t")) << asD4T;
    }
    EXPECT_EQ(entryCount(at("out")), 1);
    WaveSample_c check;
    // 100 + 200 frames of the two slices give 300.
    EXPECT_EQ(check.loadD4T(out("loop.d4t").c_str()), 300);
}

TEST_F(WaveRAM2Files, ConvertingNeverOverwritesAnUnrelatedFile) {
    const std::string unrelated = makeFile("out/loop.d4t", "someone else's file");
    const std::string loop = rexFile("in/loop.rx2", test_rex::loop({100}));
    // loop.d4t holds other content, so the conversion goes to loop_0 and leaves that file as it
    // was.
    EXPECT_EQ(saved(51, loop), out("loop_0.d4t"));
    EXPECT_EQ(readFile(unrelated), "someone else's file");
    // A repeat save finds loop_0, so the folder ends with two entries.
    EXPECT_EQ(saved(51, loop), out("loop_0.d4t"));
    EXPECT_EQ(entryCount(at("out")), 2);
}

TEST_F(WaveRAM2Files, WithTheD4TOptionAD4TSourceIsCopiedUnchanged) {
    makeFolder("out");
    WaveSample_c source;
    load(0, 0, "in/x.wav", steadyWav(16, 700));
    // Writes zone 0 as a D4T file that set 1 then uses as its source.
    ASSERT_GT(zone(0, 0).saveD4T(at("in/kit.d4t").c_str()), 0);
    // With the D4T option, a D4T source is copied byte for byte.
    EXPECT_EQ(saved(1, at("in/kit.d4t"), true), out("kit.d4t"));
    EXPECT_EQ(readFile(out("kit.d4t")), readFile(at("in/kit.d4t")));
}

TEST_F(WaveRAM2Files, ExportWritesAWavOrCopiesOneUnderAFreeName) {
    using namespace sample_fixtures;
    makeFolder("edit");
    const std::string aiff =
        makeFile("in/snare.aif",
                 aiffFile("AIFF", {commChunk(1, 4, 16), ssndChunk(big(0x1234, 2) + big(0x8000, 2) +
                                                                  big(0x7FFF, 2) + big(0, 2))}));
    setText(0, 0, kFilename, aiff);
    const Path_c folder(at("edit").c_str());
    EXPECT_STREQ(pool->exportZoneAsWav(0, 0, folder, true).c_str(), at("edit/snare.wav").c_str());
    // Export does not look for an identical file: a second export takes a free name.
    EXPECT_STREQ(pool->exportZoneAsWav(0, 0, folder, true).c_str(), at("edit/snare_0.wav").c_str());
    WaveSample_c check;
    EXPECT_EQ(check.loadWav(at("edit/snare.wav").c_str()), 4);

    // A WAV source is exported as an unchanged copy.
    const std::string wav = load(1, 0, "in/hat.wav", steadyWav(8, 900));
    EXPECT_STREQ(pool->exportZoneAsWav(1, 0, folder, true).c_str(), at("edit/hat.wav").c_str());
    EXPECT_EQ(readFile(at("edit/hat.wav")), readFile(wav));
}

// A mono AIFF of four samples.
std::string snareAiff() {
    using namespace sample_fixtures;
    return aiffFile("AIFF", {commChunk(1, 4, 16), ssndChunk(std::string(8, '\x11'))});
}

// True once another thread holds the lock.
bool heldElsewhere(Lock_c& lock) {
    // Polls until tryLock fails, which means another thread holds the lock.
    return test_support::waitUntil([&lock] {
        if (!lock.tryLock()) return true;
        // A successful tryLock is undone at once so the poll itself never keeps the lock.
        lock.unlock();
        return false;
    });
}

// A file write of a zone runs on its own thread while the test holds the
// zone's lock, as a voice or a loader might. The write waits for that lock
// past the test's own cap, so a writer that takes the locks the wrong way
// round is still waiting, holding nothing else, when the test looks.
class ZoneWriteWhileHeld {
public:
    // Three times the test's cap, so a writer blocked on the zone lock is still waiting when
    // heldElsewhere gives up.
    static constexpr std::chrono::seconds kWriterWait = 3 * test_support::kGenerousCap;

    ZoneWriteWhileHeld(WaveSample_c& zone, std::function<Path_c()> write) : zone_(zone) {
        // The longer wait is set before the test takes the zone lock and before the writer starts.
        zone_.lock.setWait(kWriterWait);
        held_ = zone_.lock.lock();
        thread_ = std::thread([this, write] { result_ = write(); });
    }
    ~ZoneWriteWhileHeld() { finish(); }
    bool zoneHeld() const { return held_; }
    // Lets the write go on and answers what it wrote.
    Path_c finish() {
        // Releasing the zone lock lets the writer go on; the join waits for its result.
        if (held_) zone_.lock.unlock();
        held_ = false;
        if (thread_.joinable()) thread_.join();
        // Restores the default wait so the next case and later tests are not affected.
        zone_.lock.setWait(Lock_c::kWait);
        return result_;
    }

private:
    WaveSample_c& zone_;
    bool held_ = false;
    std::thread thread_;
    Path_c result_;
};

// The test holds the zone lock, so a writer that takes the loader lock first holds it while it
// waits; a writer that waits for the zone lock first leaves the loader lock free, and
// heldElsewhere fails.
TEST_F(WaveRAM2Files, ZoneFileWritesTakeTheLoaderLockBeforeTheZoneLock) {
    makeFolder("out");
    load(0, 0, "in/snare.aif", snareAiff());
    const Path_c folder(at("out").c_str());
    const struct {
        const char* what;
        std::function<Path_c()> write;
        const char* written;
    } cases[] = {
        {"D4T", [&] { return pool->copySampleForSaving(0, 0, folder, true); }, "snare.d4t"},
        {"WAV", [&] { return pool->exportZoneAsWav(0, 0, folder, true); }, "snare.wav"},
    };
    for (const auto& c : cases) {
        ZoneWriteWhileHeld write(zone(0, 0), c.write);
        ASSERT_TRUE(write.zoneHeld()) << c.what;
        EXPECT_TRUE(heldElsewhere(pool->getLoaderLock())) << c.what;
        EXPECT_STREQ(write.finish().c_str(), out(c.written).c_str()) << c.what;
    }
}

TEST_F(WaveRAM2Files, ExportNeverReplacesAFileThatAppearedUnderItsName) {
    makeFolder("out");
    load(0, 0, "in/snare.aif", snareAiff());
    const Path_c folder(at("out").c_str());
    ZoneWriteWhileHeld write(zone(0, 0), [&] { return pool->exportZoneAsWav(0, 0, folder, true); });
    // Once the writer holds the loader lock, its name must be chosen against a file that appears
    // during the wait.
    ASSERT_TRUE(heldElsewhere(pool->getLoaderLock()));
    makeFile("out/snare.wav", "the user's own take");
    // The file the test made under snare.wav is kept, and the export takes snare_0.
    EXPECT_STREQ(write.finish().c_str(), out("snare_0.wav").c_str());
    EXPECT_EQ(readFile(out("snare.wav")), "the user's own take");
    EXPECT_EQ(entryCount(at("out")), 2);
}

TEST_F(WaveRAM2Files, ExportOfARexZoneUsesItsFilename) {
    makeFolder("edit");
    // Two slices of 50 frames give the zone 100 frames, and the export is named after groove.rx2.
    setText(51, 0, kFilename, rexFile("in/groove.rx2", test_rex::loop({50, 50})));
    ASSERT_EQ(zone(51, 0).getLength(), 100);
    const Path_c folder(at("edit").c_str());
    EXPECT_STREQ(pool->exportZoneAsWav(51, 0, folder, true).c_str(), at("edit/groove.wav").c_str());
    // Set 52 holds no file, so nothing is exported.
    EXPECT_TRUE(pool->exportZoneAsWav(52, 0, folder, true).isEmpty());
}

TEST_F(WaveRAM2Files, RebasingMovesOnlyPathsInsideTheOldFolder) {
    // With auto-load off, setting the Filename only stores these paths.
    pool->setAutoLoad(false);
    const struct {
        const char* stored;
        const char* moved;
    } cases[] = {
        {"D:\\Kits\\Old\\Drums\\k.wav", "E:/New/Drums/k.wav"},
        {"C:\\Other\\k.wav", "C:\\Other\\k.wav"},
        {"D:\\Kits\\Old2\\k.wav", "D:\\Kits\\Old2\\k.wav"},
        {"d:\\kits\\old\\s.wav", "E:/New/s.wav"},
    };
    for (int i = 0; i < 4; ++i) setText(i, 3, kFilename, cases[i].stored);
    // Over sets 0 to 50, a path inside D:\Kits\Old, matched without regard to case, moves under
    // E:\New with forward slashes; Old2 is a different folder, so its path is not inside Old and
    // keeps its backslashes as stored.
    pool->rebaseSamplePaths(Path_c("D:\\Kits\\Old"), Path_c("E:\\New"), 0, 50);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pool->getZoneFileName(i, 3), cases[i].moved) << i;
}

TEST_F(WaveRAM2Files, RebasingWithAFolderEndingInASeparatorOrOutsideTheSetsChangesAsExpected) {
    pool->setAutoLoad(false);
    setText(5, 0, kFilename, "/kits/old/a.wav");
    setText(60, 0, kFilename, "/kits/old/b.wav");
    // A separator at the end of the old folder still matches; set 60 lies outside 0 to 50 and is
    // left alone.
    pool->rebaseSamplePaths(Path_c("/kits/old/"), Path_c("/kits/new"), 0, 50);
    EXPECT_EQ(pool->getZoneFileName(5, 0), "/kits/new/a.wav");
    EXPECT_EQ(pool->getZoneFileName(60, 0), "/kits/old/b.wav");
    // A range whose last set comes before its first covers nothing, so set 60 keeps its path.
    pool->rebaseSamplePaths(Path_c("/kits/old"), Path_c("/kits/new"), 60, 59);
    EXPECT_EQ(pool->getZoneFileName(60, 0), "/kits/old/b.wav");
}

}  // namespace
