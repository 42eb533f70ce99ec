// Tests of Disk_c's folder enumeration, case-free sort and name-order searches.
// Each test builds its own folder of small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/base/files/disk.h"
#include "framework/base/files/file_fixture.h"

namespace {

using DiskFolderTest = FileFixture;

// Checks folder walks of Disk_c over folders built per test. listFileNames keeps names whose
// extension matches a null-ended list, ignoring case and applying to folders too; a null list
// keeps every entry, "." and ".." included. listFolderNames skips files and dot folders. The tests
// do not rely on listing order, so they sort before comparing. findFirstFile and findNextFile step
// through the matches, and getNthEntry picks one by index. sortNames, findAdjacentFile and the
// first-in-order searches use a case-free order in which '_' comes before letters.
StringList sorted(StringList names) {
    std::sort(names.begin(), names.end());
    return names;
}

// A null ends each list. A list holding only null matches nothing, while a null list matches
// everything.
const char* const kWav[] = {"wav", nullptr};

TEST_F(DiskFolderTest, ExtensionFilterTable) {
    makeFile("KICK.WAV");
    makeFile("kick.WAVE");
    makeFile("snare.wav");
    makeFile("noext");
    makeFolder("loops.wav");
    makeFolder("plain");
    const char* const kWavAif[] = {"aif", "WAV", nullptr};
    const char* const kNone[] = {nullptr};
    const struct {
        const char* const* list;
        StringList expected;
    } cases[] = {
        {kWav, {"KICK.WAV", "loops.wav", "snare.wav"}},  // folders with the extension too
        {kWavAif, {"KICK.WAV", "loops.wav", "snare.wav"}},
        {kNone, {}},
        {nullptr,
         {".", "..", "KICK.WAV", "kick.WAVE", "loops.wav", "noext", "plain", "snare.wav", "tmp"}},
    };
    Disk_c disk;
    for (const auto& c : cases) {
        StringList names;
        int count = -1;
        // count is overwritten each time and must equal the number of names listed; kick.WAVE
        // stays out because its extension is longer than "wav".
        disk.listFileNames(root().c_str(), names, count, c.list, 100);
        EXPECT_EQ(sorted(names), c.expected);
        EXPECT_EQ(count, static_cast<int>(names.size()));
    }
}

TEST_F(DiskFolderTest, ListingStopsAtMax) {
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) makeFile(name);
    Disk_c disk;
    StringList names;
    int count = 0;
    // max caps the listing: 2 of the 3 files, and 0 lists none.
    disk.listFileNames(root().c_str(), names, count, kWav, 2);
    EXPECT_EQ(count, 2);
    disk.listFileNames(root().c_str(), names, count, kWav, 0);
    EXPECT_EQ(count, 0);
}

TEST_F(DiskFolderTest, EmptyOrMissingFolderListsNothing) {
    makeFile("a.wav");
    Disk_c disk;
    const std::string missing = at("missing");
    // An empty, null or missing folder empties names of its stale entry, sets count to 0 and
    // starts no search.
    for (const char* folder : {"", static_cast<const char*>(nullptr), missing.c_str()}) {
        StringList names{"stale"};
        int count = -1;
        disk.listFileNames(folder, names, count, nullptr, 100);
        EXPECT_TRUE(names.empty());
        EXPECT_EQ(count, 0);
        EXPECT_EQ(disk.listFolderNames(folder, names, 100), 0);
        Disk_c::Entry entry;
        EXPECT_EQ(disk.findFirstFile(folder, entry, nullptr), -1);
    }
}

TEST_F(DiskFolderTest, FolderModeSkipsFilesAndDotFolders) {
    makeFolder("Kits");
    makeFolder(".svn");
    makeFolder("_Drafts");
    makeFile("file.wav");
    Disk_c disk;
    StringList names;
    EXPECT_EQ(disk.listFolderNames(root().c_str(), names, 100), 3);  // Kits, _Drafts, tmp
    EXPECT_EQ(sorted(names), (StringList{"Kits", "_Drafts", "tmp"}));
    // A max of 1 stops after the first folder.
    EXPECT_EQ(disk.listFolderNames(root().c_str(), names, 1), 1);
}

TEST_F(DiskFolderTest, FindFirstAndNextWalkEveryMatch) {
    for (const char* name : {"a.wav", "b.WAV", "c.aif"}) makeFile(name);
    Disk_c disk;
    Disk_c::Entry entry;
    StringList seen;
    // A search is a handle of 0 or more; findNextFile answers 0 while another match remains.
    int search = disk.findFirstFile(root().c_str(), entry, kWav);
    ASSERT_GE(search, 0);
    do {
        seen.push_back(entry.name);
        EXPECT_FALSE(entry.isFolder);
    } while (disk.findNextFile(search, entry, kWav) == 0);
    EXPECT_EQ(sorted(seen), (StringList{"a.wav", "b.WAV"}));
    EXPECT_EQ(disk.findNextFile(search, entry, kWav), -1);  // closed
    const char* const midOnly[] = {"mid", nullptr};
    // A list that matches no file starts no search.
    EXPECT_EQ(disk.findFirstFile(root().c_str(), entry, midOnly), -1);
}

