// The sample folder list: removals, renames, drops and the rows kept when
// the list shrinks, each an edit of the list the instrument stores.
#include "gui/editor/settings/sample_browser_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "instrument/editing/headless_editor.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_drag_container.h"
#include "tests/gui/editor/editor_fixture.h"

namespace editor_test {
namespace {

namespace fs = std::filesystem;
using GUI::SampleBrowserSetup_c;
using GUI::SampleBrowserSetupItem_c;
using namespace vintrel::gui;

// Hands the stored list back to the setup list, as the editor does.
class FolderRelay : public HeadlessEditor_c {
public:
    // Whenever the instrument asks the editor to update folder lists, the relay hands the stored
    // list to the setup list under test. It does nothing while no list is set.
    void updateSampleFolderLists() override {
        if (list) list->setFolders(instrument->sampleFolders().userFolders());
    }
    // Not owned. The fixture sets both pointers in SetUp.
    SampleBrowserSetup_c* list = nullptr;
    Vintrel_c* instrument = nullptr;
};

class SampleBrowserSetupTest : public EditorFixture {
protected:
    // The list is built without a frame and told the instrument, so its edits are stored there.
    // Registering the relay makes each stored change flow back into the list through setFolders.
    void SetUp() override {
        EditorFixture::SetUp();
        make();
        list = new SampleBrowserSetup_c(10, 400, 459, 143, nullptr, nullptr, nullptr, 5564);
        list->setBitmaps(editor->bitmap(70), editor->bitmap(70), editor->bitmap(127));
        list->setInstrument(instrument.get());
        relay.list = list;
        relay.instrument = instrument.get();
        instrument->useEditorObject(relay);
    }
    // The fixture's editor is restored before the list is released, so no later update reaches the
    // released list through the relay.
    void TearDown() override {
        instrument->useEditorObject(*editor);
        list->forget();
        EditorFixture::TearDown();
    }
    // Folders made on disk under the sandbox, each with its display name.
    SampleFolders::UserList madeFolders(const std::vector<std::string>& names) {
        SampleFolders::UserList folders;
        for (const std::string& name : names) {
            const fs::path folder = fs::path(sandbox.folder.path()) / "samples" / name;
            fs::create_directories(folder);
            folders.push_back({Tool::Disk::Path_c(folder.string().c_str()), name.c_str()});
        }
        return folders;
    }
    const SampleFolders::UserList& stored() { return instrument->sampleFolders().userFolders(); }
    SampleBrowserSetupItem_c* row(int32_t i) {
        return static_cast<SampleBrowserSetupItem_c*>(list->getItem(i));
    }
    // A left press (with extra modifiers) on the row's remove icon.
    void pressRemove(int32_t i, int32_t modifiers) {
        CPoint where = row(i)->removeBox().getTopLeft();
        where.x += 1;
        where.y += 1;
        row(i)->mouse(nullptr, where, vintrel::gui::kLButton | modifiers);
    }

