// The per-sound settings: every sound's row at the table's defaults, the
// stored item texts, the matrix destinations' older names, "Voices" at its
// maximum and the reserved place stored as one integer.
#include "instrument/settings/vintrel_glo_ins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "instrument/settings/settings_part_support.h"
#include "instrument/sounds/effect_kinds.h"

namespace {

using instrument_test::blockOf;
using instrument_test::item;
using instrument_test::shown;

class VintrelGloInsTest : public ::testing::Test {
protected:
    instrument_test::DefinedPart<VintrelGloIns_c> ins{435};
    VintrelGloIns_c& part = ins.part;
};

TEST_F(VintrelGloInsTest, SetIsOneRowPerSound) {
    ASSERT_NE(ins.set, nullptr);
    EXPECT_TRUE(part.createdSet());
    EXPECT_EQ(ins.set->getPartId(), 0x53594732);
    EXPECT_EQ(ins.set->getSlotCount(), 435);
    EXPECT_EQ(ins.set->getParameterCount(), 126);
    instrument_test::expectAllDefinedExcept(*ins.set, {VintrelGloIns_c::kReserved});
    EXPECT_EQ(part.modulationSources().getRowCount(), 24);
    EXPECT_EQ(part.modulationDestinations().getRowCount(), 27);
}

// A fresh sound: no name, the sampler, -3.0 dB, Compressor, Reverb and Filter
// in the insert slots and all off, sends to the first two send units, an
// empty matrix.
TEST_F(VintrelGloInsTest, EveryRowStartsAtTheDefaults) {
    for (int s = 0; s < 435; ++s) {
        SCOPED_TRACE("sound " + std::to_string(s));
        std::string name = "x";
        part.getTextString(s, VintrelGloIns_c::kProgramName, name);
        EXPECT_EQ(name, "");
        EXPECT_EQ(part.getValue(s, VintrelGloIns_c::kGeneratorType), 0);
        EXPECT_EQ(part.getValue(s, VintrelGloIns_c::kMainVolume), -15);
        EXPECT_EQ(shown(part, s, VintrelGloIns_c::kMainVolume), "-3.0");
        EXPECT_EQ(item(part, s, VintrelGloIns_c::kEffectType), "Compressor");
        EXPECT_EQ(item(part, s, VintrelGloIns_c::kEffectType + 2), "Reverb");
        EXPECT_EQ(item(part, s, VintrelGloIns_c::kEffectType + 4), "Filter");
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_FALSE(part.isOn(s, VintrelGloIns_c::kEffectOn + 2 * slot));
        }
        EXPECT_EQ(item(part, s, VintrelGloIns_c::kSend1Route), "Snd1");
        EXPECT_EQ(item(part, s, VintrelGloIns_c::kSend2Route), "Snd2");
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(item(part, s, VintrelGloIns_c::kModulationSource + k), "- - -");
            EXPECT_EQ(item(part, s, VintrelGloIns_c::kModulationDestination + k), "- - -");
            EXPECT_EQ(part.getValue(s, VintrelGloIns_c::kModulationAmount + k), 0);
        }
        std::string user = "x";
        part.getTextString(s, 84, user);
        EXPECT_EQ(user, "");
        EXPECT_EQ(part.getValue(s, VintrelGloIns_c::kVoices), 9);
    }
}

TEST_F(VintrelGloInsTest, NumbersShowAsTheTableSays) {
    const struct {
        int param;
        int value;
        const char* text;
    } cases[] = {
        {VintrelGloIns_c::kVoices, 9, "oo"},
        {VintrelGloIns_c::kVoices, 1, "mono"},
        {VintrelGloIns_c::kVoices, 8, "  8 "},
        {VintrelGloIns_c::kMainVolume, -241, "-oo"},
        {VintrelGloIns_c::kHuman1, 10, "10"},
        {VintrelGloIns_c::kCoarseTune, -125, "-12.5"},
        {VintrelGloIns_c::kModulationAmount, -1234, "-0.123"},
        {VintrelGloIns_c::kSampleDisplayZoom, 5, "  32"},
        {VintrelGloIns_c::kEnvelopeDepth, 50, "0.50"},
        {VintrelGloIns_c::kSoundLength, 100, "0.100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        part.setValue(3, c.param, c.value);
        EXPECT_EQ(shown(part, 3, c.param), c.text);
    }
}

TEST_F(VintrelGloInsTest, ListsCarryTheirStoredItemTexts) {
    const struct {
        int param;
        const char* run;
    } lists[] = {
        {14, "LP12LP24HP12HP24BP12BP24BR12BR24"},
        {23,
         "Sampler   Kick 1    Kick 2    Snare 1   Snare 2   Tom       Open Hat  Closed HatRide "
         "Cymb.Cymbal 2  Claps     Plop      Drum Synth"},
        {24, "Table  Display"},
        {27, "   1   2   4   8  16  32  64 128 256 5121024204840968192"},
        {67, "mono  2   3   4   5   6   7   8 full"},
        {70, "FILEMIDI"},
        {71, "Copy  Paste "},
        {82, "Mono  Stereo"},
        {91,
         "Not set   Sampler   Kick 1    Kick 2    Snare 1   Snare 2   Tom       Open Hat  Closed "
         "HatRide Cymb.Cymbal 2  Claps     Plop      Drum Synth"},
        {95, "Not setMono   Stereo "},
        {101, "=  *< <*>"},
        {103, "< > = <=>="},
        {112, "Match AnyMatch All"},
        {114,
         "Delay     PingPong  Flanger   Filter    Reverb    Gator     WahWah    CompressorCrusher  "
         " "},
        {120, "Fx 2Out "},
        {121, "Fx 3Out "},
        {122, "Snd1Snd2Snd3"},
    };
    for (const auto& l : lists) {
        EXPECT_EQ(instrument_test::itemRunOf(*ins.set, l.param), l.run) << l.param;
    }
    const std::string types = instrument_test::itemRunOf(*ins.set, 77);
    EXPECT_EQ(types.size(), 15u * 17u);
    EXPECT_EQ(types.substr(0, 17), "Other            ");
    EXPECT_EQ(types.substr(14 * 17), "Plop/Bleep/Glitch");
    EXPECT_EQ(instrument_test::itemRunOf(*ins.set, 89).substr(0, 17 + 5), "Not set          Other");
}

// The insert slots' kind lists are the send units' own: the nine kinds,
// 0..8, in items of ten characters, as every stored sound holds them.
TEST_F(VintrelGloInsTest, EffectTypesListTheSendUnitsKinds) {
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const ParameterDescriptor* d =
            ins.set->getDescriptor(VintrelGloIns_c::kEffectType + 2 * slot);
        EXPECT_EQ(d->kind, kKindList);
        EXPECT_EQ(d->min, 0);
        EXPECT_EQ(d->max, 8);
        EXPECT_EQ(d->max, kEffectKinds - 1);
        EXPECT_EQ(d->decimals, 10);
        EXPECT_EQ(instrument_test::itemRunOf(*ins.set, VintrelGloIns_c::kEffectType + 2 * slot),
                  kEffectKindItems.c_str());
    }
}

