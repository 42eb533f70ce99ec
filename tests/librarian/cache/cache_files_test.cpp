// Tests of the cache file operations: reading damaged and foreign files,
// reconciling with a folder listing, writing whole or not at all.
#include "librarian/cache/cache_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "framework/base/files/file_fixture.h"
#include "librarian/search/librarian_engines.h"
#include "platform/os/recording_trace_sink.h"
#include "platform/os/scripted_presenter.h"

namespace {

using namespace Tool::Search;
using Names = std::vector<std::string>;

// Builds one cache line for a pad whose path is the name plus ".KQ_V_Pad", so a sync test can list
// the matching file name for each item it wrote.
std::string padLine(const std::string& name) {
    LibrarianPadItem_c pad;
    pad.name = name.c_str();
    pad.path = (name + ".KQ_V_Pad").c_str();
    return pad.toCacheLine();
}

class CacheFilesTest : public FileFixture {
protected:
    // Item names in the engine's own order; comparing them to a list checks both which lines were
    // kept and their order.
    Names names() const {
        Names held;
        for (const auto& item : engine.items()) held.push_back(item->name);
        return held;
    }
    // Writes the text to "Cache.kqcf" through the fixture and returns that path. Every test that
    // uses it reads this same file name.
    Tool::Disk::Path_c cache(const std::string& text) {
        return makeFile("Cache.kqcf", text).c_str();
    }

