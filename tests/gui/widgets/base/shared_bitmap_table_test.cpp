// The skin bitmaps shared by the editors of the process.
#include "gui/widgets/base/shared_bitmap_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "framework/base/threads/process_globals.h"
#include "gui/skin/skin.h"
#include "gui/widgets/editor/editor_bench.h"
#include "platform/gui/c_bitmap.h"
#include "support/instant_editor_release.h"

namespace widgets_test {
namespace {

using vintrel::gui::CBitmap;
using vintrel::gui::SharedBitmapTable;

class SharedBitmapTableTest : public ::testing::Test {
protected:
    void SetUp() override { vintrel::skin::installSkin(); }
    SharedBitmapTable& table = SharedBitmapTable::instance();
};

TEST_F(SharedBitmapTableTest, TwoEditorsGetOneBitmapCreatedOnce) {
    ASSERT_TRUE(table.addEditor());
    ASSERT_TRUE(table.addEditor());
    CBitmap* first = table.getBitmap(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(table.getBitmap(1), first);
    EXPECT_EQ(first->getWidth(), 950);
    EXPECT_EQ(first->getHeight(), 610);
    EXPECT_EQ(first->getNbReference(), 1);
    table.removeEditor();
    table.removeEditor();
    EXPECT_EQ(table.editorCount(), 0);
}

TEST_F(SharedBitmapTableTest, AfterTheLastEditorANewOneGetsANewBitmap) {
    ASSERT_TRUE(table.addEditor());
    CBitmap* old = table.getBitmap(2);
    old->remember();  // a view still drawing it keeps it alive
    table.removeEditor();
    ASSERT_TRUE(table.addEditor());
    CBitmap* fresh = table.getBitmap(2);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(old->getNbReference(), 1);
    old->forget();
    table.removeEditor();
}

TEST_F(SharedBitmapTableTest, IdsOutsideTheTableGiveNone) {
    ASSERT_TRUE(table.addEditor());
    for (int32_t id : {601, 1000, -1}) EXPECT_EQ(table.getBitmap(id), nullptr) << id;
    CBitmap* absent = table.getBitmap(49);
    ASSERT_NE(absent, nullptr);
    EXPECT_FALSE(absent->isLoaded());
    table.removeEditor();
}

// Editors of two instances take and release the table from their own threads.
// Both first hold an editor at once, so the table is surely shared, however
// the threads are scheduled.
TEST_F(SharedBitmapTableTest, EditorsOnTwoThreadsShareTheTable) {
    std::atomic<int> editorsInside{0};
    CBitmap* firstSeen[2] = {nullptr, nullptr};
    auto editor = [&](int self) {
        for (int round = 0; round < 10; ++round) {
            if (!table.addEditor()) return;
            if (round == 0) {
                ++editorsInside;
                const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (editorsInside.load() < 2 && std::chrono::steady_clock::now() < cap)
                    std::this_thread::yield();
                firstSeen[self] = table.getBitmap(2);
            }
            for (int32_t id = 2; id <= 5; ++id) table.getBitmap(id);
            table.removeEditor();
        }
    };
    std::thread a(editor, 0), b(editor, 1);
    a.join();
    b.join();
    ASSERT_EQ(editorsInside.load(), 2);
    EXPECT_NE(firstSeen[0], nullptr);
    EXPECT_EQ(firstSeen[0], firstSeen[1]);
    EXPECT_EQ(table.editorCount(), 0);
}

// What a going editor's wait saw: how long it was asked for, whether it held
// the table's lock, and how many editors the table counted meanwhile.
struct ReleaseWaits {
    std::vector<uint32_t> asked;
    bool lockHeld = false;
    int32_t editorsMeanwhile = -1;
};
ReleaseWaits releaseWaits;

void recordReleaseWait(uint32_t milliseconds) {
    releaseWaits.asked.push_back(milliseconds);
    releaseWaits.lockHeld = processGlobals().sharedBitmapTableLock.isHeldByCaller();
    releaseWaits.editorsMeanwhile = SharedBitmapTable::instance().editorCount();
}

// The wait is recorded for one test; the program's instant release after it.
class ReleaseWaitTest : public SharedBitmapTableTest {
protected:
    void SetUp() override {
        SharedBitmapTableTest::SetUp();
        releaseWaits = {};
        SharedBitmapTable::setReleaseSleep(&recordReleaseWait);
    }
    void TearDown() override {
        SharedBitmapTable::setReleaseSleep([](uint32_t) {});
    }
};

TEST_F(ReleaseWaitTest, AGoingEditorWaitsAQuarterSecondOutsideTheLockBeforeTheBitmapsGo) {
    ASSERT_TRUE(table.addEditor());
    CBitmap* bitmap = table.getBitmap(2);
    bitmap->remember();
    table.removeEditor();
    EXPECT_EQ(releaseWaits.asked, std::vector<uint32_t>{250});
    EXPECT_FALSE(releaseWaits.lockHeld);
    EXPECT_EQ(releaseWaits.editorsMeanwhile, 1);
    EXPECT_EQ(table.editorCount(), 0);
    EXPECT_EQ(bitmap->getNbReference(), 1);
    bitmap->forget();
}

TEST_F(ReleaseWaitTest, TheFrameworkEditorWaitsOnceAsItIsDestroyed) {
    FakeEditorSynth synth;
    auto editor = std::make_unique<TestEditor>(&synth);
    ASSERT_TRUE(editor->openBuilt());
    EXPECT_TRUE(releaseWaits.asked.empty());
    editor.reset();
    EXPECT_EQ(releaseWaits.asked, std::vector<uint32_t>{250});
    EXPECT_EQ(releaseWaits.editorsMeanwhile, 1);
    EXPECT_EQ(table.editorCount(), 0);
}

}  // namespace
}  // namespace widgets_test
