// The sample folder and file lists over a folder tree: what they list, how
// they move through folders and slots, and what their clicks send.
#include <gtest/gtest.h>

#include "tests/gui/editor/samples/sample_browser_fixture.h"

namespace editor_test {
namespace {

using Names = std::vector<std::string>;

// The non-parameterized browser tests need only the fixture.
class SampleBrowserTest : public SampleBrowserFixture {};

// One listing case. what names the instance, entries are made on disk, and folders and files are
// the expected listing.
struct ListingCase {
    const char* what;
    Names entries;  // a trailing '/' makes a folder
    Names folders;
    Names files;
};

class SampleListingTest : public SampleBrowserFixture,
                          public ::testing::WithParamInterface<ListingCase> {};

// A trailing '/' makes the entry a folder. Anything else is written as a file.
TEST_P(SampleListingTest, ListsSubfoldersThenSampleFilesByLowerCasedName) {
    for (const std::string& entry : GetParam().entries)
        entry.back() == '/' ? folder(entry) : touch(entry);
    // Lists only the root's own entries, keeping files whose extension is in the given set.
    const auto listing = GUI::SampleListing::of(root.string(), {"wav", "aif"});
    EXPECT_EQ(listing.folders, GetParam().folders);
    EXPECT_EQ(listing.files, GetParam().files);
}

// "case": c.txt is left out, and lower-cased order puts A.wav before b.WAV. "dots": .hidden is
// skipped, and alpha comes before Zed, where plain byte order would put Zed first. "verbatim":
// '?', ':' and quotes stay in names. A folder named loops.wav is still listed as a folder.
INSTANTIATE_TEST_SUITE_P(
    Folders, SampleListingTest,
    ::testing::Values(
        ListingCase{"case", {"b.WAV", "A.wav", "c.txt"}, {}, {"A.wav", "b.WAV"}},
        ListingCase{"dots", {".hidden/", "Zed/", "alpha/", "x.aif"}, {"alpha", "Zed"}, {"x.aif"}},
        ListingCase{"verbatim",
                    {"kick?.wav", "a:b/", "with blank \"q\".wav"},
                    {"a:b"},
                    {"kick?.wav", "with blank \"q\".wav"}},
        ListingCase{
            "folder named as a sample", {"loops.wav/", "one.wav"}, {"loops.wav"}, {"one.wav"}}),
    [](const auto& info) {
        // Every character that is not a letter or digit becomes '_', because test names allow only
        // those. For example, "folder named as a sample" becomes "folder_named_as_a_sample".
        std::string name = info.param.what;
        for (char& c : name) c = std::isalnum((unsigned char)c) ? c : '_';
        return name;
    });

// 100 folders and 5000 files exceed the caps of 64 and 4096. The first by name are kept: d1000 to
// d1063 and f10000 to f14095, which is 10000 + 4095.
TEST_F(SampleBrowserTest, ListingsKeepTheFirstByNameOfLargeFolders) {
    for (int i = 0; i < 100; ++i) folder("d" + std::to_string(1000 + i) + "/");
    for (int i = 0; i < 5000; ++i) touch("f" + std::to_string(10000 + i) + ".wav");
    const auto listing = GUI::SampleListing::of(root.string(), {"wav"});
    ASSERT_EQ(listing.folders.size(), 64u);
    ASSERT_EQ(listing.files.size(), 4096u);
    EXPECT_EQ(listing.folders.back(), "d1063");
    EXPECT_EQ(listing.files.back(), "f14095.wav");
}

// A root that does not exist gives an empty listing on both sides.
TEST_F(SampleBrowserTest, MissingRootListsNothing) {
    const auto listing = GUI::SampleListing::of(at("gone"), {"wav"});
    EXPECT_TRUE(listing.folders.empty());
    EXPECT_TRUE(listing.files.empty());
}

// Case is kept on screen ("b.WAV"), and the folder row comes first, marked as a folder.
TEST_F(SampleBrowserTest, FileListShowsFoldersThenFilesWithTheirNamesAsGiven) {
    touch("b.WAV");
    touch("kick?.wav");
    folder("Sub/");
    makeFileList();
    EXPECT_EQ(rowNames(files), (Names{"Sub", "b.WAV", "kick?.wav"}));
    auto* row = static_cast<GUI::SampleGUIItem_c*>(files->getItem(0));
    EXPECT_TRUE(row->isFolder());
    EXPECT_EQ(files->getItem(2)->getName(), "kick?.wav");
}

// A third folder up at the root leaves the list there.
TEST_F(SampleBrowserTest, FolderUpStopsAtTheRoot) {
    touch("a/b/deep.wav");
    makeFileList();
    files->openFolder("a", true);
    files->openFolder("b", true);
    EXPECT_EQ(files->slot().currentFolder, at("a/b"));
    files->folderUp();
    EXPECT_EQ(files->slot().currentFolder, at("a"));
    files->folderUp();
    EXPECT_EQ(files->slot().currentFolder, root.string());
    files->folderUp();
    EXPECT_EQ(files->slot().currentFolder, root.string());
}

TEST_F(SampleBrowserTest, DoubleClickedFolderOpensAtTheTopWithNothingSelected) {
    for (int i = 0; i < 60; ++i) touch("s" + std::to_string(100 + i) + ".wav");
    touch("inner/x.wav");
    makeFileList();
    // The scroll bar is stepped, then the offset is put back to 0 and rows are laid out, so row 0,
    // the folder inner, is under the click point.
    files->getScrollBar()->stepDown();
    files->setScrollOffset(0);
    files->layoutItems();
    doubleClick(onName(files, 0), onName(files, 0));
    EXPECT_EQ(files->slot().currentFolder, at("inner"));
    EXPECT_EQ(rowNames(files), (Names{"x.wav"}));
    // Opening the folder resets the offset to 0, clears the selection and sets selectedRow to -1.
    EXPECT_EQ(files->getScrollOffset(), 0);
    EXPECT_TRUE(files->getSelection().empty());
    EXPECT_EQ(files->slot().selectedRow, -1);
}

TEST_F(SampleBrowserTest, ChoosingAFolderKeepsThePathLabelUntilOneIsOpened) {
    touch("one/a.wav");
    touch("two/sub/b.wav");
    makeFileList();
    auto* label = new CTextLabel(CRect(0, 600, 400, 615), "");
    frame->addView(label);
    files->pathLabel = label;
    // openFolder also takes an absolute path, not just a subfolder name. The label shows the path
    // opened.
    files->openFolder(at("one"), true);
    EXPECT_STREQ(label->getText(), at("one").c_str());
    dirs->setFolders({{Tool::Disk::Path_c(at("one").c_str()), "One"},
                      {Tool::Disk::Path_c(at("two").c_str()), "Two"}});
    // Choosing Two in the folder list changes the file list's root and rows, but the label still
    // shows the last folder opened.
    click(onName(dirs, 1));
    EXPECT_EQ(files->slot().rootFolder, at("two"));
    EXPECT_EQ(rowNames(files), (Names{"sub"}));
    EXPECT_STREQ(label->getText(), at("one").c_str());
    // Only opening a folder, here by double click, updates the label.
    doubleClick(onName(files, 0), onName(files, 0));
    EXPECT_STREQ(label->getText(), at("two/sub").c_str());
}

// Click on 0, then shift on 2, selects {0,1,2}. Control on 3 adds it, giving {0,1,2,3}. Control on
// 1 removes it, giving {0,2,3}. selectedFiles gives absolute paths in row order.
TEST_F(SampleBrowserTest, PadRowsTakeShiftRangesAndControlToggles) {
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) touch(name);
    makeFileList(true);
    click(onName(files, 0));
    click(onName(files, 2), kLButton | kShift);
    click(onName(files, 3), kLButton | kControl);
    click(onName(files, 1), kLButton | kControl);
    EXPECT_EQ(files->getSelection(), (std::set<int32_t>{0, 2, 3}));
    EXPECT_EQ(files->selectedFiles(), (Names{at("a.wav"), at("c.wav"), at("d.wav")}));
}

// The loop list ignores shift: the shift click leaves only row 2 selected.
TEST_F(SampleBrowserTest, LoopRowsAreSelectedOneAtATime) {
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) touch(name);
    makeFileList(false);
    click(onName(files, 0));
    click(onName(files, 2), kLButton | kShift);
    EXPECT_EQ(files->getSelection(), (std::set<int32_t>{2}));
}

