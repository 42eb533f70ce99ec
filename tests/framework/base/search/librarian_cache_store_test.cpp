// Tests of LibrarianCacheStore (cache file written whole or not at all, a link
// followed only to a regular file inside its library folder) and
// LibrarianPendingChanges.
#include "framework/base/search/librarian_cache_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "framework/base/search/librarian_pending_changes.h"
#include "platform/os/scoped_test_env.h"

namespace {

using vintrel::testing::folderNames;
using vintrel::testing::readFileText;
using vintrel::testing::TempFolder;
using vintrel::testing::writeFileText;

// Test item whose cache line and name are the same text; fromCacheLine takes any line, so reading
// back never fails.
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

// Builds the item list in the order given, which is the order the cache lines are expected in the
// file.
Tool::Search::ItemList makeItems(std::initializer_list<const char*> lines) {
    Tool::Search::ItemList items;
    for (const char* line : lines) items.push_back(std::make_unique<NamedItem>(line));
    return items;
}

// Each item's line ends in CR LF, and the empty third item still yields a bare "\r\n". The folder
// listing holds only the cache, so any temporary file used while writing was renamed into place or
// removed.
TEST(LibrarianCacheStoreTest, WritesEveryLineInListOrder) {
    TempFolder folder;
    LibrarianCacheStore store;
    store.handOver(makeItems({"kick|1", "snare|2", ""}), (folder / "pads.cache").c_str());
    ASSERT_TRUE(store.writeCacheFile());
    EXPECT_EQ(readFileText(folder / "pads.cache"), "kick|1\r\nsnare|2\r\n\r\n");
    EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"pads.cache"});  // no temp left
}

// The old file has three lines and the new one a single line; nothing of the old text may survive.
// This shows the file is replaced whole, not overwritten in place.
TEST(LibrarianCacheStoreTest, ReplacesAnOldCacheWhole) {
    TempFolder folder;
    const std::string path = folder / "loops.cache";
    std::ofstream(path) << "old line one\nold line two\nold line three\n";
    LibrarianCacheStore store;
    store.handOver(makeItems({"new"}), path.c_str());
    ASSERT_TRUE(store.writeCacheFile());
    EXPECT_EQ(readFileText(path), "new\r\n");
}

// The link's relative target "shared/pads.cache" resolves from the link's own folder. The write
// goes through to that file, and the link itself is not replaced by a plain file.
TEST(LibrarianCacheStoreTest, CacheThatIsALinkStaysALink) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "shared");
    std::ofstream(folder / "shared/pads.cache") << "old\r\n";
    std::filesystem::create_symlink("shared/pads.cache", folder / "pads.cache");
    LibrarianCacheStore store;
    store.handOver(makeItems({"new"}), (folder / "pads.cache").c_str());
    ASSERT_TRUE(store.writeCacheFile());
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "pads.cache"));
    EXPECT_EQ(readFileText(folder / "shared/pads.cache"), "new\r\n");
}

// Library folders come from shared installs, copies and downloads: a cache
// that is a link to a file outside its library folder, or to a pipe or a
// folder, is not written; the link and what it names stay as they are.
TEST(LibrarianCacheStoreTest, ALinkToAnythingButARegularFileInItsFolderIsRefused) {
    TempFolder folder;
    const std::string library = folder / "library";
    const std::string cache = library + "/Cache.kqcf";
    writeFileText(folder / "elsewhere/notes.txt", "mine");
    std::filesystem::create_directories(library + "/sub");
    ASSERT_EQ(::mkfifo((library + "/pipe").c_str(), 0600), 0);
    // Four link targets are tried: an absolute path outside the library, a relative one climbing
    // out with "..", a pipe and a folder inside it. Each time the old link is removed first, the
    // write must fail and the link must still read back unchanged.
    for (const std::string& link :
         {folder / "elsewhere/notes.txt", std::string("../elsewhere/notes.txt"),
          std::string("pipe"), std::string("sub")}) {
        std::filesystem::remove(cache);
        std::filesystem::create_symlink(link, cache);
        LibrarianCacheStore store;
        store.handOver(makeItems({"new"}), cache.c_str());
        EXPECT_FALSE(store.writeCacheFile()) << link;
        EXPECT_EQ(std::filesystem::read_symlink(cache).string(), link);
    }
    EXPECT_EQ(readFileText(folder / "elsewhere/notes.txt"), "mine");
    EXPECT_EQ(folderNames(folder / "elsewhere"), std::vector<std::string>{"notes.txt"});
    EXPECT_TRUE(std::filesystem::is_fifo(library + "/pipe"));
    EXPECT_TRUE(std::filesystem::is_empty(library + "/sub"));
    EXPECT_EQ(folderNames(library).size(), 3u);  // no temporary file left
}

