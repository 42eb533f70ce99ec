// The skin bitmaps shared by the editors of the process.
#include "gui/widgets/base/shared_bitmap_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "gui/skin/skin.h"
#include "platform/gui/c_bitmap.h"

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

}  // namespace
}  // namespace widgets_test