// Each slot keeps its own folder, scroll and selection. Slot 3 opens kicks, scrolls one step and
// selects row 5. Slot 9 starts at the root, unscrolled and empty. Back on slot 3 the offset is
// -kRowHeight, one stepDown being one row. Slot 9 then remembers snares.
TEST_F(SampleBrowserTest, SlotsKeepFolderScrollAndSelection) {
    touch("kicks/k1.wav");
    for (int i = 0; i < 60; ++i) touch("kicks/k" + std::to_string(100 + i) + ".wav");
    touch("snares/s1.wav");
    makeFileList();
    files->selectSlot(3, false);
    files->openFolder("kicks", true);
    files->getScrollBar()->stepDown();
    files->selectItem(5);
    files->selectSlot(9, false);
    EXPECT_EQ(files->slot().currentFolder, root.string());
    EXPECT_EQ(files->getScrollOffset(), 0);
    EXPECT_TRUE(files->getSelection().empty());
    files->openFolder("snares", true);
    files->selectSlot(3, false);
    EXPECT_EQ(files->slot().currentFolder, at("kicks"));
    EXPECT_EQ(files->getScrollOffset(), -GUI::BrowserContainer_i::kRowHeight);
    EXPECT_EQ(files->getSelection(), (std::set<int32_t>{5}));
    files->selectSlot(9, false);
    EXPECT_EQ(files->slot().currentFolder, at("snares"));
}

// The deleted root is only noticed when a slot is selected. Returning to slot 0 then clears both
// the root and the current folder, besides emptying the rows.
TEST_F(SampleBrowserTest, DeletedRootEmptiesTheListAtTheNextSlotChange) {
    touch("kit/a.wav");
    makeFileList();
    files->setRootFolder(at("kit"), false);
    files->selectSlot(1, false);
    files->setRootFolder(at("kit"), false);
    std::filesystem::remove_all(root / "kit");
    files->selectSlot(0, false);
    EXPECT_TRUE(rowNames(files).empty());
    EXPECT_TRUE(files->slot().rootFolder.empty());
    EXPECT_TRUE(files->slot().currentFolder.empty());
}

