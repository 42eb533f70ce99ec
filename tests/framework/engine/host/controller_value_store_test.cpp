// The store of controller values kept for the next block: values are written
// oldest first, a value whose guard is still held waits again with every
// later value of that guard behind it, other guards' values go on, and a
// full store refuses.
#include "framework/engine/host/controller_value_store.h"

#include <gtest/gtest.h>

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

TEST(ControllerValueStoreTest, AFullStoreRefusesTheValue) {
    Lock_c pad;
    ControllerValueStore store;
    for (int i = 0; i < ControllerValueStore::kCapacity; ++i)
        ASSERT_TRUE(store.keep(valueOf(pad, static_cast<float>(i))));
    EXPECT_FALSE(store.keep(valueOf(pad, -1.0f)));
    EXPECT_EQ(store.count(), ControllerValueStore::kCapacity);
}

}  // namespace