// The cache path itself is a FIFO; it must stay one, and no temporary file may appear beside it.
TEST(LibrarianCacheStoreTest, ACachePathThatIsAPipeIsLeftAlone) {
    TempFolder folder;
    const std::string cache = folder / "Cache.kqcf";
    ASSERT_EQ(::mkfifo(cache.c_str(), 0600), 0);
    LibrarianCacheStore store;
    store.handOver(makeItems({"new"}), cache.c_str());
    EXPECT_FALSE(store.writeCacheFile());
    EXPECT_TRUE(std::filesystem::is_fifo(cache));
    EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"Cache.kqcf"});
}

// One combination of cache path and items for the parameterised test below; name is used both for
// printing and as the test name suffix.
struct NothingCase {
    const char* name;
    bool withPath;
    bool withItems;
};

// gtest calls this overload to print the parameter, so failures show the case name instead of raw
// bytes.
void PrintTo(const NothingCase& c, std::ostream* os) {
    *os << c.name;
}

class LibrarianCacheStoreNothingTest : public ::testing::TestWithParam<NothingCase> {};

TEST_P(LibrarianCacheStoreNothingTest, WritesNoFile) {
    TempFolder folder;
    {
        LibrarianCacheStore store;
        // An empty string is how a store is given no cache path.
        store.handOver(GetParam().withItems ? makeItems({"a"}) : Tool::Search::ItemList(),
                       GetParam().withPath ? (folder / "kits.cache").c_str() : "");
        EXPECT_FALSE(store.writeCacheFile());
    }  // nor does the destructor
    EXPECT_TRUE(folderNames(folder.path()).empty());
}

// The name generator makes cases such as
// Cases/LibrarianCacheStoreNothingTest.WritesNoFile/PathWithoutItems.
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
    store.handOver(makeItems({"kick", "snare"}), (folder / "pads.cache").c_str());
    EXPECT_FALSE(store.writeCacheFile());
    // Only the folder is listed, so the finished text did not stay behind under another name.
    EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"pads.cache"});
    EXPECT_TRUE(std::filesystem::is_directory(folder / "pads.cache"));
}

// When the cache's parent folder does not exist, the write fails and does not create that folder.
TEST(LibrarianCacheStoreTest, MissingFolderWritesNothing) {
    TempFolder folder;
    LibrarianCacheStore store;
    store.handOver(makeItems({"kick"}), (folder / "missing/pads.cache").c_str());
    EXPECT_FALSE(store.writeCacheFile());
    EXPECT_TRUE(folderNames(folder.path()).empty());
}

// No writeCacheFile call is made here; leaving the scope with a path and items is enough to get
// the file.
TEST(LibrarianCacheStoreTest, DestructorWritesTheCache) {
    TempFolder folder;
    {
        LibrarianCacheStore store;
        store.handOver(makeItems({"kit one", "kit two"}), (folder / "kits.cache").c_str());
    }
    EXPECT_EQ(readFileText(folder / "kits.cache"), "kit one\r\nkit two\r\n");
}

// A fresh store has no items, flag 0 and an empty path. A second handOver drops the first three
// items (count 1, not 4) and takes the new path.
TEST(LibrarianCacheStoreTest, HandOverReplacesHeldItems) {
    LibrarianCacheStore store;
    EXPECT_EQ(store.itemCount(), 0);
    EXPECT_EQ(store.getFlag(), 0);
    EXPECT_TRUE(store.getCachePath().isEmpty());
    store.handOver(makeItems({"a", "b", "c"}), "first.cache");
    store.handOver(makeItems({"d"}), "second.cache");
    EXPECT_EQ(store.itemCount(), 1);
    EXPECT_EQ(store.getCachePath().getText(), "second.cache");
    store.handOver({}, "");  // nothing for the destructor to write
    store.setFlag(3);
    EXPECT_EQ(store.getFlag(), 3);
}

// A removal is logged as a name with no item, an addition as an item with an empty name. The text
// "-goneadded" shows both kinds are read back in the order they were pushed.
TEST(LibrarianPendingChangesTest, KeepsRemovedNamesAndAddedItemsInOneOrderedLog) {
    LibrarianPendingChanges changes;
    EXPECT_EQ(changes.entryCount(), 0);
    EXPECT_TRUE(changes.withLock([](LibrarianLog& log) {
        log.push_back({"gone", nullptr});
        log.push_back({"", std::make_unique<NamedItem>("added")});
    }));
    EXPECT_EQ(changes.entryCount(), 2);
    TextString seen;
    EXPECT_TRUE(changes.withLockOnce([&](const LibrarianLog& log) {
        for (const LibrarianLogEntry& entry : log)
            seen += entry.added ? entry.added->toCacheLine() : "-" + entry.removedName;
    }));
    EXPECT_EQ(seen, "-goneadded");
}

// A Lock_c built with NoMutex has nothing to lock, and lockPatiently reports false for it.
TEST(LibrarianPendingChangesTest, LockWithoutMutexRecordsNothingAndNeverSpins) {
    Lock_c noMutex(Lock_c::NoMutex{});
    EXPECT_FALSE(lockPatiently(noMutex));
}

}  // namespace
