// The store of controller values kept for the next block: values are written
// oldest first, a value whose guard is still held waits again with every
// later value of that guard behind it, other guards' values go on, and a
// full store refuses.
#include "framework/engine/host/controller_value_store.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framework/base/threads/lock.h"

namespace {

KeptControllerValue valueOf(const Lock_c& guard, float value) {
    KeptControllerValue kept;
    kept.value = value;
    kept.guard = &guard;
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
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f}) store.keep(valueOf(v == 2.0f ? globals : pad, v));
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

// A value kept while the store writes (a linked write that met its guard
// held) follows the values that wait again, and a later value of its guard
// still to be tried does not make it wait.
TEST(ControllerValueStoreTest, AValueKeptWhileWritingFollowsTheValuesThatWait) {
    Lock_c pad;
    Lock_c globals;
    ControllerValueStore store;
    for (float v : {1.0f, 2.0f, 3.0f}) store.keep(valueOf(v == 2.0f ? globals : pad, v));
    bool globalsWaitedBesideUntried = true;
    store.applyInOrder([&](const KeptControllerValue& v) {
        if (v.value == 1.0f) {
            globalsWaitedBesideUntried = store.waitsFor(&globals);
            store.keep(valueOf(globals, 9.0f));
            return true;
        }
        return v.guard != &globals;
    });
    EXPECT_FALSE(globalsWaitedBesideUntried);
    EXPECT_EQ(writeAll(store), (std::vector<float>{2.0f, 9.0f}));
}

// Past the guards it tells apart at a glance, the store looks through its
// values: every held guard's values still wait in order.
TEST(ControllerValueStoreTest, ManyHeldGuardsKeepTheirValuesInOrder) {
    constexpr int kGuards = ControllerValueStore::kGuardCapacity + 4;
    std::array<Lock_c, kGuards> guards;
    ControllerValueStore store;
    for (int round = 0; round < 2; ++round) {
        for (int g = 0; g < kGuards; ++g)
            store.keep(valueOf(guards[g], static_cast<float>(round * kGuards + g)));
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

TEST(ControllerValueStoreTest, AFullStoreRefusesTheValue) {
    Lock_c pad;
    ControllerValueStore store;
    for (int i = 0; i < ControllerValueStore::kCapacity; ++i)
        ASSERT_TRUE(store.keep(valueOf(pad, static_cast<float>(i))));
    EXPECT_FALSE(store.keep(valueOf(pad, -1.0f)));
    EXPECT_FALSE(store.keep(valueOf(pad, -2.0f)));
    EXPECT_EQ(store.count(), ControllerValueStore::kCapacity);
    EXPECT_EQ(store.refused(), 2u);
}

}  // namespace
