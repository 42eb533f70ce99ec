// REX files rendered into a zone through our own test library: slices laid end
// to end, the description handed to the instrument, every refusal of the
// library's answers leaving the zone as it was, and one rendering shared by
// the zones that load the same file.
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/base/threads/audio_thread.h"
#include "support/realtime_check.h"
#include "tests/sound/sources/pool/rex_pool_fixture.h"

namespace {

using namespace pool_fixtures;
using pool_layout::kFilename;

class WaveRAM2Rex : public RexPoolFixture {};

// The slices of 100, 200 and 300 frames render one after another into 600 frames. The description
// records each slice's end as a running total: 100, 300, 600. The zone reports 24 bits, although
// the file gives only channels and rate.
TEST_F(WaveRAM2Rex, SlicesRenderEndToEndIntoOneZone) {
    const std::string path = rexFile("loop.rx2", test_rex::loop({100, 200, 300}, 2, 48000));
    ASSERT_TRUE(pool->loadSampleIntoZone(60, 0, path.c_str()));
    const WaveSample_c& z = zone(60, 0);
    ASSERT_EQ(z.getLength(), 600);
    EXPECT_EQ(z.getFormat().channels, 2);
    EXPECT_EQ(z.getFormat().sampleRate, 48000);
    EXPECT_EQ(z.getFormat().bitDepth, 24);
    // Slice i rendered (i + 1) / 100, normalised to the loudest.
    EXPECT_FLOAT_EQ(z.getLeft()[0] * 3.0f, z.getLeft()[599]);
    // Frame 150 lies in slice 1, the second slice, at 2/3 of the peak, and frame 300 begins slice
    // 2, at the peak. So left[150] × 3 = 2 × peak = left[300] × 2.
    EXPECT_FLOAT_EQ(z.getLeft()[150] * 3.0f, z.getLeft()[300] * 2.0f);
    EXPECT_FLOAT_EQ(z.getRight()[599], -z.getLeft()[599]);
    EXPECT_EQ(pool->getZoneFileName(60, 0), path);
    EXPECT_STREQ(z.getSharing().getFileName(), path.c_str());

    ASSERT_EQ(engine.rexInfo.size(), 1u);
    EXPECT_EQ(engine.rexInfo[0].set, 60);
    EXPECT_EQ(engine.rexInfo[0].sliceEnds, (std::vector<int32_t>{100, 300, 600}));
    EXPECT_FLOAT_EQ(engine.rexInfo[0].tempo, 120.0f);
}

// 70 slices of 10 frames make 700 frames. A mono file leaves the right channel null.
TEST_F(WaveRAM2Rex, EverySliceOfTheFileIsRendered) {
    const std::string path = rexFile("long.rex", test_rex::loop(std::vector<int32_t>(70, 10), 1));
    ASSERT_TRUE(pool->loadRexIntoZone(51, 0, path.c_str()));
    EXPECT_EQ(zone(51, 0).getLength(), 700);
    EXPECT_EQ(zone(51, 0).getRight(), nullptr);
    ASSERT_EQ(engine.rexInfo.size(), 1u);
    EXPECT_EQ(engine.rexInfo[0].sliceEnds.size(), 70u);
}

TEST_F(WaveRAM2Rex, NoDescriptionIsPostedWhileThatIsOff) {
    // With posting off, the load still succeeds, but no slice description reaches the instrument.
    pool->setPostRexInfo(false);
    ASSERT_TRUE(pool->loadRexIntoZone(51, 0, rexFile("a.rx2", test_rex::loop({10})).c_str()));
    EXPECT_TRUE(engine.rexInfo.empty());
}

// Each bad file is loaded over a zone that already holds kept.wav. Every refusal must keep that
// zone's 10 frames and its file name, and post no description. The result codes are values the
// test library returns instead of success.
TEST_F(WaveRAM2Rex, RefusedAnswersLeaveTheZoneAsItWas) {
    using test_rex::File;
    const struct {
        const char* what;
        File (*make)();
    } cases[] = {
        {"create refused",
         [] {
             File f = test_rex::loop({10});
             f.createResult = 105;
             return f;
         }},
        {"info refused",
         [] {
             File f = test_rex::loop({10});
             f.infoResult = 3;
             return f;
         }},
        {"slice info refused",
         [] {
             File f = test_rex::loop({10, 10});
             f.slices[1].infoResult = 3;
             return f;
         }},
        {"three channels", [] { return test_rex::loop({10}, 3); }},
        {"no channel", [] { return test_rex::loop({10}, 0); }},
        {"rate 0", [] { return test_rex::loop({10}, 2, 0); }},
        {"rate above 1 MHz", [] { return test_rex::loop({10}, 2, 1000001); }},
        {"negative rate", [] { return test_rex::loop({10}, 2, -44100); }},
        {"negative slice",
         [] {
             return test_rex::loop({10, -5, 10});
         }},
        {"total past 32 bits",
         [] {
             // Two slices of 0x7FFFFFF0 frames add up to more than a 32-bit signed total can hold.
             return test_rex::loop({0x7FFFFFF0, 0x7FFFFFF0});
         }},
        {"total past a zone", [] { return test_rex::loop({0x7FFFFFF0}); }},
        {"no slices", [] { return test_rex::loop({}); }},
        {"only empty slices",
         [] {
             return test_rex::loop({0, 0});
         }},
        {"more slices claimed than the file has",
         [] {
             File f = test_rex::loop({10});
             f.info.sliceCount = 2;
             f.keepSliceCount = true;
             return f;
         }},
    };
    const std::string wav = load(70, 0, "kept.wav", steadyWav(10, 1000));
    ASSERT_EQ(zone(70, 0).getLength(), 10);
    for (const auto& c : cases) {
        // The same path is overwritten for each case.
        const std::string path = rexFile("bad.rx2", c.make());
        EXPECT_FALSE(pool->loadRexIntoZone(70, 0, path.c_str())) << c.what;
        EXPECT_EQ(zone(70, 0).getLength(), 10) << c.what;
        EXPECT_STREQ(zone(70, 0).getSharing().getFileName(), wav.c_str()) << c.what;
    }
    EXPECT_TRUE(engine.rexInfo.empty());
}

// A count a library may report for a broken file: refused before a single
// slice is asked for, with no more allocated than for any refused file.
TEST_F(WaveRAM2Rex, SliceCountsAboveTheBoundAreRefusedWithoutAllocating) {
    // The file reports `slices` slices and answers that many slice queries, though it was built
    // with one.
    const auto claiming = [](int32_t slices) {
        test_rex::File file = test_rex::loop({1});
        file.info.sliceCount = slices;
        file.keepSliceCount = true;
        file.answeredSlices = slices;
        return file;
    };
    const auto allocationsOfLoad = [&](const std::string& path, bool& loaded) {
        // Allocations are counted only for the load, run as if on the audio thread.
        RealtimeCheck check;  // counts what is allocated inside the scope
        AudioThreadScope counted;
        loaded = pool->loadRexIntoZone(70, 0, path.c_str());
        return check.allocations();
    };
    const std::string wav = load(70, 0, "kept.wav", steadyWav(10, 1000));
    bool loaded = true;
    // A file refused for a sample rate of 0 gives the baseline number of allocations that any
    // refusal may reach.
    const unsigned refusedForItsRate =
        allocationsOfLoad(rexFile("rate0.rx2", test_rex::loop({1}, 2, 0)), loaded);
    ASSERT_FALSE(loaded);
    // Counts above 65536 are refused before any slice is read. Each needs no more allocations than
    // the baseline and leaves kept.wav in place.
    for (int32_t slices : {65537, 3000000, INT32_MAX}) {
        const unsigned allocations =
            allocationsOfLoad(rexFile("absurd.rx2", claiming(slices)), loaded);
        EXPECT_FALSE(loaded) << slices;
        EXPECT_LE(allocations, refusedForItsRate) << slices;
        EXPECT_EQ(zone(70, 0).getLength(), 10) << slices;
        EXPECT_STREQ(zone(70, 0).getSharing().getFileName(), wav.c_str()) << slices;
    }
    // 65536 slices, each rendering one frame, is accepted and gives 65536 frames and ends.
    ASSERT_TRUE(pool->loadRexIntoZone(70, 0, rexFile("most.rx2", claiming(65536)).c_str()));
    EXPECT_EQ(zone(70, 0).getLength(), 65536);
    ASSERT_EQ(engine.rexInfo.size(), 1u);
    EXPECT_EQ(engine.rexInfo[0].sliceEnds.size(), 65536u);
}

// Zones that load the same REX file share one rendering, as zones loading the
// same sample file do; when the zone that rendered it goes, the others keep
// the very same data.
TEST_F(WaveRAM2Rex, ZonesLoadingTheSameRexFileShareOneRendering) {
    // Set 60, loaded first, renders the file, and the three later zones borrow its arrays. Every
    // load still posts its own description, so four are posted. With no rate given, the file plays
    // at 44100 Hz.
    const std::string path = rexFile("loop.rx2", test_rex::loop({100, 200}, 2));
    for (int set : {60, 61, 62}) setText(set, 0, kFilename, path);
    setText(63, 4, kFilename, path);
    const WaveSample_c& lender = zone(60, 0);
    ASSERT_EQ(lender.getLength(), 300);
    EXPECT_TRUE(lender.getSharing().isShared());
    const std::vector<float> rendered(lender.getLeft(), lender.getLeft() + 300);
    for (const WaveSample_c* borrower : {&zone(61, 0), &zone(62, 0), &zone(63, 4)}) {
        ASSERT_TRUE(borrower->getSharing().isBorrowed());
        ASSERT_EQ(borrower->getLeft(), lender.getLeft());
        EXPECT_EQ(borrower->getRight(), lender.getRight());
        EXPECT_EQ(borrower->getLength(), 300);
        EXPECT_EQ(borrower->getFormat().sampleRate, 44100);
    }
    EXPECT_EQ(engine.rexInfo.size(), 4u);  // each load describes its slices

    const float* arrays = lender.getLeft();
    pool->unloadZone(60, 0);
    EXPECT_EQ(zone(61, 0).getLeft(), arrays);
    EXPECT_EQ(zone(62, 0).getLeft(), arrays);
    // After the renderer unloads, the remaining zones hold the same pointer, and the 300 values
    // are unchanged.
    EXPECT_EQ(std::vector<float>(arrays, arrays + 300), rendered);
    pool->unloadZone(61, 0);
    pool->unloadZone(62, 0);
    EXPECT_EQ(std::vector<float>(zone(63, 4).getLeft(), zone(63, 4).getLeft() + 300), rendered);
}

// Unlike the refusals above, a slice that fails while rendering leaves the zone empty rather than
// as it was. The zone's lock is not left held.
TEST_F(WaveRAM2Rex, ASliceThatDoesNotRenderEmptiesTheZone) {
    test_rex::File file = test_rex::loop({10, 10});
    file.slices[1].renderResult = 4;
    load(70, 0, "kept.wav", steadyWav(10, 1000));
    EXPECT_FALSE(pool->loadRexIntoZone(70, 0, rexFile("bad.rx2", file).c_str()));
    EXPECT_EQ(zone(70, 0).getLength(), 0);
    EXPECT_FALSE(zone(70, 0).lock.isHeldByCaller());
}

TEST_F(WaveRAM2Rex, WithoutRexNothingRendersAndTheNameStays) {
    // With REX unavailable, the .RCY ending renders nothing, but the name is stored for the zone.
    pool->setRexAvailable(false);
    const std::string path = rexFile("loop.RCY", test_rex::loop({10}));
    EXPECT_FALSE(pool->loadSampleIntoZone(60, 0, path.c_str()));
    EXPECT_EQ(zone(60, 0).getLength(), 0);
    EXPECT_EQ(pool->getZoneFileName(60, 0), path);
}

TEST_F(WaveRAM2Rex, AMissingOrForeignFileIsRefused) {
    // A missing file, a file that is not REX, and a folder with a REX ending are all refused, and
    // the zone stays empty.
    EXPECT_FALSE(pool->loadRexIntoZone(60, 0, at("missing.rx2").c_str()));
    EXPECT_FALSE(pool->loadRexIntoZone(60, 0, makeFile("noise.rx2", "RIFF....").c_str()));
    EXPECT_FALSE(pool->loadRexIntoZone(60, 0, makeFolder("folder.rx2").c_str()));
    EXPECT_EQ(zone(60, 0).getLength(), 0);
}

}  // namespace