// A stored program names a destination by its text: the older names read
// back as the destination they stand for.
TEST_F(VintrelGloInsTest, OlderDestinationNamesReadBack) {
    const struct {
        const char* stored;
        int value;
    } cases[] = {
        {"Filter Cutoff   ", 2},  {"Compression     ", -1}, {"Compress. Ratio ", -1},
        {"Filter Resonance", 4},  {"Pan (Stereo Out)", 8},  {"Pitch [c][S]    ", 1},
        {"Crusher         ", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Destination 0 of sound 0 shows "Amp. Decay [S]  ", a name no other
        // item of the row uses; the block then carries the stored name there.
        part.setValue(0, VintrelGloIns_c::kModulationDestination, 16);
        std::vector<int32_t> block = blockOf(*ins.set, 0);
        char* bytes = reinterpret_cast<char*>(block.data());
        const std::string_view name = "Amp. Decay [S]  ";
        char* at = std::search(bytes, bytes + block.size() * 4, name.begin(), name.end());
        ASSERT_NE(at, bytes + block.size() * 4);
        std::memcpy(at, c.stored, 16);
        ins.set->readSlot(block.data(), static_cast<int>(block.size() * 4), 7);
        EXPECT_EQ(part.getValue(7, VintrelGloIns_c::kModulationDestination), c.value);
    }
}

// Parameter 124 has no name and no kind, yet every stored row carries one
// integer (0) for it, just before "EQ On".
TEST_F(VintrelGloInsTest, ReservedPlaceIsStoredAsOneInteger) {
    const ParameterDescriptor* reserved = ins.set->getDescriptor(VintrelGloIns_c::kReserved);
    EXPECT_EQ(reserved->kind, kKindNone);
    EXPECT_EQ(reserved->name, nullptr);
    part.setOn(12, VintrelGloIns_c::kEqOn, true);
    const std::vector<int32_t> block = blockOf(*ins.set, 12);
    ASSERT_GE(block.size(), 8u);
    EXPECT_EQ(block[block.size() - 1], 1);  // "EQ On"
    EXPECT_EQ(block[block.size() - 2], 0);  // the reserved place
    // Before them "SFx 1 Route": its field's byte count, then "Snd2" and zeros.
    EXPECT_EQ(block[block.size() - 5], 8);
    EXPECT_EQ(std::memcmp(&block[block.size() - 4], "Snd2\0\0\0", 8), 0);
}

// State parameters ("LFO Page", "Matrix Screen") are not stored; the rest of a
// row comes back byte for byte.
TEST_F(VintrelGloInsTest, RowComesBackByteForByte) {
    part.setText(20, VintrelGloIns_c::kProgramName, "Kick Deep");
    part.setValue(20, VintrelGloIns_c::kModulationSource + 3, 20);
    part.setValue(20, VintrelGloIns_c::kModulationAmount + 3, -5000);
    part.setValue(20, VintrelGloIns_c::kModulationDestination + 3, 24);
    part.setValue(20, VintrelGloIns_c::kGeneratorType, 12);
    part.setValue(20, VintrelGloIns_c::kEffectType + 2, 0);
    part.setValue(20, VintrelGloIns_c::kLfoPage, 2);
    const std::vector<int32_t> block = blockOf(*ins.set, 20);
    EXPECT_EQ(static_cast<int>(block.size() * 4), ins.set->getSlotDataSize(20) - 2 * 4);
    ins.set->readSlot(block.data(), static_cast<int>(block.size() * 4), 30);
    EXPECT_EQ(blockOf(*ins.set, 30), block);
    EXPECT_EQ(item(part, 30, VintrelGloIns_c::kModulationSource + 3), "Random Bipolar");
    EXPECT_EQ(item(part, 30, VintrelGloIns_c::kGeneratorType), "Drum Synth");
}

}  // namespace
