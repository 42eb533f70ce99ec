// The two sample browser pages in the opened editor: their click areas,
// lists and label, and the services the instrument calls on them.
#include "gui/editor/samples/sample_browser_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "instrument/vintrel.h"
#include "platform/gui/c_text_label.h"
#include "tests/gui/editor/control_dump.h"
#include "tests/gui/editor/editor_fixture.h"

namespace editor_test {
namespace {

using GUI::SampleBrowserPages;
using vintrel::gui::CRect;

// Runs against the opened editor from EditorFixture. The helpers find views in sub frames and make
// folders in the sandbox.
class SampleBrowserPagesTest : public EditorFixture {
protected:
    // Returns the first direct child of the sub frame that is a T. It returns null when the frame
    // is missing or has no such child.
    template <typename T>
    T* viewIn(int frame) {
        vintrel::gui::CModulFrameVx* f = editor->getSubFrame(frame);
        for (int i = 0; f && i < f->getNbViews(); ++i)
            if (auto* view = dynamic_cast<T*>(f->getView(i))) return view;
        return nullptr;
    }
    // Makes the folder under the sandbox, writes each named file with one byte, and returns the
    // folder's path.
    std::string folderWith(const std::string& name, std::initializer_list<const char*> files) {
        const std::filesystem::path folder = sandbox.folder / name;
        std::filesystem::create_directories(folder);
        for (const char* file : files) std::ofstream(folder / file) << "x";
        return folder.string();
    }
};

// One expected click area: its sub frame, its binding, its origin and its size.
struct AreaRow {
    int frame, binding, x, y, width, height;
};

TEST_F(SampleBrowserPagesTest, ControlDumpOfBothPages) {
    makeOpen();
    // Frame 24 is the sub frame the pad file list sits in, as ListsKeepTheirSlotsAcrossReopening
    // checks.
    const AreaRow areas[] = {
        {24, 5555, 21, 78, 68, 15},  {24, 5556, 89, 78, 16, 15},  {24, 5526, 116, 78, 15, 15},
        {24, 5528, 264, 78, 39, 15}, {24, 5527, 306, 78, 39, 15}, {24, 5529, 360, 78, 39, 15},
        {25, 5557, 18, 42, 68, 14},  {25, 5558, 86, 42, 16, 14},  {25, 5530, 113, 43, 13, 13},
        {25, 5531, 304, 43, 36, 11}, {25, 5532, 367, 43, 36, 11},
    };
    for (const AreaRow& a : areas) {
        SCOPED_TRACE(a.binding);
        vintrel::gui::CControl* area = controlIn(*editor, a.frame, a.binding);
        ASSERT_NE(area, nullptr);
        // Origin and size become edges. For example, {24, 5555, 21, 78, 68, 15} must equal
        // CRect(21, 78, 89, 93).
        EXPECT_EQ(area->getViewSize(), CRect(a.x, a.y, a.x + a.width, a.y + a.height));
    }
    SampleBrowserPages& pages = editor->sampleBrowsers();
    // On the pad page the folder list ends at 118 and the file list starts at 119. On the loop
    // page both lists share the edge at 115.
    EXPECT_EQ(pages.padFiles()->getViewSize(), CRect(119, 92, 406, 573));
    EXPECT_EQ(pages.padFolders()->getViewSize(), CRect(12, 92, 118, 573));
    EXPECT_EQ(pages.loopFiles()->getViewSize(), CRect(115, 57, 403, 278));
    EXPECT_EQ(pages.loopFolders()->getViewSize(), CRect(5, 57, 115, 278));
    // 48 slots for the pad list, 6 for the loop list. Only the pad list allows several rows
    // selected at once.
    EXPECT_EQ(pages.padFiles()->slotCount(), 48);
    EXPECT_EQ(pages.loopFiles()->slotCount(), 6);
    EXPECT_TRUE(pages.padFiles()->isMultipleSelection());
    EXPECT_FALSE(pages.loopFiles()->isMultipleSelection());
    EXPECT_EQ(pages.padFiles()->name(), "PadSampleBrowser");
    EXPECT_EQ(pages.loopFiles()->name(), "LoopSampleBrowser");
    // This check only needs a text label in frame 24. The label's place is checked through each
    // list's pathLabel.
    ASSERT_NE(viewIn<vintrel::gui::CTextLabel>(24), nullptr);
    EXPECT_EQ(pages.padFiles()->pathLabel->getViewSize(), CRect(21, 63, 421, 78));
    EXPECT_EQ(pages.loopFiles()->pathLabel->getViewSize(), CRect(18, 27, 404, 42));
}

// Closing and reopening keeps the same slot (5) and puts the pad file list back into sub frame 24.
TEST_F(SampleBrowserPagesTest, ListsKeepTheirSlotsAcrossReopening) {
    makeOpen();
    editor->showPadSampleBrowser(5, true);
    EXPECT_EQ(editor->sampleBrowsers().padFiles()->currentSlot(), 5);
    editor->close();
    ASSERT_TRUE(editor->open(nullptr));
    EXPECT_EQ(editor->sampleBrowsers().padFiles()->currentSlot(), 5);
    EXPECT_EQ(editor->sampleBrowsers().padFiles()->getParentView(), editor->getSubFrame(24));
}

// Sounds 48 to 50 are past the 48 pad slots. Showing them must leave both pad lists on slot 7,
// chosen just before.
TEST_F(SampleBrowserPagesTest, SoundsPastThePadsLeaveThePadListsOnTheirSlot) {
    makeOpen();
    editor->showPadList(7, true);
    for (int sound : {48, 49, 50}) {
        editor->showPadList(sound, true);
        editor->showPadSampleBrowser(sound, true);
        EXPECT_EQ(editor->sampleBrowsers().padFiles()->currentSlot(), 7);
        EXPECT_EQ(editor->sampleBrowsers().padFolders()->currentSlot(), 7);
    }
}

TEST_F(SampleBrowserPagesTest, FolderListsFollowTheInstrumentsFolders) {
    makeOpen();
    const std::string kicks = folderWith("Kicks", {"b.wav", "a.wav"});
    // The folder lists take the new user folders only when updateSampleFolderLists is called.
    instrument->sampleFolders().setUserFolders({{Tool::Disk::Path_c(kicks.c_str()), "Kicks"}});
    editor->updateSampleFolderLists();
    for (GUI::SampleDirBrowser_c* list :
         {editor->sampleBrowsers().padFolders(), editor->sampleBrowsers().loopFolders()}) {
        // Both pages' folder lists get the same entry, under its display name rather than its
        // path.
        ASSERT_EQ(list->folders().size(), 1u);
        EXPECT_EQ(list->getItem(0)->getName(), "Kicks");
    }
    editor->openQuickSampleDir(true);
    GUI::SampleBrowser_c* files = editor->sampleBrowsers().padFiles();
    files->setRootFolder(kicks, false);
    // Rows sort by lower-cased name, so a.wav is row 0 and b.wav row 1. The result follows row
    // order, not click order: a.wav comes first though it was selected second.
    files->selectItem(1);
    files->selectItem(0);
    const auto selected = editor->getSelectedPadSamples();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], kicks + "/a.wav");
    // The loop list has nothing selected, so its selection stays empty while the pad list's does
    // not.
    EXPECT_TRUE(editor->getSelectedLoopSamples().empty());
}

