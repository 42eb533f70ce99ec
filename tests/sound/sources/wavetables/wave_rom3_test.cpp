// The wavetable bank: its parameter, the shared store's size and lifetime,
// which harmonics each group holds at several rates, the look-up limits, a
// store that is silent until built, and a rebuild that never rewrites tables
// a reader may hold.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "framework/base/params/para_set.h"
#include "sound/sources/wavetables/wave_rom3m.h"
#include "sound/sources/wavetables/wavetable_store.h"

namespace {

using Wave = WaveROM3M_c::Wave;
constexpr int kLength = WaveROM3_c::kTableLength;

// A bank set up as the instrument sets it up, at a given rate.
struct Bank {
    // The set pointer stays null until defineParameters fills it. The bank must have its rate
    // before prepare, since prepare builds the tables at that rate (or not at all when build is
    // false).
    explicit Bank(float rate, bool build = true) : bank(4) {
        bank.defineParameters(&set, 4);
        bank.setSampleRate(rate);
        bank.prepare(build);
    }
    ParaSet_c* set = nullptr;
    WaveROM3M_c bank;
};

// Amplitude of harmonic h in one table.
double harmonicAmplitude(const float* table, int h) {
    double re = 0.0;
    double im = 0.0;
    for (int k = 0; k < kLength; ++k) {
        const double angle = 6.283185307179586 * h * k / kLength;
        re += table[k] * std::cos(angle);
        im -= table[k] * std::sin(angle);
    }
    return std::hypot(re, im) * 2.0 / kLength;
}

double peak(const float* table) {
    double p = 0.0;
    for (int k = 0; k < kLength; ++k) p = std::max(p, std::fabs(static_cast<double>(table[k])));
    return p;
}

// The factor of ten between "present" and "absent" keeps a harmonic near either threshold from
// passing both checks.
constexpr double kPresent = 1e-4;
constexpr double kAbsent = 1e-5;

TEST(WaveROM3Test, ParameterSetHoldsOnlyVersion) {
    Bank b(44100.0f);
    ASSERT_NE(b.set, nullptr);
    EXPECT_EQ(b.set->getPartId(), 0x544D4D31);
    EXPECT_EQ(b.bank.getPartId(), 0x544D4D31);
    ASSERT_EQ(b.set->getParameterCount(), 1);
    const ParameterDescriptor* d = b.set->getDescriptor(0);
    EXPECT_STREQ(d->name, "Version");
    EXPECT_EQ(d->min, 200);
    EXPECT_EQ(d->max, 9900);
    EXPECT_EQ(d->defaultValue, 300);
    EXPECT_EQ(d->decimals, 2);
    // The default 300 has 2 decimals, so it reads as 3.00, inside the range 2.00 to 99.00.
    EXPECT_EQ(b.set->getValue(3, 0), 300);
}

TEST(WaveROM3Test, GeometryIsTwentyFiveGroupsOfFourWaves) {
    Bank b(44100.0f);
    EXPECT_EQ(b.bank.getGroups(), 25);
    EXPECT_EQ(b.bank.getWaves(), 4);
    // Twenty-five groups of four waves make 100 tables. With 4-byte floats, 409600 bytes is 102400
    // floats.
    EXPECT_EQ(WavetableStore::shared().floatCount() * sizeof(float), 409600u);
}

TEST(WaveROM3Test, StoreOutlivesTheFirstOfTwoBanks) {
    auto first = std::make_unique<Bank>(44100.0f);
    auto second = std::make_unique<Bank>(44100.0f);
    // Both banks share one store, which counts its banks.
    EXPECT_EQ(WavetableStore::shared().bankCount(), 2);
    const float* saw = second->bank.tableFor(60, Wave::kSaw);
    const double before = peak(saw);
    first.reset();
    ASSERT_NE(WavetableStore::shared().tables(), nullptr);
    // Resetting the first bank leaves the store, and the second bank's table address and contents,
    // untouched. The store is freed only when the count reaches zero.
    EXPECT_EQ(second->bank.tableFor(60, Wave::kSaw), saw);
    EXPECT_DOUBLE_EQ(peak(saw), before);
    second.reset();
    EXPECT_EQ(WavetableStore::shared().bankCount(), 0);
    EXPECT_EQ(WavetableStore::shared().tables(), nullptr);
}

TEST(WaveROM3Test, GroupsHoldTheHarmonicsBelowTheirBandLimitAt44100) {
    Bank b(44100.0f);
    const float* low = b.bank.tableFor(41, Wave::kSaw);
    // Note 41 falls in group 0, whose limit of 239 keeps harmonic 238 and drops 239. Note 113
    // falls in group (113 − 41) / 3 = 24, which keeps only harmonics 1 and 2.
    EXPECT_EQ(b.bank.harmonicLimit(0), 239);
    EXPECT_GT(harmonicAmplitude(low, 1), 0.1);
    EXPECT_GT(harmonicAmplitude(low, 238), kPresent);
    EXPECT_LT(harmonicAmplitude(low, 239), kAbsent);
    const float* high = b.bank.tableFor(113, Wave::kSaw);
    EXPECT_EQ(b.bank.harmonicLimit(24), 3);
    EXPECT_GT(harmonicAmplitude(high, 2), kPresent);
    EXPECT_LT(harmonicAmplitude(high, 3), kAbsent);
    // The square's and the triangle's top tables are pure sines.
    for (int wave : {Wave::kSine, Wave::kTriangle, Wave::kSquare}) {
        const float* t = b.bank.tableFor(113, wave);
        EXPECT_NEAR(harmonicAmplitude(t, 1), 1.0, 1e-4) << wave;
        EXPECT_LT(harmonicAmplitude(t, 2), kAbsent) << wave;
        EXPECT_NEAR(peak(t), 1.0, 1e-6) << wave;
    }
}

TEST(WaveROM3Test, EveryBuiltTableIsNormalised) {
    Bank b(48000.0f);
    for (int note = 41; note <= 113; note += 3) {
        for (int wave = 0; wave < 4; ++wave) {
            // The 0.0101 tolerance lets a table peak up to about 1 % away from 1.
            EXPECT_NEAR(peak(b.bank.tableFor(note, wave)), 1.0, 0.0101) << note << " " << wave;
        }
    }
}

TEST(WaveROM3Test, TopGroupIsSilentAt22050) {
    Bank b(22050.0f);
    // At 22050 Hz, every wave of the top group (note 113) is zeros, while group 23 (note 110)
    // still holds a full-scale sine.
    for (int wave = 0; wave < 4; ++wave) EXPECT_EQ(peak(b.bank.tableFor(113, wave)), 0.0) << wave;
    EXPECT_GT(peak(b.bank.tableFor(110, Wave::kSine)), 0.99);
}

TEST(WaveROM3Test, LowestGroupHoldsEveryHarmonicAt96000) {
    Bank b(96000.0f);
    EXPECT_GT(b.bank.harmonicLimit(0), WaveROM3_c::kTopHarmonic);
    // Near the top the taper leaves little, but the harmonics are there.
    const float* saw = b.bank.tableFor(41, Wave::kSaw);
    EXPECT_GT(harmonicAmplitude(saw, 380), 3e-7);
    Bank lower(48000.0f);
    // Harmonic 380 is above 3e-7 at 96000 Hz but below 1e-7 at 48000 Hz, so raising the rate is
    // what lets it into group 0.
    EXPECT_LT(harmonicAmplitude(lower.bank.tableFor(41, Wave::kSaw), 380), 1e-7);
}

// A store is zeroed when it is allocated: a bank that never builds plays
// silence, never leftover memory.
TEST(WaveROM3Test, StoreIsSilentUntilBuilt) {
    for (float rate : {10000.0f, 44100.0f}) {
        // build is true only in the 10000 Hz pass. At 44100 Hz, prepare(false) leaves the store as
        // allocated.
        Bank b(rate, rate == 10000.0f);
        EXPECT_TRUE(b.bank.isReady());
        const float* store = WavetableStore::shared().tables();
        ASSERT_NE(store, nullptr);
        double sum = 0.0;
        for (size_t i = 0; i < WavetableStore::shared().floatCount(); ++i)
            sum += std::fabs(store[i]);
        EXPECT_EQ(sum, 0.0) << rate;
    }
}

TEST(WaveROM3Test, PrepareBelowTenThousandHertzBuildsFor44100) {
    Bank b(8000.0f);
    EXPECT_FLOAT_EQ(b.bank.getSampleRate(), 44100.0f);
    EXPECT_FLOAT_EQ(WavetableStore::shared().storeRate(), 44100.0f);
    EXPECT_GT(harmonicAmplitude(b.bank.tableFor(41, Wave::kSaw), 238), kPresent);
}

TEST(WaveROM3Test, LookUpLimitsNoteAndWave) {
    Bank b(44100.0f);
    const WaveROM3_c& bank = b.bank;
    struct Case {
        int note, wave, expectedNote, expectedWave;
    };
    const Case cases[] = {
        {0, 2, 41, 2},    {41, 2, 41, 2},   {43, 2, 41, 2},   {44, 2, 44, 2}, {112, 1, 110, 1},
        {113, 1, 113, 1}, {127, 0, 113, 0}, {-200, 3, 41, 3}, {60, 7, 59, 3}, {60, -1, 59, 0},
    };
    for (const Case& c : cases) {
        const float* expected = WavetableStore::shared().tables() +
                                ((c.expectedNote - 41) / 3 * 4 + c.expectedWave) * kLength;
        EXPECT_EQ(bank.tableFor(c.note, c.wave), expected) << c.note << " " << c.wave;
    }
}

TEST(WaveROM3Test, GetTableOfAnUnreadyBankLeavesTheDestination) {
    WaveROM3M_c bank(1);
    const float marker[1] = {0.0f};
    const float* destination = marker;
    // Before prepare, the bank is not ready, so getTable leaves the caller's pointer alone. After
    // prepare(false), it points at the same table that tableFor gives.
    bank.getTable(0, 60, &destination);
    EXPECT_EQ(destination, marker);
    bank.prepare(false);
    bank.getTable(0, 60, &destination);
    EXPECT_EQ(destination, bank.tableFor(60, 0));
}

TEST(WaveROM3Test, RateChangeRebuildsOnlyWhenPreparedToBuild) {
    Bank quiet(44100.0f, false);
    quiet.bank.setSampleRate(48000.0f);
    // A bank prepared without building follows the new rate in the store's recorded rate, but its
    // tables stay at zero.
    EXPECT_EQ(peak(quiet.bank.tableFor(41, Wave::kSaw)), 0.0);
    EXPECT_FLOAT_EQ(WavetableStore::shared().storeRate(), 48000.0f);
    Bank building(44100.0f);
    const unsigned retired = WavetableStore::shared().retiredCount();
    building.bank.setSampleRate(96000.0f);
    // A building bank retires exactly one store per real rate change. Asking again for the same
    // rate, 96000, retires none.
    EXPECT_EQ(WavetableStore::shared().retiredCount(), retired + 1);
    EXPECT_GT(harmonicAmplitude(building.bank.tableFor(41, Wave::kSaw), 300), 1e-6);
    building.bank.setSampleRate(96000.0f);  // the same rate again: no rebuild
    EXPECT_EQ(WavetableStore::shared().retiredCount(), retired + 1);
}

// A rebuild fills a new store and frees the old one only after its readers
// have left: a reader's table never changes under it.
TEST(WaveROM3Test, RebuildNeverRewritesTablesAReaderHolds) {
    Bank b(44100.0f);
    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    std::vector<float> seen;
    std::vector<float> copy;
    std::thread reader([&] {
        // The read scope marks this thread as a reader of the current store until the lambda
        // returns.
        WavetableStore::ReadScope scope;
        const float* table = b.bank.tableFor(41, Wave::kSaw);
        copy.assign(table, table + kLength);
        holding = true;
        while (!release) std::this_thread::yield();
        seen.assign(table, table + kLength);
    });
    while (!holding) std::this_thread::yield();
    const unsigned retired = WavetableStore::shared().retiredCount();
    std::atomic<bool> rebuilt{false};
    std::thread writer([&] {
        b.bank.setSampleRate(22050.0f);
        rebuilt = true;
    });
    // The new store is published at once, but the old one waits for the reader.
    while (b.bank.tableFor(41, Wave::kSaw) == nullptr ||
           harmonicAmplitude(b.bank.tableFor(41, Wave::kSaw), 150) > kAbsent) {
        std::this_thread::yield();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The writer is still blocked 20 ms later, and nothing has been retired yet, because the
    // reader's scope is still open.
    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(WavetableStore::shared().retiredCount(), retired);
    release = true;
    reader.join();
    writer.join();
    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(WavetableStore::shared().retiredCount(), retired + 1);
    // Once the reader leaves, the old store is retired, and the table the reader held kept the
    // same values throughout.
    EXPECT_EQ(seen, copy);
}

}  // namespace
