// Tests that a save's publishing and a closing engine's hand-over, held up by
// another thread past a whole timed-out wait for the shared lock, ask again
// and land. The records' locks wait 1 ms here, and the other thread lets go
// only once a wait has timed out, so the time-out is certain.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "librarian/search/engine_fixture.h"
#include "platform/os/scoped_test_env.h"
#include "support/wait_until.h"

namespace {

using namespace librarian_testing;
using test_support::waitUntil;
using namespace std::chrono_literals;

constexpr auto kShortWait = 1ms;

TEST(EngineLockWaitTest, SavePublishedPastATimedOutLockWaitLands) {
    LibrarianKindGlobals shared(kShortWait);
    LibrarianPendingChanges& changes = shared.pendingChanges;
    PadEngine saver(kPadEngineLists, shared);
    std::atomic<bool> held{false};
    bool sawTimeOut = false;
    std::thread holder([&] {
        changes.withLock([&](LibrarianLog&) {
            held = true;
            sawTimeOut = waitUntil([&] { return changes.timedOutLockWaits() > 0; });
        });
    });
    ASSERT_TRUE(waitUntil([&] { return held.load(); }));
    saver.addItem(padNamed("saved"), false);
    holder.join();

    EXPECT_TRUE(sawTimeOut);
    EXPECT_EQ(changes.entryCount(), 1);
    EXPECT_EQ(heldNames(saver), std::vector<std::string>{"saved"});
    PadEngine later(kPadEngineLists, shared);
    EXPECT_EQ(listedNames(later.getResults(0)), std::vector<std::string>{"saved"});
}

// What the held item saw; the item itself goes when the hand-over replaces it.
struct HoldingSeen {
    std::atomic<bool> entered{false};
    bool timeOut = false;
};

// An item whose cache line, written under the store's lock, is done only
// once a wait for that lock has timed out.
class HoldingItem : public LibrarianPadItem_c {
public:
    HoldingItem(const LibrarianCacheStore& store, HoldingSeen& seen) : store_(store), seen_(seen) {}
    TextString toCacheLine() const override {
        seen_.entered = true;
        seen_.timeOut = waitUntil([this] { return store_.timedOutLockWaits() > 0; });
        return "held";
    }

private:
    const LibrarianCacheStore& store_;
    HoldingSeen& seen_;
};

TEST(EngineLockWaitTest, HandOverPastATimedOutLockWaitLands) {
    const vintrel::testing::TempFolder folder;
    LibrarianKindGlobals shared(kShortWait);
    LibrarianCacheStore& store = shared.cacheStore;
    HoldingSeen seen;
    Tool::Search::ItemList held;
    held.push_back(std::make_unique<HoldingItem>(store, seen));
    store.handOver(std::move(held), (folder / "earlier.cache").c_str());
    auto closing = std::make_unique<PadEngine>(kPadEngineLists, shared);
    fillAsScanned(*closing, std::vector{padNamed("kick"), padNamed("snare")});
    closing->markFilled((folder / "pads.cache").c_str());

    // The writer holds the store's lock from before the hand-over's first
    // wait until that wait has timed out.
    std::thread writer([&store] { store.writeCacheFile(); });
    ASSERT_TRUE(waitUntil([&] { return seen.entered.load(); }));
    closing.reset();
    writer.join();  // the held item was written before the hand-over replaced it

    EXPECT_TRUE(seen.timeOut);
    EXPECT_EQ(store.itemCount(), 2);
    EXPECT_EQ(store.getCachePath().getText(), folder / "pads.cache");
}

}  // namespace
