// The instrument's acting text parameters, its start-up kit and the moving of
// a moved kit's or loop's sample paths, with the loop-file and kit-file
// loaders replaced by recording doubles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/system/os_lib.h"
#include "instrument/graph/opened_instrument.h"
#include "instrument/settings/kit_glo.h"
#include "platform/os/scoped_test_env.h"
#include "sound/sources/pool/pool_test_support.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

using graph_test::OpenedInstrument;
using graph_test::TestVintrel;
using Tool::Disk::Path_c;

// One call seen by the recording doubles. parameterMeanwhile is what the slot's path parameter
// read while the call ran, which shows whether the path was stored before the save or load; the
// defaulted == lets whole call lists be compared.
struct FileCall {
    std::string kind;
    int slot = -1;
    std::string path;
    std::string parameterMeanwhile;  // the slot's path parameter during the call
    bool operator==(const FileCall&) const = default;
};

// Parameter ids of slot 0's loop save path and loop import path; slot k uses the id plus k.
constexpr int kLoopSavePath = 4973;
constexpr int kLoopImportPath = 4979;

class RecordingVintrel : public TestVintrel {
public:
    using TestVintrel::TestVintrel;
    // Records "save copying" only for a copying, non-D4T save, so the expected calls show which
    // kind of save setting the save path asks for; nothing is written and the answer is always
    // true.
    bool saveLoopFile(int k, const char* path, bool copySample, bool asD4T) override {
        calls.push_back(
            {copySample && !asD4T ? "save copying" : "save", k, path, text(kLoopSavePath + k)});
        return true;
    }
    // A loader that names the file it loaded in the slot's import path.
    bool loadLoopFile(int k, Path_c path) override {
        // The loader overwrites the import path; a test that still reads the given path afterwards
        // shows the instrument stores it again after the loader returns.
        calls.push_back({"load", k, path.c_str(), text(kLoopImportPath + k)});
        Synth::setStringParameter(kLoopImportPath + k, "written by the loader");
        return true;
    }
    // Kit loads are recorded with slot -1 and no parameter text, and answer 1, the value the kit
    // tests treat as a successful load.
    int loadFile(Path_c path) override {
        calls.push_back({"kit", -1, path.c_str(), ""});
        return 1;
    }
    std::string text(int id) {
        std::string out;
        readStringParameter(id, out);
        return out;
    }
    std::vector<FileCall> calls;
};

class TextParametersTest : public OpenedInstrument {
protected:
    // Makes open() build the recording double, which is what makes the static_cast in recorder()
    // valid.
    vst2::OwnedEffect<TestVintrel> makeInstrument(int stereo, int mono) override {
        return vst2::makeOwnedEffect<RecordingVintrel>(stereo, mono, host);
    }
    RecordingVintrel& recorder() { return static_cast<RecordingVintrel&>(*instrument); }
    std::vector<FileCall> loopCalls() {
        std::vector<FileCall> out;
        for (const FileCall& c : recorder().calls) {
            if (c.kind != "kit") out.push_back(c);
        }
        return out;
    }
    std::vector<FileCall> kitCalls() {
        std::vector<FileCall> out;
        for (const FileCall& c : recorder().calls) {
            if (c.kind == "kit") out.push_back(c);
        }
        return out;
    }
    std::string at(const std::string& name) const { return sandbox.folder / name; }
};

// The recorded parameter text equals the path, so the path was stored before the save ran; a host
// call depth of 0 shows the set returned with no host call left open.
TEST_F(TextParametersTest, LoopSavePathSavesItsSlotAndKeepsThePath) {
    open();
    const std::string path = at("loops/groove.KQ_V_Loop");
    instrument->setStringParameter(kLoopSavePath + 2, path.c_str());
    EXPECT_EQ(loopCalls(), (std::vector<FileCall>{{"save copying", 2, path, path}}));
    EXPECT_EQ(recorder().text(kLoopSavePath + 2), path);
    EXPECT_EQ(instrument->hostCallDepth(), 0);
}