TEST_F(DiskFolderTest, NthEntry) {
    Disk_c disk;
    char out[Disk_c::kPathSize];
    const std::string empty = makeFolder("empty");
    EXPECT_FALSE(disk.getNthEntry(empty.c_str(), out, 0, false, kWav));
    EXPECT_FALSE(disk.getNthEntry(empty.c_str(), out, 0, true, nullptr));
    makeFile("a.wav");
    makeFile("b.wav");
    StringList found;
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(disk.getNthEntry(root().c_str(), out, n, false, kWav));
        found.emplace_back(out);
    }
    EXPECT_EQ(sorted(found), (StringList{"a.wav", "b.wav"}));
    EXPECT_FALSE(disk.getNthEntry(root().c_str(), out, 2, false, kWav));
    // Index 2 is past the two files, and a negative index is refused.
    EXPECT_FALSE(disk.getNthEntry(root().c_str(), out, -1, false, kWav));
    ASSERT_TRUE(disk.getNthEntry(root().c_str(), out, 0, true, nullptr));
}

TEST(DiskSortTest, CaseFreeSortTable) {
    const struct {
        StringList input;
        StringList expected;
    } cases[] = {
        {{"b", "_a", "A", "c"}, {"_a", "A", "b", "c"}},
        {{"Kick10", "kick1", "KICK"}, {"KICK", "kick1", "Kick10"}},
        {{"z"}, {"z"}},
        {{}, {}},
        {{"b", "a", "b", "a"}, {"a", "a", "b", "b"}},
    };
    for (const auto& c : cases) {
        StringList names = c.input;
        // Compared without case, "KICK" comes before "kick1", which comes before "Kick10", because
        // a shorter prefix sorts first. Duplicates end up side by side.
        Disk_c::sortNames(names);
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(DiskFolderTest, AdjacentFileTable) {
    for (const char* name : {"b.wav", "_a.wav", "A.wav", "c.wav", "skip.aif"}) makeFile(name);
    // Neighbours follow the case-free order _a, A, b, c among .wav files; skip.aif plays no part.
    // The reference need not exist: bb.wav sorts after b.wav, 0.wav sorts before _a.wav since '0'
    // is below '_', and B.WAV equals b.wav.
    const struct {
        bool next;
        const char* reference;
        const char* expected;
    } cases[] = {
        {true, "_a.wav", "A.wav"}, {true, "A.wav", "b.wav"},   {true, "c.wav", nullptr},
        {false, "b.wav", "A.wav"}, {false, "_a.wav", nullptr}, {false, "bb.wav", "b.wav"},
        {false, "d.wav", nullptr},  // sorts after every name: no previous
        {true, "0.wav", "_a.wav"}, {true, "B.WAV", "c.wav"},
    };
    Disk_c disk;
    for (const auto& c : cases) {
        // out starts stale, so a failed search can be seen to empty it.
        char out[Disk_c::kPathSize] = "stale";
        const std::string path = at(c.reference);
        const bool found = disk.findAdjacentFile(c.next, path.c_str(), out, kWav, 100);
        EXPECT_EQ(found, c.expected != nullptr) << c.reference << (c.next ? " next" : " previous");
        EXPECT_EQ(std::string(out), c.expected ? at(c.expected) : "") << c.reference;
    }
    char out[Disk_c::kPathSize];
    const std::string path = at("b.wav");
    // Both a null extension list and an empty reference path find nothing.
    EXPECT_FALSE(disk.findAdjacentFile(true, path.c_str(), out, nullptr, 100));
    EXPECT_FALSE(disk.findAdjacentFile(true, "", out, kWav, 100));
}

TEST_F(DiskFolderTest, FirstFileInOrderAndFirstKit) {
    Disk_c disk;
    char out[Disk_c::kPathSize] = "stale";
    EXPECT_FALSE(disk.findFirstKitFile(root().c_str(), out, 100));
    // On failure out is emptied even though nothing was found.
    EXPECT_STREQ(out, "");
    for (const char* name : {"rock.ds4", "Ambient.DSC", "_old.KQ_V_Kit", "a.wav"}) makeFile(name);
    ASSERT_TRUE(disk.findFirstKitFile(root().c_str(), out, 100));
    // _old.KQ_V_Kit is expected first, because '_' sorts before the letters that begin the other
    // names.
    EXPECT_EQ(std::string(out), at("_old.KQ_V_Kit"));
    ASSERT_TRUE(disk.findFirstFileInOrder(root().c_str(), out, kWav, 100));
    EXPECT_EQ(std::string(out), at("a.wav"));
    EXPECT_FALSE(disk.findFirstFileInOrder("", out, kWav, 100));
}

TEST_F(DiskFolderTest, FoundNameTooLongToJoinIsNotFound) {
    // A folder that still lists, whose files' full paths no longer fit a path buffer.
    const std::string folder = longFolderPath(310);
    makeFile(folder.substr(root().size() + 1) + "/first.wav");
    makeFile(folder.substr(root().size() + 1) + "/second.wav");
    Disk_c disk;
    char out[Disk_c::kPathSize] = "stale";
    // Both searches fail and empty out rather than answer a path that does not fit the buffer.
    EXPECT_FALSE(disk.findFirstFileInOrder(folder.c_str(), out, kWav, 100));
    EXPECT_STREQ(out, "");
    const std::string reference = folder + "/first.wav";
    std::strcpy(out, "stale");
    EXPECT_FALSE(disk.findAdjacentFile(true, reference.c_str(), out, kWav, 100));
    EXPECT_STREQ(out, "");
}

}  // namespace
