// The store of controller values kept for the next block: one value per
// parameter, the one that arrived last; values are written in the order
// kept, a value whose guard is still held waits again with every later
// value of that guard behind it, other guards' values go on, a write
// elsewhere voids only the values kept before it began, relative steps add
// to the record of their parameter while it stands, and a full store drops
// its oldest value to keep the newest.
#include "framework/engine/host/controller_value_store.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framework/base/params/parameter.h"
#include "framework/base/threads/lock.h"

namespace {

// Stand-ins for the parameters the values write.
std::array<Parameter_c, 8> parameters;

KeptControllerValue valueOf(const Lock_c& guard, int parameter, float value, uint32_t arrival = 0) {
    KeptControllerValue kept;
    kept.value = value;
    kept.guard = &guard;
    kept.target = &parameters[parameter];
    kept.arrival = arrival;
    return kept;
}

// The values written when every guard is free, in the order written.
std::vector<float> writeAll(ControllerValueStore& store) {
    std::vector<float> out;
    store.applyInOrder([&](const KeptControllerValue& v) {
        out.push_back(v.value);
        return true;
    });
    return out;
}

TEST(ControllerValueStoreTest, AHeldGuardKeepsItsValuesInOrderWhileOthersAreWritten) {
    Lock_c pad;
    Lock_c globals;
    ControllerValueStore store;
    for (int p = 0; p < 4; ++p) store.keep(valueOf(p == 1 ? globals : pad, p, float(p + 1)));
    EXPECT_TRUE(store.waitsFor(&pad));
    std::vector<float> tried;
    store.applyInOrder([&](const KeptControllerValue& v) {
        tried.push_back(v.value);
        return v.guard == &globals;
    });
    // The pad's first value found its guard held: the later ones were not tried.
    EXPECT_EQ(tried, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_FALSE(store.waitsFor(&globals));
    EXPECT_EQ(writeAll(store), (std::vector<float>{1.0f, 3.0f, 4.0f}));
    EXPECT_TRUE(store.empty());
}

// For one parameter the value that arrived last is kept, in the place of
// the last value kept; one that arrived earlier (passed on from an earlier
// write) is dropped behind it.
TEST(ControllerValueStoreTest, TheValueOfAParameterThatArrivedLastIsKept) {
    Lock_c pad;
    const struct {
        uint32_t firstArrival;
        uint32_t secondArrival;
        float kept;
        std::vector<float> written;
    } cases[] = {
        {1, 3, 2.0f, {7.0f, 2.0f}},
        {3, 1, 1.0f, {1.0f, 7.0f}},
        // The arrivals' count wraps.
        {0xFFFFFFFFu, 1, 2.0f, {7.0f, 2.0f}},
    };
    for (const auto& c : cases) {
        ControllerValueStore store;
        store.keep(valueOf(pad, 0, 1.0f, c.firstArrival));
        store.keep(valueOf(pad, 1, 7.0f, 2));
        store.keep(valueOf(pad, 0, 2.0f, c.secondArrival));
        EXPECT_EQ(store.count(), 2);
        EXPECT_EQ(store.find(&parameters[0])->value, c.kept);
        EXPECT_EQ(writeAll(store), c.written) << c.firstArrival << " then " << c.secondArrival;
    }
}

// A value link's write kept while the store writes carries the arrival of
// the value it comes from: a later value of its target, still waiting or
// not yet tried, is written and it is not.
TEST(ControllerValueStoreTest, AValuePassedOnWhileWritingNeverOvertakesALaterValue) {
    Lock_c pad;
    Lock_c globals;
    ControllerValueStore store;
    store.keep(valueOf(pad, 0, 1.0f, 1));
    store.keep(valueOf(globals, 1, 5.0f, 2));
    bool globalsWaitedBesideUntried = true;
    store.applyInOrder([&](const KeptControllerValue& v) {
        if (v.value == 1.0f) {
            globalsWaitedBesideUntried = store.waitsFor(&globals);
            store.keep(valueOf(globals, 1, 1.0f, v.arrival));
            return true;
        }
        return false;
    });
    EXPECT_FALSE(globalsWaitedBesideUntried);
    EXPECT_EQ(writeAll(store), (std::vector<float>{5.0f}));
}

// Past the guards it tells apart at a glance, the store looks through its
// values: every held guard's values still wait in order.
TEST(ControllerValueStoreTest, ManyHeldGuardsKeepTheirValuesInOrder) {
    constexpr int kGuards = ControllerValueStore::kGuardCapacity + 4;
    std::array<Lock_c, kGuards> guards;
    std::array<Parameter_c, 2 * kGuards> own;
    ControllerValueStore store;
    for (int round = 0; round < 2; ++round) {
        for (int g = 0; g < kGuards; ++g) {
            KeptControllerValue v = valueOf(guards[g], 0, float(round * kGuards + g));
            v.target = &own[round * kGuards + g];
            store.keep(v);
        }
    }
    std::vector<float> tried;
    store.applyInOrder([&](const KeptControllerValue& v) {
        tried.push_back(v.value);
        return false;
    });
    std::vector<float> firstRound;
    for (int g = 0; g < kGuards; ++g) firstRound.push_back(static_cast<float>(g));
    EXPECT_EQ(tried, firstRound);
    for (const Lock_c& guard : guards) EXPECT_TRUE(store.waitsFor(&guard));
    EXPECT_EQ(store.count(), 2 * kGuards);
    EXPECT_EQ(writeAll(store).size(), static_cast<size_t>(2 * kGuards));
}

// A write of the parameter begun elsewhere voids the value kept before it,
// through a pass that waits again too; a value kept after it is written.
TEST(ControllerValueStoreTest, AWriteElsewhereVoidsOnlyTheValuesKeptBeforeIt) {
    Lock_c pad;
    ControllerValueStore store;
    store.noteWriteElsewhere(&parameters[0]);
    store.keep(valueOf(pad, 0, 1.0f, 1));
    store.keep(valueOf(pad, 1, 2.0f, 2));
    store.applyInOrder([](const KeptControllerValue&) { return false; });
    EXPECT_TRUE(store.watching());
    store.noteWriteElsewhere(&parameters[1]);
    EXPECT_EQ(writeAll(store), (std::vector<float>{1.0f}));
    EXPECT_FALSE(store.watching());

    store.keep(valueOf(pad, 0, 1.0f, 3));
    store.noteWriteElsewhere(&parameters[0]);
    store.keep(valueOf(pad, 0, 4.0f, 4));
    EXPECT_EQ(writeAll(store), (std::vector<float>{4.0f}));
}

KeptControllerValue stepOf(const Lock_c& guard, double step, uint32_t arrival) {
    KeptControllerValue kept = valueOf(guard, 0, 0.0f, arrival);
    kept.hasValue = false;
    kept.steps.sum = step;
    kept.steps.any = true;
    return kept;
}

// What a run of values and steps for one parameter leaves to write over a
// stored 0.5: steps add to a value or to earlier steps while their record
// stands; a step after a write elsewhere began, or after what it writes was
// replaced, starts from what is stored when written; a value replaces the
// steps before it.
TEST(ControllerValueStoreTest, StepsAddToTheRecordOfTheirParameterWhileItStands) {
    Lock_c pad;
    enum Event { kValue, kStep, kWriteElsewhere, kRowsReplaced };
    const struct {
        const char* name;
        std::vector<Event> events;
        float written;
    } cases[] = {
        {"steps alone", {kStep, kStep}, 0.7f},
        {"a value, then steps", {kValue, kStep, kStep}, 0.4f},
        {"steps, then a value", {kStep, kValue}, 0.2f},
        {"a step after a write elsewhere", {kStep, kWriteElsewhere, kStep}, 0.6f},
        {"a step after a value voided", {kValue, kWriteElsewhere, kStep}, 0.6f},
        {"a step after its rows were replaced", {kValue, kRowsReplaced, kStep}, 0.6f},
    };
    for (const auto& c : cases) {
        ControllerValueStore store;
        uint32_t arrival = 0;
        unsigned rows = 0;
        for (Event e : c.events) {
            KeptControllerValue kept = e == kValue ? valueOf(pad, 0, 0.2f) : stepOf(pad, 0.1, 0);
            kept.arrival = ++arrival;
            kept.keptIn.rowReplacements = rows;
            if (e == kWriteElsewhere) store.noteWriteElsewhere(&parameters[0]);
            if (e == kRowsReplaced) ++rows;
            if (e == kValue || e == kStep) store.keep(kept);
        }
        ASSERT_EQ(store.count(), 1) << c.name;
        std::vector<float> written;
        store.applyInOrder([&](const KeptControllerValue& v) {
            written.push_back(v.writtenOver(0.5f));
            return true;
        });
        ASSERT_EQ(written.size(), 1u) << c.name;
        EXPECT_NEAR(written[0], c.written, 1e-6) << c.name;
    }
}

// Values of more parameters than it holds: the oldest go, counted, and the
// newest stay in their order.
TEST(ControllerValueStoreTest, AFullStoreDropsItsOldestToKeepTheNewest) {
    Lock_c pad;
    Lock_c globals;
    constexpr int kCapacity = ControllerValueStore::kCapacity;
    std::array<Parameter_c, kCapacity + 2> many;
    ControllerValueStore store;
    for (int i = 0; i < kCapacity + 2; ++i) {
        KeptControllerValue v = valueOf(i == 0 ? globals : pad, 0, float(i), uint32_t(i + 1));
        v.target = &many[i];
        store.keep(v);
    }
    EXPECT_EQ(store.count(), kCapacity);
    EXPECT_EQ(store.dropped(), 2u);
    EXPECT_FALSE(store.waitsFor(&globals));
    const std::vector<float> written = writeAll(store);
    ASSERT_EQ(written.size(), size_t(kCapacity));
    EXPECT_EQ(written.front(), 2.0f);
    EXPECT_EQ(written.back(), float(kCapacity + 1));
}

}  // namespace
