// Tests of LibrarianCacheStore (cache file written whole or not at all) and
// LibrarianPendingChanges.
#include "framework/base/search/librarian_cache_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "framework/base/search/librarian_pending_changes.h"
#include "platform/os/scoped_test_env.h"

namespace {

using vintrel::testing::folderNames;
using vintrel::testing::readFileText;
using vintrel::testing::TempFolder;

class NamedItem : public Tool::Search::Item_i {
public:
    explicit NamedItem(const char* line) : line_(line) {}
    TextString toCacheLine() const override { return line_; }
    bool fromCacheLine(const TextString& line) override {
        line_ = line;
        return true;
    }
    void clear() override { line_.clear(); }
    const TextString& getName() const override { return line_; }

private:
    TextString line_;
};

Tool::Search::ItemList makeItems(std::initializer_list<const char*> lines) {
    Tool::Search::ItemList items;
    for (const char* line : lines) items.push_back(std::make_unique<NamedItem>(line));
    return items;
}

TEST(LibrarianCacheStoreTest, WritesEveryLineInListOrder) {
    TempFolder folder;
    LibrarianCacheStore store;
    store.setCachePath((folder / "pads.cache").c_str());
    store.handOver(makeItems({"kick|1", "snare|2", ""}));
    ASSERT_TRUE(store.writeCacheFile());
    EXPECT_EQ(readFileText(folder / "pads.cache"), "kick|1\nsnare|2\n\n");
    EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"pads.cache"});  // no temp left
}

TEST(LibrarianCacheStoreTest, ReplacesAnOldCacheWhole) {
    TempFolder folder;
    const std::string path = folder / "loops.cache";
    std::ofstream(path) << "old line one\nold line two\nold line three\n";
    LibrarianCacheStore store;
    store.setCachePath(path.c_str());
    store.handOver(makeItems({"new"}));
    ASSERT_TRUE(store.writeCacheFile());
    EXPECT_EQ(readFileText(path), "new\n");
}

struct NothingCase {
    const char* name;
    bool withPath;
    bool withItems;
};

void PrintTo(const NothingCase& c, std::ostream* os) {
    *os << c.name;
}

class LibrarianCacheStoreNothingTest : public ::testing::TestWithParam<NothingCase> {};

TEST_P(LibrarianCacheStoreNothingTest, WritesNoFile) {
    TempFolder folder;
    {
        LibrarianCacheStore store;
        if (GetParam().withPath) store.setCachePath((folder / "kits.cache").c_str());
        if (GetParam().withItems) store.handOver(makeItems({"a"}));
        EXPECT_FALSE(store.writeCacheFile());
    }  // nor does the destructor
    EXPECT_TRUE(folderNames(folder.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LibrarianCacheStoreNothingTest,
                         ::testing::Values(NothingCase{"NoPathNoItems", false, false},
                                           NothingCase{"PathWithoutItems", true, false},
                                           NothingCase{"ItemsWithoutPath", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LibrarianCacheStoreTest, FailedWriteLeavesOldEntryAndNoTempFile) {
    // The cache path names a folder, so the finished file cannot take its place.
    TempFolder folder;
    std::filesystem::create_directory(folder / "pads.cache");
    LibrarianCacheStore store;
    store.setCachePath((folder / "pads.cache").c_str());
    store.handOver(makeItems({"kick", "snare"}));
    EXPECT_FALSE(store.writeCacheFile());
    EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"pads.cache"});
    EXPECT_TRUE(std::filesystem::is_directory(folder / "pads.cache"));
}

TEST(LibrarianCacheStoreTest, MissingFolderWritesNothing) {
    TempFolder folder;
    LibrarianCacheStore store;
    store.setCachePath((folder / "missing/pads.cache").c_str());
    store.handOver(makeItems({"kick"}));
    EXPECT_FALSE(store.writeCacheFile());
    EXPECT_TRUE(folderNames(folder.path()).empty());
}

TEST(LibrarianCacheStoreTest, DestructorWritesTheCache) {
    TempFolder folder;
    {
        LibrarianCacheStore store;
        store.setCachePath((folder / "kits.cache").c_str());
        store.handOver(makeItems({"kit one", "kit two"}));
    }
    EXPECT_EQ(readFileText(folder / "kits.cache"), "kit one\nkit two\n");
}

TEST(LibrarianCacheStoreTest, HandOverReplacesHeldItems) {
    LibrarianCacheStore store;
    EXPECT_EQ(store.itemCount(), 0);
    EXPECT_EQ(store.getFlag(), 0);
    EXPECT_TRUE(store.getCachePath().isEmpty());
    store.handOver(makeItems({"a", "b", "c"}));
    store.handOver(makeItems({"d"}));
    EXPECT_EQ(store.itemCount(), 1);
    store.setFlag(3);
    EXPECT_EQ(store.getFlag(), 3);
}

TEST(LibrarianPendingChangesTest, RecordsAddedItemsAndRemovedNames) {
    LibrarianPendingChanges changes;
    EXPECT_TRUE(changes.addItem(std::make_unique<NamedItem>("added")));
    EXPECT_FALSE(changes.addItem(nullptr));
    EXPECT_TRUE(changes.addRemovedName("gone"));
    EXPECT_EQ(changes.addedCount(), 1);
    EXPECT_EQ(changes.removedCount(), 1);
    TextString seen;
    EXPECT_TRUE(changes.withLock([&](Tool::Search::ItemList& added, StringList& removed) {
        seen = added.front()->toCacheLine() + "/" + removed.front();
        added.clear();
        removed.clear();
    }));
    EXPECT_EQ(seen, "added/gone");
    EXPECT_EQ(changes.addedCount(), 0);
}

}  // namespace
