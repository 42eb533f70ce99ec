// Sounds whose sample files are missing today (moved away, on a drive that
// is not mounted) through every save: a bank, a kit or a loop saved while the
// file is away still holds the sound, which plays again once the file is
// back.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/instrument/files/kit_file_fixture.h"
#include "tests/instrument/sounds/loop_sample.h"

namespace {

using kit_file_test::KitFileFixture;

// A save and the load that brings its bytes back.
struct Route {
    const char* what;
    std::function<std::vector<uint8_t>()> save;
    std::function<bool(const std::vector<uint8_t>&)> load;
};

class MissingSampleSavesTest : public KitFileFixture {
protected:
    void SetUp() override { open(); }

    std::vector<uint8_t> savedBank() {
        void* data = nullptr;
        const int32_t size = instrument->getChunk(&data, false);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return size > 0 ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{};
    }
    bool loadBank(std::vector<uint8_t> bank) {
        return instrument->setChunk(bank.data(), static_cast<int32_t>(bank.size()), false) > 0;
    }
    // The file's bytes after `save` wrote it, and the file loaded from bytes.
    std::vector<uint8_t> savedFile(const std::string& path, const std::function<bool()>& save) {
        if (!save()) return {};
        const std::string text = bytesOf(path);
        return {text.begin(), text.end()};
    }
    bool loadFile(const std::string& path, const std::vector<uint8_t>& bytes,
                  const std::function<bool()>& load) {
        vintrel::testing::writeFileText(path, std::string(bytes.begin(), bytes.end()));
        return load();
    }
    Route bankRoute() {
        return {"bank", [this] { return savedBank(); },
                [this](const std::vector<uint8_t>& b) { return loadBank(b); }};
    }
    Route kitRoute() {
        const std::string kit = files / "kit.KQ_V_Kit";
        return {"kit",
                [this, kit] {
                    return savedFile(
                        kit, [&] { return instrument->saveKitFile(kit.c_str(), false, true); });
                },
                [this, kit](const std::vector<uint8_t>& b) {
                    return loadFile(kit, b, [&] { return instrument->loadFile(kit.c_str()) == 1; });
                }};
    }
    Route loopRoute(int k) {
        const std::string loop = files / "loop.KQ_V_Loop";
        return {"loop",
                [this, loop, k] {
                    return savedFile(loop, [&] {
                        return instrument->saveLoopFile(k, loop.c_str(), false, false);
                    });
                },
                [this, loop, k](const std::vector<uint8_t>& b) {
                    return loadFile(loop, b, [&] {
                        return instrument->loadLoopFile(k, Tool::Disk::Path_c(loop.c_str()));
                    });
                }};
    }
    // The file goes away while `whileAway` runs, then comes back.
    void withFileAway(const std::string& path, const std::function<void()>& whileAway) {
        std::filesystem::rename(path, path + ".away");
        whileAway();
        std::filesystem::rename(path + ".away", path);
    }
};

// Before, a pad counted only while its sample was loaded: saved with the
// file away, it was left out and came back "Empty" with no sample path.
TEST_F(MissingSampleSavesTest, PadWhoseSampleIsMissingSurvivesASaveAndPlaysOnceTheFileIsBack) {
    for (const Route& route : {bankRoute(), kitRoute()}) {
        const std::string sample = givePadSample(3, files / "samples");
        sounds().setText(3, VintrelGloIns_c::kProgramName, "MyKick");
        ASSERT_TRUE(instrument->samplePool().hasSamples(3)) << route.what;
        const std::vector<uint8_t> withSample = route.save();
        std::vector<uint8_t> savedWhileAway;
        withFileAway(sample, [&] {
            ASSERT_TRUE(route.load(withSample)) << route.what;
            ASSERT_FALSE(instrument->samplePool().hasSamples(3)) << route.what;
            savedWhileAway = route.save();
        });
        instrument->unloadAllPads();
        ASSERT_TRUE(route.load(savedWhileAway)) << route.what;
        EXPECT_TRUE(instrument->samplePool().hasSamples(3)) << route.what;
        EXPECT_EQ(instrument->samplePool().getZoneFileName(3, 0), sample) << route.what;
        EXPECT_EQ(nameOf(3), "MyKick") << route.what;
    }
}

// Before, a loop counted only while its sample was loaded: its 64 slice
// programs were left out of a save while the file was away.
TEST_F(MissingSampleSavesTest, LoopWhoseSampleIsMissingKeepsItsSlicesThroughASave) {
    constexpr int kLoop = 2;
    const int slice = Vintrel_c::firstSoundOfLoop(kLoop) + 1;
    const std::string sample = files / "groove.wav";
    for (const Route& route : {bankRoute(), loopRoute(kLoop)}) {
        ASSERT_TRUE(instrument_test::loadLoopSample(*instrument, sample, kLoop)) << route.what;
        const int slices = instrument->loopSlicer(kLoop).getSliceCount();
        ASSERT_GT(slices, 1) << route.what;
        sounds().setValue(slice, VintrelGloIns_c::kCoarseTune, 7);
        const std::vector<uint8_t> withSample = route.save();
        // As a reopened project finds it: the slot holds no sample data yet.
        instrument->loopSlicer(kLoop).clear();
        std::vector<uint8_t> savedWhileAway;
        withFileAway(sample, [&] {
            ASSERT_TRUE(route.load(withSample)) << route.what;
            ASSERT_FALSE(instrument->loopSlicer(kLoop).hasSample()) << route.what;
            savedWhileAway = route.save();
        });
        instrument->loopSlicer(kLoop).clear();
        sounds().setValue(slice, VintrelGloIns_c::kCoarseTune, 0);
        ASSERT_TRUE(route.load(savedWhileAway)) << route.what;
        EXPECT_TRUE(instrument->loopSlicer(kLoop).hasSample()) << route.what;
        EXPECT_EQ(instrument->loopSlicer(kLoop).getSliceCount(), slices) << route.what;
        EXPECT_EQ(sounds().getValue(slice, VintrelGloIns_c::kCoarseTune), 7) << route.what;
    }
}

}  // namespace