// A user folder written by hand with a trailing '/' is a root like any other:
// "Folder up" from a folder right below it goes back to it, on both pages.
TEST_F(SampleBrowserPagesTest, FolderUpFromAFirstLevelFolderReachesARootWrittenWithASlash) {
    makeOpen();
    const std::string drums = folderWith("Drums", {"a.wav"});
    folderWith("Drums/Kicks", {"k.wav"});
    // The root is stored with a trailing '/'. The expected paths below are built from drums
    // without it.
    instrument->sampleFolders().setUserFolders(
        {{Tool::Disk::Path_c((drums + "/").c_str()), "Drums"}});
    editor->updateSampleFolderLists();
    SampleBrowserPages& pages = editor->sampleBrowsers();
    const struct {
        GUI::SampleDirBrowser_c* folders;
        GUI::SampleBrowser_c* files;
        // The opcode each page's folder up is sent as, paired with that page's lists.
        int folderUp;
    } lists[] = {{pages.padFolders(), pages.padFiles(), 110},
                 {pages.loopFolders(), pages.loopFiles(), 111}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.folderUp);
        // Choosing folder row 0 makes Drums the file list's root. openFolder then steps into Kicks
        // by name.
        list.folders->itemSelected(0, 0);
        list.files->openFolder("Kicks", true);
        // The path is joined with one '/', though the root was written with a trailing one.
        ASSERT_EQ(list.files->slot().currentFolder, drums + "/Kicks");
        EXPECT_TRUE(instrument->handleOpcode(list.folderUp, -1, 0, nullptr));
        // Folder up lands exactly on the root. The listing shows Kicks again as its only
        // subfolder.
        EXPECT_EQ(list.files->slot().currentFolder, drums);
        EXPECT_EQ(list.files->folders(), std::vector<std::string>{"Kicks"});
    }
}

// The instrument takes the selected files by the names the folder gives:
// cleaned, "kick?.wav" would name another file.
TEST_F(SampleBrowserPagesTest, SelectedFilesReachTheInstrumentAsTheFolderNamesThem) {
    makeOpen();
    const std::string odd = folderWith("Odd", {"kick?.wav", "a:b.wav"});
    GUI::SampleBrowser_c* files = editor->sampleBrowsers().padFiles();
    files->setRootFolder(odd, false);
    files->selectItem(0);
    files->selectItem(1);
    // Names reach the instrument unchanged, in row order: "a:b.wav" sorts before "kick?.wav".
    EXPECT_EQ(editor->getSelectedPadSamples(),
              (std::vector<std::string>{odd + "/a:b.wav", odd + "/kick?.wav"}));
    GUI::SampleBrowser_c* loops = editor->sampleBrowsers().loopFiles();
    loops->setRootFolder(odd, false);
    // The loop list sorts the same way, so its row 1 is "kick?.wav". It holds one selected row.
    loops->selectItem(1);
    EXPECT_EQ(editor->getSelectedLoopSamples(), std::vector<std::string>{odd + "/kick?.wav"});
}

}  // namespace
}  // namespace editor_test
