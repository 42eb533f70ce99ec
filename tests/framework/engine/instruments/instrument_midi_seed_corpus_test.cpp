// The seed corpus of the instrument MIDI fuzz target: streams of notes,
// pedals, controllers, choke groups and a system reset, made here. The
// committed seeds must be exactly these and replay with every voice count in
// agreement; the disabled test writes them anew:
//   engine_tests --gtest_also_run_disabled_tests --gtest_filter='InstrumentMidiSeedCorpus.*Write*'
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/engine/instruments/midi_record_stream.h"
#include "platform/os/scoped_test_env.h"

namespace {

using engine_test::MidiRecordStream;
namespace fs = std::filesystem;

// A seed's file name and its bytes.
struct Seed {
    const char* name;
    std::string bytes;
};

// Each seed is built from MidiRecordStream's chained event calls and flattened by bytes().
// Changing any call changes the expected file, and the second test then fails until the disabled
// test writes the files again. The choke_reset seed includes 0xFF, the MIDI system reset status.
std::vector<Seed> seeds() {
    return {
        {"notes", MidiRecordStream(0x10, 0x10, 0x03, 0x10)
                      .event(0, 0x90, 60, 100)
                      .event(10, 0x90, 64, 90)
                      .event(10, 0x90, 67, 80, 64)
                      .event(5, 0x80, 60, 0)
                      .event(30, 0x80, 64, 0, 128)
                      .event(0, 0x93, 50, 127, 256)
                      .bytes()},
        {"mono_sustain", MidiRecordStream(0x50, 0x50, 0x50, 0x50)
                             .event(0, 0x90, 60, 70)
                             .event(1, 0x90, 64, 110)
                             .event(2, 0x80, 64, 0, 64)
                             .event(0, 0xB0, 64, 127)
                             .event(4, 0x80, 60, 0)
                             .event(8, 0xB0, 64, 0, 64)
                             .bytes()},
        {"controllers", MidiRecordStream(0x10, 0x01, 0x02, 0x10)
                            .event(0, 0x90, 48, 100)
                            .event(3, 0xE0, 0, 64)
                            .event(4, 0xB0, 1, 90)
                            .event(5, 0xD0, 60, 0)
                            .event(6, 0xA0, 48, 40)
                            .event(7, 0xB0, 101, 0)
                            .event(8, 0xB0, 100, 0)
                            .event(9, 0xB0, 6, 12)
                            .event(10, 0xC1, 5, 0)
                            .event(11, 0xB2, 32, 3)
                            .event(12, 0xB0, 123, 0, 512)
                            .bytes()},
        {"choke_reset", MidiRecordStream(0x30, 0x34, 0x30, 0x3C)
                            .event(0, 0x90, 36, 100)
                            .event(0, 0x90, 38, 100)
                            .event(20, 0x90, 42, 100, 100)
                            .event(0, 0xFF, 0, 0)
                            .event(0, 0x90, 36, 100, 1000)
                            .bytes()},
    };
}

// One file per seed name, under fuzz/corpus/instrument_midi_fuzz in the tree that
// VINTREL_SOURCE_DIR names.
fs::path seedPath(const char* name) {
    return fs::path(VINTREL_SOURCE_DIR) / "fuzz" / "corpus" / "instrument_midi_fuzz" / name;
}

// Passes the string's bytes to replay as uint8_t data. The first test expects the result to be
// true for every seed.
bool replays(const std::string& bytes) {
    return MidiRecordStream::replay(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(InstrumentMidiSeedCorpus, SeedsReplayWithTheVoiceCountsInAgreement) {
    for (const Seed& seed : seeds()) EXPECT_TRUE(replays(seed.bytes)) << seed.name;
}

TEST(InstrumentMidiSeedCorpus, CommittedSeedsAreTheOnesMadeHere) {
    for (const Seed& seed : seeds()) {
        const fs::path path = seedPath(seed.name);
        // ASSERT ends the test at the first missing file, because there is nothing to compare it
        // with.
        ASSERT_TRUE(fs::exists(path)) << path << ": write the seeds with the disabled test";
        EXPECT_EQ(vintrel::testing::readFileText(path), seed.bytes) << path;
    }
}

// The DISABLED_ prefix keeps gtest from running it unless disabled tests are asked for. The
// directories are created first, so the files can be written into a tree that does not have them
// yet.
TEST(InstrumentMidiSeedCorpus, DISABLED_WriteSeeds) {
    for (const Seed& seed : seeds()) {
        fs::create_directories(seedPath(seed.name).parent_path());
        vintrel::testing::writeFileText(seedPath(seed.name), seed.bytes);
    }
}

}  // namespace
