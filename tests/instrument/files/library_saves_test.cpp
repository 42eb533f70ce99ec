// Pads and kits saved into the library: their samples are filed into the pad
// library's type folders under paths relative to the content's cellar, and
// such paths load again through the sample pool's search folders, both at
// the save (the zone reloads from the copy) and when the file is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/system/os_lib.h"
#include "framework/base/threads/process_globals.h"
#include "tests/instrument/files/kit_file_fixture.h"

namespace {

using kit_file_test::KitFileFixture;

class LibrarySavesTest : public KitFileFixture {
protected:
    LibrarySavesTest() {
        clearSharedLists();
        OsLib_c::writeRegistryString("KQVData", (files / "content").c_str());
    }
    ~LibrarySavesTest() override { clearSharedLists(); }
    static void clearSharedLists() {
        processGlobals().sharedUserSampleFolders.clear();
        processGlobals().sharedUserSampleFoldersKnown = false;
        processGlobals().sharedSearchFolders.clear();
    }
    // Pad n plays a 441 Hz sine near full scale from zone 0.
    void giveSinePad(int n, const std::string& path) {
        std::vector<int16_t> samples(2000);
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<int16_t>(20000.0 * std::sin(2.0 * M_PI * 441.0 * i / 44100.0));
        }
        vintrel::testing::writeFileText(path, pool_fixtures::wavOf(samples));
        instrument->samplePool().setText(n, commandOf(0), path.c_str());
    }
    std::string cellar() const { return files / "content/KQ V Beat Cellars"; }
    // The file zone 0 of sound n was loaded from; empty when it holds nothing.
    std::string loadedFile(int n) {
        const WaveSample_c* zone = instrument->samplePool().getZone(n, 0);
        if (zone == nullptr || zone->getLength() < 1) return "";
        const char* name = zone->getSharing().getFileName();
        return name != nullptr ? name : "";
    }
    // The pad's peak on host channels 0 and 1 over a few blocks after a note
    // at its "Trigger".
    float peakOnKey(int n) {
        noteOn(n, trigger(n));
        float left = 0.0f;
        float right = 0.0f;
        for (int block = 0; block < 4; ++block) {
            renderBlock(256);
            left = std::max(left, outputs->peak(0, 256));
            right = std::max(right, outputs->peak(1, 256));
        }
        return std::min(left, right);
    }
};

TEST_F(LibrarySavesTest, PadSavedToTheLibraryLoadsBackWithItsSample) {
    open();
    givePadSample(4, files / "elsewhere");
    sounds().setValue(4, VintrelGloIns_c::kSoundType, 1);
    const std::string pad = cellar() + "/KQ V Pads/kick.KQ_V_Pad";
    const std::string copy = cellar() + "/KQ V Pads/1/pad4.wav";
    instrument->savePadFile(4, pad.c_str(), true, false, false);
    EXPECT_EQ(zoneCommand(4, 0), "KQ V Pads/1/pad4.wav");
    EXPECT_EQ(loadedFile(4), copy);
    ASSERT_TRUE(std::filesystem::is_regular_file(pad));
    ASSERT_GT(instrument->readProgramFile(9, pad.c_str()), 0);
    EXPECT_EQ(loadedFile(9), copy);
    EXPECT_EQ(bytesOf(copy), bytesOf(files / "elsewhere/pad4.wav"));
}

TEST_F(LibrarySavesTest, KitSavedToTheLibraryLoadsBackWithItsSamples) {
    open();
    giveSinePad(0, files / "elsewhere/pad0.wav");
    givePadSample(3, files / "elsewhere");
    sounds().setValue(0, VintrelGloIns_c::kSoundType, 1);
    sounds().setValue(3, VintrelGloIns_c::kSoundType, 2);
    const std::string kit = cellar() + "/KQ V Kits/mine.KQ_V_Kit";
    ASSERT_TRUE(instrument->saveKitFile(kit.c_str(), true, false));
    instrument->unloadAllPads();
    EXPECT_EQ(loadedFile(0), "");
    ASSERT_GT(instrument->loadFile(kit.c_str()), 0);
    EXPECT_EQ(zoneCommand(0, 0), "KQ V Pads/1/pad0.wav");
    EXPECT_EQ(loadedFile(0), cellar() + "/KQ V Pads/1/pad0.wav");
    EXPECT_EQ(loadedFile(3), cellar() + "/KQ V Pads/2/pad3.wav");
    // The loaded programs reach the audio thread in the blocks that follow.
    for (int block = 0; block < 4; ++block) renderBlock(256);
    EXPECT_GT(peakOnKey(0), 0.01f);
}

}  // namespace