// A null text leaves the stored path as it was, an empty text stores the empty string, and neither
// starts a save or a load, for either kind of path.
TEST_F(TextParametersTest, EmptyOrMissingTextOnlyStoresOrLeavesThePath) {
    open();
    instrument->setStringParameter(kLoopSavePath + 2, "/old.KQ_V_Loop");
    recorder().calls.clear();
    instrument->setStringParameter(kLoopSavePath + 2, nullptr);
    EXPECT_EQ(recorder().text(kLoopSavePath + 2), "/old.KQ_V_Loop");
    for (const int id : {kLoopSavePath + 2, kLoopImportPath + 4}) {
        instrument->setStringParameter(id, "");
        EXPECT_EQ(recorder().text(id), "") << id;
    }
    EXPECT_TRUE(recorder().calls.empty());
    EXPECT_EQ(instrument->hostCallDepth(), 0);
}

TEST_F(TextParametersTest, LoopImportPathLoadsItsSlotAndShowsTheGivenPath) {
    open();
    const std::string path = at("loops/break.KQ_V_Loop");
    instrument->setStringParameter(kLoopImportPath + 1, path.c_str());
    EXPECT_EQ(loopCalls(), (std::vector<FileCall>{{"load", 1, path, path}}));
    EXPECT_EQ(recorder().text(kLoopImportPath + 1), path);
}

// The calls are cleared each round so only this slot's two calls remain, in the order the paths
// were set: the save first, then the load.
TEST_F(TextParametersTest, EachSlotsPathsReachOnlyThatSlot) {
    open();
    for (int k = 0; k < Vintrel_c::kLoopSlots; ++k) {
        recorder().calls.clear();
        const std::string path = at("l" + std::to_string(k));
        instrument->setStringParameter(kLoopSavePath + k, path.c_str());
        instrument->setStringParameter(kLoopImportPath + k, path.c_str());
        EXPECT_EQ(loopCalls(),
                  (std::vector<FileCall>{{"save copying", k, path, path}, {"load", k, path, path}}))
            << k;
    }
}

// Id 4972 keeps its text but starts nothing, and kLoopImportPath + 6 lies past the import paths,
// so it starts no load either.
TEST_F(TextParametersTest, OtherTextParametersLoadAndSaveNothing) {
    open();
    instrument->setStringParameter(4972, "/kits/own.KQ_V_Kit");
    instrument->setStringParameter(kLoopImportPath + 6, "/x");
    EXPECT_TRUE(loopCalls().empty());
    EXPECT_EQ(recorder().text(4972), "/kits/own.KQ_V_Kit");
}

// The KQVData registry entry names the content root. Of the two kits, the test expects Starter Kit
// to be loaded, and a later suspend and resume loads no second kit.
TEST_F(TextParametersTest, FirstResumeLoadsTheFirstKitOfTheKitsLibrary) {
    const std::string kits = at("content/KQ V Beat Cellars/KQ V Kits/");
    vintrel::testing::writeFileText(kits + "Starter Kit.KQ_V_Kit", "kit");
    vintrel::testing::writeFileText(kits + "Zebra.KQ_V_Kit", "kit");
    ASSERT_TRUE(OsLib_c::writeRegistryString("KQVData", at("content").c_str()));
    open();
    EXPECT_EQ(kitCalls(), (std::vector<FileCall>{{"kit", -1, kits + "Starter Kit.KQ_V_Kit", ""}}));
    instrument->suspend();
    instrument->resume();
    EXPECT_EQ(kitCalls().size(), 1u);
}

// With no content root set, no kit is loaded and no data folder is made.
TEST_F(TextParametersTest, WithoutAContentRootNoKitIsLookedForAndNothingMade) {
    open();
    EXPECT_TRUE(kitCalls().empty());
    EXPECT_FALSE(std::filesystem::exists(at("data")));
}

// A shared install is copied for the user when the host opens an instance
// (not when a scan constructs one), and the start-up kit comes from the copy.
TEST_F(TextParametersTest, SharedContentIsCopiedAtOpenAndItsKitLoadedFromTheCopy) {
    const std::string kit = "/Morvask/KQV/KQ V Beat Cellars/KQ V Kits/Starter Kit.KQ_V_Kit";
    vintrel::testing::writeFileText(at("shared-data") + kit, "kit");
    { const RecordingVintrel scanned(8, 8, host); }
    EXPECT_FALSE(std::filesystem::exists(at("data")));
    open();
    EXPECT_EQ(kitCalls(), (std::vector<FileCall>{{"kit", -1, at("data") + kit, ""}}));
    EXPECT_EQ(vintrel::testing::readFileText(at("data") + kit), "kit");
}