    SampleBrowserSetup_c* list = nullptr;
    FolderRelay relay;
};

// A row is named by its folder's path, while its name field shows the display name.
TEST_F(SampleBrowserSetupTest, RowsStandWhereTheListPlacesThem) {
    list->setFolders(madeFolders({"kicks", "snares"}));
    ASSERT_EQ(list->getItemCount(), 2);
    EXPECT_EQ(row(1)->getViewSize().left, 71);
    EXPECT_EQ(row(1)->getName(), list->folders()[1].path.getText());
    const CRect field = list->nameField(1)->getViewSize();
    EXPECT_EQ(field.left, 4);
    EXPECT_EQ(field.right, 75);
    EXPECT_EQ(field.height(), 13);
    EXPECT_STREQ(list->nameField(1)->getText(), "snares");
}

// With 14 folders, fields 0 to 10 are shown and 11 is hidden. Scrolling by -13 hides field 0 and
// shows field 11.
TEST_F(SampleBrowserSetupTest, NameFieldsOutsideTheListAreHidden) {
    std::vector<std::string> names;
    for (int i = 0; i < 14; ++i) names.push_back("f" + std::to_string(i));
    list->setFolders(madeFolders(names));
    EXPECT_TRUE(list->nameField(10)->isVisible());
    EXPECT_FALSE(list->nameField(11)->isVisible());
    list->setScrollOffset(-13);
    list->layoutItems();
    EXPECT_FALSE(list->nameField(0)->isVisible());
    EXPECT_TRUE(list->nameField(11)->isVisible());
}

// setUserSamplePaths fills the list through the relay. After the removal both lists are empty, and
// row 0 stays as a vacant row.
TEST_F(SampleBrowserSetupTest, RemovingTheOnlyFolderStoresAnEmptyList) {
    instrument->setUserSamplePaths(madeFolders({"kicks"}));
    // The third bitmap given to the list in SetUp must load for this case.
    ASSERT_NE(editor->bitmap(127), nullptr);
    pressRemove(0, 0);
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(list->folders().empty());
    EXPECT_TRUE(row(0)->isVacant());
}

// A press on the path only selects the row. Shift does not stop a press on the icon from removing,
// and the remaining order is kept.
TEST_F(SampleBrowserSetupTest, ClickOutsideTheIconOnlySelectsAndShiftOnTheIconRemoves) {
    const SampleFolders::UserList folders = madeFolders({"a", "b", "c"});
    instrument->setUserSamplePaths(folders);
    CPoint onPath(row(1)->getViewSize().left + 10, row(1)->getViewSize().top + 5);
    row(1)->mouse(nullptr, onPath, vintrel::gui::kLButton);
    EXPECT_EQ(stored().size(), 3u);
    EXPECT_EQ(list->getSelection().count(1), 1u);
    pressRemove(1, vintrel::gui::kShift);
    ASSERT_EQ(stored().size(), 2u);
    EXPECT_EQ(stored()[0].name, "a");
    EXPECT_EQ(stored()[1].name, "c");
}

// applyNames stores every name, trimmed at both ends, and leaves each path as it was.
TEST_F(SampleBrowserSetupTest, EditingOneNameStoresAllTrimmed) {
    instrument->setUserSamplePaths(madeFolders({"a", "b"}));
    list->nameField(0)->setText("  first  ");
    list->nameField(1)->setText(" b");
    list->applyNames();
    ASSERT_EQ(stored().size(), 2u);
    EXPECT_EQ(stored()[0].name, "first");
    EXPECT_EQ(stored()[1].name, "b");
    EXPECT_EQ(stored()[0].path, list->folders()[0].path);
}

// Only file items naming an existing folder join, after the stored ones. The file, the text item
// and the empty path are skipped. Hats joins once, through its file item.
TEST_F(SampleBrowserSetupTest, DroppedFoldersJoinNamedByTheirLastComponentFilesDoNot) {
    instrument->setUserSamplePaths(madeFolders({"old"}));
    const SampleFolders::UserList added = madeFolders({"Toms", "Hats"});
    const fs::path file = fs::path(sandbox.folder.path()) / "samples" / "kick.wav";
    std::ofstream(file) << "x";
    CDragContainer drag;
    drag.addItem(CDragContainer::kFile, added[0].path.getText());
    drag.addItem(CDragContainer::kFile, file.string());
    drag.addItem(CDragContainer::kText, added[1].path.getText());
    drag.addItem(CDragContainer::kFile, "");
    drag.addItem(CDragContainer::kFile, added[1].path.getText());
    EXPECT_TRUE(list->onDrop(nullptr, &drag, CPoint(100, 5)));
    ASSERT_EQ(stored().size(), 3u);
    EXPECT_EQ(stored()[0].name, "old");
    EXPECT_EQ(stored()[1].name, "Toms");
    EXPECT_EQ(stored()[1].path, added[0].path);
    EXPECT_EQ(stored()[2].name, "Hats");
}

// A folder named with characters a typed path loses joins as itself, under
// its own name, and is what the instrument stores.
TEST_F(SampleBrowserSetupTest, ADroppedFolderKeepsItsNameAsTheFileSystemGivesIt) {
    // The stored path and name keep ':' and '?' exactly as the file system gives them.
    instrument->setUserSamplePaths({});
    const std::string odd = (fs::path(sandbox.folder.path()) / "samples" / "a:b?").string();
    fs::create_directories(odd);
    CDragContainer drag;
    drag.addItem(CDragContainer::kFile, odd);
    EXPECT_TRUE(list->onDrop(nullptr, &drag, CPoint(100, 5)));
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(std::string(stored()[0].path.c_str()), odd);
    EXPECT_EQ(stored()[0].name, "a:b?");
    EXPECT_TRUE(stored()[0].path.isDirectory());
    EXPECT_EQ(row(0)->getName(), odd);
}

// Going from 8 folders to 3 keeps 8 rows and 8 fields. Rows 3 to 7 are vacant, with empty,
// mouse-disabled fields and a mouseable area starting at -1.
TEST_F(SampleBrowserSetupTest, ShrinkingKeepsVacantRowsWithEmptyDisabledFields) {
    list->setFolders(madeFolders({"1", "2", "3", "4", "5", "6", "7", "8"}));
    list->setFolders(madeFolders({"x", "y", "z"}));
    ASSERT_EQ(list->getItemCount(), 8);
    ASSERT_EQ(list->fieldCount(), 8);
    for (int32_t i = 0; i < 8; ++i) {
        const bool used = i < 3;
        EXPECT_EQ(row(i)->isVacant(), !used) << i;
        EXPECT_EQ(list->nameField(i)->getMouseEnabled(), used) << i;
        if (!used) {
            EXPECT_STREQ(list->nameField(i)->getText(), "") << i;
            EXPECT_EQ(row(i)->getMouseableArea().left, -1) << i;
        }
    }
    EXPECT_STREQ(list->nameField(2)->getText(), "z");
}

// The drop on row 0 stores two folders, and the instrument's update rebuilds the list during that
// drop. Row 0 is the same object afterward, so the drag-leave call reaches a live row.
TEST_F(SampleBrowserSetupTest, DropOnARowWhileTheListRebuildsIsClean) {
    instrument->setUserSamplePaths(madeFolders({"a"}));
    const SampleFolders::UserList added = madeFolders({"b", "c"});
    CDragContainer drag;
    for (const UserSamplePath_c& folder : added)
        drag.addItem(CDragContainer::kFile, folder.path.getText());
    SampleBrowserSetupItem_c* target = row(0);
    // The instrument's answer rebuilds the list inside the row's own drop;
    // the kit then tells the same row that the drag left.
    EXPECT_TRUE(target->onDrop(nullptr, &drag, CPoint(5, 5)));
    target->onDragLeave(nullptr, &drag, CPoint(5, 5));
    EXPECT_EQ(row(0), target);
    EXPECT_EQ(list->getItemCount(), 3);
    EXPECT_EQ(list->folders().size(), 3u);
}

}  // namespace
}  // namespace editor_test
