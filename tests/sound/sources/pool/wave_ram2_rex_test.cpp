// REX files rendered into a zone through our own test library: slices laid end
// to end, the description handed to the instrument, and every refusal of the
// library's answers leaving the zone as it was.
#include <gtest/gtest.h>

#include "tests/sound/sources/pool/rex_pool_fixture.h"

namespace {

using namespace pool_fixtures;
using pool_layout::kFilename;

class WaveRAM2Rex : public RexPoolFixture {};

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
    EXPECT_FLOAT_EQ(z.getLeft()[150] * 3.0f, z.getLeft()[300] * 2.0f);
    EXPECT_FLOAT_EQ(z.getRight()[599], -z.getLeft()[599]);
    EXPECT_EQ(pool->getZoneFileName(60, 0), path);
    EXPECT_EQ(z.getSharing().getFileName(), nullptr);

    ASSERT_EQ(engine.rexInfo.size(), 1u);
    EXPECT_EQ(engine.rexInfo[0].set, 60);
    EXPECT_EQ(engine.rexInfo[0].sliceEnds, (std::vector<int32_t>{100, 300, 600}));
    EXPECT_FLOAT_EQ(engine.rexInfo[0].tempo, 120.0f);
}

TEST_F(WaveRAM2Rex, EverySliceOfTheFileIsRendered) {
    const std::string path = rexFile("long.rex", test_rex::loop(std::vector<int32_t>(70, 10), 1));
    ASSERT_TRUE(pool->loadRexIntoZone(51, 0, path.c_str()));
    EXPECT_EQ(zone(51, 0).getLength(), 700);
    EXPECT_EQ(zone(51, 0).getRight(), nullptr);
    ASSERT_EQ(engine.rexInfo.size(), 1u);
    EXPECT_EQ(engine.rexInfo[0].sliceEnds.size(), 70u);
}

TEST_F(WaveRAM2Rex, NoDescriptionIsPostedWhileThatIsOff) {
    pool->setPostRexInfo(false);
    ASSERT_TRUE(pool->loadRexIntoZone(51, 0, rexFile("a.rx2", test_rex::loop({10})).c_str()));
    EXPECT_TRUE(engine.rexInfo.empty());
}

TEST_F(WaveRAM2Rex, RefusedAnswersLeaveTheZoneAsItWas) {
    using test_rex::File;
    const struct {
        const char* what;
        File (*make)();
    } cases[] = {
        {"create refused", [] { File f = test_rex::loop({10}); f.createResult = 105; return f; }},
        {"info refused", [] { File f = test_rex::loop({10}); f.infoResult = 3; return f; }},
        {"slice info refused",
         [] { File f = test_rex::loop({10, 10}); f.slices[1].infoResult = 3; return f; }},
        {"three channels", [] { return test_rex::loop({10}, 3); }},
        {"no channel", [] { return test_rex::loop({10}, 0); }},
        {"rate 0", [] { return test_rex::loop({10}, 2, 0); }},
        {"rate above 1 MHz", [] { return test_rex::loop({10}, 2, 1000001); }},
        {"negative rate", [] { return test_rex::loop({10}, 2, -44100); }},
        {"negative slice", [] { return test_rex::loop({10, -5, 10}); }},
        {"total past 32 bits", [] { return test_rex::loop({0x7FFFFFF0, 0x7FFFFFF0}); }},
        {"total past a zone", [] { return test_rex::loop({0x7FFFFFF0}); }},
        {"no slices", [] { return test_rex::loop({}); }},
        {"only empty slices", [] { return test_rex::loop({0, 0}); }},
        {"more slices claimed than the file has",
         [] { File f = test_rex::loop({10}); f.info.sliceCount = 2; f.keepSliceCount = true; return f; }},
    };
    const std::string wav = load(70, 0, "kept.wav", steadyWav(10, 1000));
    ASSERT_EQ(zone(70, 0).getLength(), 10);
    for (const auto& c : cases) {
        const std::string path = rexFile("bad.rx2", c.make());
        EXPECT_FALSE(pool->loadRexIntoZone(70, 0, path.c_str())) << c.what;
        EXPECT_EQ(zone(70, 0).getLength(), 10) << c.what;
        EXPECT_STREQ(zone(70, 0).getSharing().getFileName(), wav.c_str()) << c.what;
    }
    EXPECT_TRUE(engine.rexInfo.empty());
}

TEST_F(WaveRAM2Rex, ASliceThatDoesNotRenderEmptiesTheZone) {
    test_rex::File file = test_rex::loop({10, 10});
    file.slices[1].renderResult = 4;
    load(70, 0, "kept.wav", steadyWav(10, 1000));
    EXPECT_FALSE(pool->loadRexIntoZone(70, 0, rexFile("bad.rx2", file).c_str()));
    EXPECT_EQ(zone(70, 0).getLength(), 0);
    EXPECT_FALSE(zone(70, 0).lock.isHeldByCaller());
}

TEST_F(WaveRAM2Rex, WithoutRexNothingRendersAndTheNameStays) {
    pool->setRexAvailable(false);
    const std::string path = rexFile("loop.RCY", test_rex::loop({10}));
    EXPECT_FALSE(pool->loadSampleIntoZone(60, 0, path.c_str()));
    EXPECT_EQ(zone(60, 0).getLength(), 0);
    EXPECT_EQ(pool->getZoneFileName(60, 0), path);
}

TEST_F(WaveRAM2Rex, AMissingOrForeignFileIsRefused) {
    EXPECT_FALSE(pool->loadRexIntoZone(60, 0, at("missing.rx2").c_str()));
    EXPECT_FALSE(pool->loadRexIntoZone(60, 0, makeFile("noise.rx2", "RIFF....").c_str()));
    EXPECT_FALSE(pool->loadRexIntoZone(60, 0, makeFolder("folder.rx2").c_str()));
    EXPECT_EQ(zone(60, 0).getLength(), 0);
}

}  // namespace