    // Declared before engine, so it is constructed first and destroyed last; engine holds it from
    // construction on.
    LibrarianKindGlobals shared;
    PadEngine engine{kPadEngineLists, shared};
    // Collects the trace lines written while a test runs; SkippedLinesAreCountedInOneTraceLine
    // inspects them.
    vintrel::testing::RecordingTraceSink traces;
};

// One read case: a test name, the file's text, and the item names expected after reading it.
struct ReadCase {
    const char* name;
    std::string text;
    Names items;
};

class CacheReadTest : public CacheFilesTest, public ::testing::WithParamInterface<ReadCase> {};

// Each case expects the read to succeed and leave the engine marked filled, even for an empty file
// that yields no items.
TEST_P(CacheReadTest, ReadsTheGoodLinesInFileOrder) {
    const Tool::Disk::Path_c path = cache(GetParam().text);
    EXPECT_TRUE(readCacheFile(engine, path));
    EXPECT_EQ(names(), GetParam().items);
    EXPECT_TRUE(engine.isFilled());
}

// An overlong line (the pad line plus 70000 'y') is dropped whole while its neighbours survive. In
// LineAtTheBoundKept, spaces pad line "a" to exactly 64 * 1024 bytes before its CR LF, and that
// line is still read.
INSTANTIATE_TEST_SUITE_P(
    Lines, CacheReadTest,
    ::testing::Values(
        ReadCase{"BadLineBetweenTwoGood",
                 padLine("a") + "\r\nnot a line\r\n" + padLine("b") + "\r\n",
                 {"a", "b"}},
        ReadCase{"LastLineWithoutEnd", padLine("a") + "\r\n" + padLine("b"), {"a", "b"}},
        ReadCase{"LineFeedsOnly", padLine("a") + "\n" + padLine("b") + "\n", {"a", "b"}},
        ReadCase{"EmptyFile", "", {}},
        ReadCase{
            "OverlongLineSkipped",
            padLine("a") + "\n" + padLine("x") + std::string(70000, 'y') + "|\n" + padLine("b"),
            {"a", "b"}},
        ReadCase{"LineAtTheBoundKept",
                 padLine("a") + std::string(64 * 1024 - padLine("a").size(), ' ') + "\r\n",
                 {"a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The skipped lines are the empty first line, "bad" and the 70000-'z' line. They must be reported
// as a count in one trace line, not as one trace each.
TEST_F(CacheFilesTest, SkippedLinesAreCountedInOneTraceLine) {
    readCacheFile(engine, cache("\n" + padLine("a") + "\nbad\n" + std::string(70000, 'z') + "\n"));
    ASSERT_EQ(traces.lines.size(), 1u);
    EXPECT_NE(traces.lines[0].find("3 lines skipped"), std::string::npos) << traces.lines[0];
}

// Adding an item first shows that a failed read empties the engine, not just that it adds nothing.
TEST_F(CacheFilesTest, MissingCacheReadsFalseAndLeavesTheEngineEmptyAndUnfilled) {
    engine.addItem(LibrarianPadItem_c(), true);
    EXPECT_FALSE(readCacheFile(engine, at("Cache.kqcf").c_str()));
    EXPECT_TRUE(engine.items().empty());
    EXPECT_FALSE(engine.isFilled());
}

// Opening a FIFO for reading blocks until a writer appears, so the test would hang rather than
// fail if readCacheFile waited on the pipe.
TEST_F(CacheFilesTest, PipeOrFolderInTheCachesPlaceReadsAsMissingWithoutWaiting) {
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    makeFolder("folder");
    EXPECT_FALSE(readCacheFile(engine, at("pipe").c_str()));
    EXPECT_FALSE(readCacheFile(engine, at("folder").c_str()));
}

// Builds a folder listing from plain names; newFiles is later compared in this set's iteration
// order.
LibraryFileSet listing(std::initializer_list<const char*> names) {
    LibraryFileSet set;
    for (const char* name : names) set.insert(LibraryFileEntry::of(Tool::Disk::Path_c(name)));
    return set;
}

Names paths(const LibraryFileSet& set) {
    Names texts;
    for (const auto& entry : set) texts.push_back(entry.path.c_str());
    return texts;
}

// "gone" has no file, so removed is 1. "B" and "z" have no item, so added is 2, and newFiles holds
// them in the set's order, not the order they were listed.
TEST_F(CacheFilesTest, SyncDropsItemsOfGoneFilesAndListsNewFilesInKeyOrder) {
    readCacheFile(engine,
                  cache(padLine("a") + "\n" + padLine("gone") + "\n" + padLine("c") + "\n"));
    LibraryFileSet newFiles;
    const CacheSyncResult result = syncCacheWithFolder(
        engine, listing({"z.KQ_V_Pad", "c.KQ_V_Pad", "B.KQ_V_Pad", "a.KQ_V_Pad"}), newFiles);
    EXPECT_EQ(result.removed, 1u);
    EXPECT_EQ(result.added, 2u);
    EXPECT_EQ(names(), (Names{"a", "c"}));
    EXPECT_EQ(paths(newFiles), (Names{"B.KQ_V_Pad", "z.KQ_V_Pad"}));
}

// The item's path "Kick.KQ_V_Pad" and the file "KICK.kq_v_pad" differ only in case, are taken as
// the same file, and the result reports no change.
TEST_F(CacheFilesTest, SyncMatchesAFileRenamedOnlyInLetterCase) {
    readCacheFile(engine, cache(padLine("Kick") + "\n"));
    LibraryFileSet newFiles;
    const CacheSyncResult result =
        syncCacheWithFolder(engine, listing({"KICK.kq_v_pad"}), newFiles);
    EXPECT_FALSE(result.changed());
    EXPECT_EQ(names(), (Names{"Kick"}));
}

// The copy reads a's line, so it carries a's path before it is renamed. Sync keeps the first line,
// "a", counts "a copy" as removed and adds nothing.
TEST_F(CacheFilesTest, SyncKeepsTheFirstOfLinesSharingAFile) {
    LibrarianPadItem_c copy;
    copy.fromCacheLine(padLine("a"));
    copy.name = "a copy";
    readCacheFile(engine,
                  cache(padLine("a") + "\n" + copy.toCacheLine() + "\n" + padLine("b") + "\n"));
    LibraryFileSet newFiles;
    const CacheSyncResult result =
        syncCacheWithFolder(engine, listing({"a.KQ_V_Pad", "b.KQ_V_Pad"}), newFiles);
    EXPECT_EQ(result.removed, 1u);
    EXPECT_EQ(result.added, 0u);
    EXPECT_EQ(names(), (Names{"a", "b"}));
}

// The input already ends its lines in CR LF, so the written file must match it byte for byte.
TEST_F(CacheFilesTest, WriteGivesEveryLineWithCrLfAndReadsBackTheSame) {
    const std::string text = padLine("a") + "\r\n" + padLine("b") + "\r\n";
    const Tool::Disk::Path_c path = cache(text);
    readCacheFile(engine, path);
    EXPECT_TRUE(writeCacheFile(engine, at("again.kqcf").c_str()));
    EXPECT_EQ(readFile(at("again.kqcf")), text);
}

// With no items, writing still creates the cache file, and it is empty.
TEST_F(CacheFilesTest, EngineWithoutItemsWritesAnEmptyFile) {
    EXPECT_TRUE(writeCacheFile(engine, at("Cache.kqcf").c_str()));
    EXPECT_TRUE(present(at("Cache.kqcf")));
    EXPECT_EQ(readFile(at("Cache.kqcf")), "");
}

// Cache.kqcf is a link to elsewhere/real.kqcf. After writing, it is still a link and the target
// holds the new text with CR LF, so the write goes through the link and does not replace it.
TEST_F(CacheFilesTest, CacheThatIsALinkStaysOne) {
    makeFile("elsewhere/real.kqcf", padLine("a") + "\n");
    std::filesystem::create_symlink(at("elsewhere/real.kqcf"), at("Cache.kqcf"));
    EXPECT_TRUE(readCacheFile(engine, at("Cache.kqcf").c_str()));
    EXPECT_TRUE(writeCacheFile(engine, at("Cache.kqcf").c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(at("Cache.kqcf")));
    EXPECT_EQ(readFile(at("elsewhere/real.kqcf")), padLine("a") + "\r\n");
}

// The 200 lines these items write exceed the 512-byte limit, so writing fails. The limit lives
// only inside the braces, so the checks below read the file without it. The old bytes must remain,
// and no partly written file may be left beside them.
TEST_F(CacheFilesTest, FailedWriteLeavesTheOldCacheByteForByte) {
    const std::string old = padLine("old") + "\r\n";
    const Tool::Disk::Path_c path = cache(old);
    LibrarianPadItem_c pad;
    for (int i = 0; i < 200; ++i) {
        pad.fromCacheLine(padLine("pad" + std::to_string(i)));
        engine.addItem(pad, true);
    }
    {
        FileSizeLimit limit(512);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(writeCacheFile(engine, path));
    }
    EXPECT_EQ(readFile(path.c_str()), old);
    EXPECT_EQ(entryCount(root()), 2);  // the cache and the private tmp folder, nothing left beside
}

}  // namespace
