// Tests of FileList_c: the empty list every preset slot starts with, and the
// scanning, naming and locating of a list given room for names.
#include "framework/base/files/file_list.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/base/files/file_fixture.h"

namespace {

using FileListTest = FileFixture;

// Null-terminated extension list. When a path is built from a name, the first entry, "mi4", is the
// extension added.
const char* const kPresetExtensions[] = {"mi4", "mid", nullptr};

// A default list has no room for names. Scans add nothing, every index reads "" and a null path,
// and locate returns kNoStorage for any non-null path, even an empty one. Null is checked first
// and gives kNoPath.
TEST_F(FileListTest, DefaultListStaysEmpty) {
    for (const char* name : {"a.mi4", "b.mi4", "c.mid"}) makeFile(name);
    FileList_c list;
    list.scanFolder(root().c_str(), false);
    list.scanFolder(root().c_str(), true);
    EXPECT_EQ(list.getCount(), 0);
    for (int index : {-1, 0, 1, 1000}) {
        EXPECT_STREQ(list.getName(index), "");
        EXPECT_EQ(list.getPath(index), nullptr);
    }
    const std::string file = at("a.mi4");
    EXPECT_EQ(list.locate(file.c_str(), false), FileList_c::kNoStorage);
    EXPECT_EQ(list.locate("", true), FileList_c::kNoStorage);
    EXPECT_EQ(list.locate(nullptr, false), FileList_c::kNoPath);
    list.clear();
    EXPECT_EQ(list.getCount(), 0);
}

// The list has room for 16 names of 64 characters. Extensions match without case, so "_a.MI4"
// counts, and the hidden file counts too. Names sort without case, with "." and "_" before
// letters. Slots past the count but inside the capacity read "uninitialized", and index 16 is past
// the capacity.
TEST_F(FileListTest, ScannedFilesAreSortedWithoutExtension) {
    for (const char* name : {"b.mi4", "_a.MI4", "C.mid", "skip.wav", ".hidden.mid"}) {
        makeFile(name);
    }
    FileList_c list(16, 64);
    list.setExtensions(kPresetExtensions);
    list.scanFolder(root().c_str(), false);
    ASSERT_EQ(list.getCount(), 4);
    const char* expected[] = {".hidden", "_a", "b", "C"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(list.getName(i), expected[i]) << i;
    EXPECT_STREQ(list.getName(4), "uninitialized");
    EXPECT_EQ(list.getName(16), nullptr);
    // The path is rebuilt from the stored name, so "_a.MI4" comes back as "_a.mi4".
    EXPECT_EQ(std::string(list.getPath(1)), at("_a.mi4"));  // the first extension is added
    EXPECT_EQ(list.getPath(4), nullptr);
}

// A name width of 6 holds 5 characters, so "averylongname.mi4" becomes "avery". The extra "Layer"
// entry takes the slot after the scanned names.
TEST_F(FileListTest, NamesAreCutAndTheLayerEntryAdded) {
    makeFile("averylongname.mi4");
    FileList_c list(2, 6);
    list.setExtensions(kPresetExtensions);
    list.setExtraLayerEntry(true);
    list.scanFolder(root().c_str(), false);
    ASSERT_EQ(list.getCount(), 2);
    EXPECT_STREQ(list.getName(0), "avery");  // cut to 5, then no dot left
    EXPECT_STREQ(list.getName(1), "Layer");
}

TEST_F(FileListTest, CapacityBoundsTheScan) {
    for (const char* name : {"a.mi4", "b.mi4", "c.mi4", "d.mi4"}) makeFile(name);
    FileList_c list(3, 32);
    list.setExtensions(kPresetExtensions);
    list.scanFolder(root().c_str(), false);
    // Capacity 3 stops the scan at three of the four files.
    EXPECT_EQ(list.getCount(), 3);
    list.scanFolder(root().c_str(), false);  // rescanning does not pile up
    EXPECT_EQ(list.getCount(), 3);
}

// Folder mode lists subfolders only, sorted without case, and ignores the file. It includes the
// fixture's own "tmp" folder and leaves out "z patterns ARP".
TEST_F(FileListTest, FoldersModeListsSubfolders) {
    makeFolder("Rock");
    makeFolder("ambient");
    makeFolder("z patterns ARP");  // never offered as a preset folder
    makeFile("file.mi4");
    FileList_c list(8, 32);
    list.scanFolder(root().c_str(), true);
    ASSERT_EQ(list.getCount(), 3);
    EXPECT_STREQ(list.getName(0), "ambient");
    EXPECT_STREQ(list.getName(1), "Rock");
    EXPECT_STREQ(list.getName(2), "tmp");
    EXPECT_EQ(std::string(list.getPath(1)), at("Rock"));
}

// locate returns the index the path would have in its folder's sorted listing: A.mi4 is 0 and
// b.mi4 is 1. The match ignores case, so "a.MI4" finds 0. In folder mode the path's folder is
// looked up among its siblings.
TEST_F(FileListTest, LocateTable) {
    makeFile("Presets/b.mi4");
    makeFile("Presets/A.mi4");
    makeFolder("Other");
    FileList_c list(8, 32);
    list.setExtensions(kPresetExtensions);
    const struct {
        std::string path;
        bool foldersMode;
        int expected;
    } cases[] = {
        {at("Presets/b.mi4"), false, 1},
        {at("Presets/a.MI4"), false, 0},  // without case, need not exist
        {at("Presets/c.mi4"), false, FileList_c::kNotFound},
        {at("Presets/anything"), true, 1},  // "Presets" among Other, Presets, tmp
        {"", false, FileList_c::kEmptyPath},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.locate(c.path.c_str(), c.foldersMode), c.expected) << c.path;
    }
}

}  // namespace