// With 48 slots, slots 48 to 50 are past the end, and both lists stay on slot 7.
TEST_F(SampleBrowserTest, SlotsPastTheEndLeaveBothListsOnTheirSlot) {
    makeFileList();
    files->selectSlot(7, false);
    dirs->selectSlot(7, false);
    for (int sound : {48, 49, 50}) {
        files->selectSlot(sound, true);
        dirs->selectSlot(sound, true);
        EXPECT_EQ(files->currentSlot(), 7);
        EXPECT_EQ(dirs->currentSlot(), 7);
    }
}

// The folder list keeps each slot's chosen row. Slot 9 has none, and returning to slot 3 brings
// back row 1.
TEST_F(SampleBrowserTest, FolderListRestoresTheChosenFolderOfASlot) {
    folder("one/");
    folder("two/");
    makeFileList();
    dirs->setFolders({{Tool::Disk::Path_c(at("one").c_str()), "One"},
                      {Tool::Disk::Path_c(at("two").c_str()), "Two"}});
    dirs->selectSlot(3, false);
    files->selectSlot(3, false);
    click(onName(dirs, 1));
    dirs->selectSlot(9, false);
    EXPECT_TRUE(dirs->getSelection().empty());
    dirs->selectSlot(3, false);
    EXPECT_EQ(dirs->getSelection(), (std::set<int32_t>{1}));
}

// ---- clicks ----

struct ClickCase {
    // One click case: the clicks in order, the expected previews, and whether one assignment is
    // expected.
    const char* what;
    struct Click {
        const char* where;  // "icon" or "name"
        int32_t row;
        uint32_t gapMs;  // after the click before; under 275 ms makes a double click
    };
    std::vector<Click> clicks;
    Names previews;  // relative to the root; "" stops the preview
    bool assigned;
};

class SampleClickTest : public SampleBrowserFixture,
                        public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SampleClickTest, SendsPreviewsAndAssignments) {
    folder("folder/");
    touch("a.wav");
    touch("kick?.wav");
    makeFileList();
    // Rows: 0 folder, 1 a.wav, 2 kick?.wav.
    for (const auto& [where, row, gapMs] : GetParam().clicks) {
        // Each click lands on the row's icon or its name, as the case says.
        const CPoint point = std::string(where) == "icon" ? onIcon(files, row) : onName(files, row);
        click(point, kLButton, gapMs);
    }
    Names expected;
    // Expected previews are made absolute. An empty entry, a stopped preview, stays empty.
    for (const std::string& file : GetParam().previews)
        expected.push_back(file.empty() ? file : at(file));
    EXPECT_EQ(host.previews, expected);
    using Assign = RecordingSampleHost::Assign;
    // The assignment carries slot 0, the slot the freshly made pad list is on, and the pad list's
    // name.
    const std::vector<Assign> assigned{{0, "PadSampleBrowser"}};
    EXPECT_EQ(host.assigns, GetParam().assigned ? assigned : std::vector<Assign>{});
}

// From the cases: a name click on another row after a preview sends a stop (""). A name click on a
// file with nothing playing, as the first press of each double click, also sends "". A name click
// on the row just previewed sends nothing, and so does one on a folder. A second press within 100
// ms assigns only when it is on the name; on the icon it just previews.
INSTANTIATE_TEST_SUITE_P(
    Rows, SampleClickTest,
    ::testing::Values(
        ClickCase{"icon previews the joined path", {{"icon", 2, 1000}}, {"kick?.wav"}, false},
        ClickCase{"another name stops the preview",
                  {{"icon", 1, 1000}, {"name", 2, 1000}},
                  {"a.wav", ""},
                  false},
        ClickCase{"the selected name sends nothing",
                  {{"icon", 1, 1000}, {"name", 1, 1000}},
                  {"a.wav"},
                  false},
        ClickCase{"a folder row sends nothing", {{"name", 0, 1000}}, {}, false},
        ClickCase{
            "double click on a name assigns", {{"name", 1, 1000}, {"name", 1, 100}}, {""}, true},
        ClickCase{"second click on the icon only previews",
                  {{"name", 1, 1000}, {"icon", 1, 100}},
                  {"", "a.wav"},
                  false}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) c = std::isalnum((unsigned char)c) ? c : '_';
        return name;
    });

// The loop list sends the slot it is on, 4, and its own name.
TEST_F(SampleBrowserTest, LoopListAssignsWithItsOwnName) {
    touch("a.wav");
    makeFileList(false);
    files->selectSlot(4, false);
    click(onName(files, 0));
    click(onName(files, 0), kLButton, 100);
    using Assign = RecordingSampleHost::Assign;
    EXPECT_EQ(host.assigns, (std::vector<Assign>{{4, "LoopSampleBrowser"}}));
}

}  // namespace
}  // namespace editor_test