// Stored and new kit or loop file paths, the zone file a sound held, and the
// path it holds after the rebase.
TEST_F(TextParametersTest, MovedSamplesFollowTheirKitOrLoopOnlyAtAFolderBoundary) {
    open();
    WaveRAM2_c& pool = instrument->samplePool();
    const std::string was = at("was/");
    const std::string now = at("now/");
    // k is -1 for a kit rebase, otherwise the loop slot whose slices may follow the loop file.
    const struct {
        int k;
        bool savedToLibrary;
        const char* file;  // the kit or loop file, below was/ and now/
        int sound;
        const char* stored;  // below was/
        const char* moved;   // below now/, or null: left as it was
    } cases[] = {
        {-1, false, "Kits/k.KQ_V_Kit", 3, "Kits/a.wav", "Kits/a.wav"},
        {-1, false, "Kits/k.KQ_V_Kit", 4, "Kits2/b.wav", nullptr},
        {-1, false, "Kits/k.KQ_V_Kit", 50, "Kits/Sub/c.wav", "Kits/Sub/c.wav"},
        {-1, true, "Kits/k.KQ_V_Kit", 5, "Pads/1/d.wav", "Pads/1/d.wav"},
        {2, false, "Loops/l.KQ_V_Loop", Vintrel_c::firstSoundOfLoop(2) + 63, "Loops/e.wav",
         "Loops/e.wav"},
        {2, false, "Loops/l.KQ_V_Loop", Vintrel_c::firstSoundOfLoop(3), "Loops/f.wav", nullptr},
        {2, false, "Loops/l.KQ_V_Loop", 0, "Loops/g.wav", nullptr},
    };
    const int filename = pool_layout::zoneParameter(0, pool_layout::kFilename);
    for (const auto& c : cases) {
        // The sample is written at its new place only for cases that move, so hasSamples
        // afterwards tells whether the rebase loaded it from the new path.
        if (c.moved != nullptr) {
            vintrel::testing::writeFileText(now + c.moved, pool_fixtures::wavOf({1000, 2000}));
        }
        // Auto-load is turned off before the stored path is written, so the sound holds no samples
        // until the rebase reloads it.
        pool.setAutoLoad(false);
        pool.setText(c.sound, filename, (was + c.stored).c_str());
        instrument->kitSettings().setValue(0, KitGlo_c::kSavedToLibrary, c.savedToLibrary);
        instrument->rebaseKitSamples(Path_c((was + c.file).c_str()), Path_c((now + c.file).c_str()),
                                     c.k);
        // Kits2/b.wav shares the start of Kits/ but not at a folder boundary, so it stays; loop
        // 3's first sound and pad 0 are not slices of loop 2, so they stay; Pads/1/d.wav follows
        // only because the kit was saved to the library.
        const std::string expected = c.moved != nullptr ? now + c.moved : was + c.stored;
        EXPECT_EQ(pool.getZoneFileName(c.sound, 0), expected) << c.stored;
        EXPECT_EQ(pool.hasSamples(c.sound), c.moved != nullptr) << c.stored;
    }
}

// An empty old path or an empty new path leaves the stored sample path unchanged.
TEST_F(TextParametersTest, AnEmptyPathLeavesTheSamplePathsAlone) {
    open();
    WaveRAM2_c& pool = instrument->samplePool();
    const int filename = pool_layout::zoneParameter(0, pool_layout::kFilename);
    pool.setAutoLoad(false);
    pool.setText(0, filename, "/was/a.wav");
    instrument->rebaseKitSamples(Path_c(""), Path_c("/now/k.KQ_V_Kit"), -1);
    instrument->rebaseKitSamples(Path_c("/was/k.KQ_V_Kit"), Path_c(""), -1);
    EXPECT_EQ(pool.getZoneFileName(0, 0), "/was/a.wav");
}

}  // namespace
