// The settings page's folder list in two instances of one host, each with
// its window open: a page that comes into view shows what the other instance
// added; a rename or removal on a page that still shows an older list keeps
// what the other instance added meanwhile, and "Samples.cfg" holds both
// instances' edits; once one instance moved to another content root, the
// other's edits go into that root's file only.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gui/editor/install_editor.h"
#include "gui/editor/settings/sample_browser_setup.h"
#include "gui/editor/settings/settings_panels.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/skin/skin.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_drag_container.h"
#include "platform/vst2/owned_effect.h"
#include "tests/instrument/content/sample_folders_fixture.h"
#include "tests/instrument/graph/test_vintrel.h"

namespace {

using GUI::SampleBrowserSetup_c;
using GUI::SampleBrowserSetupItem_c;
using sample_folders_test::setPresetPath;
using namespace vintrel::gui;

constexpr int kPadsPage = 0;
constexpr int kSettingsPage = 9;

// An instance opened as a host opens it, with its editor's window.
struct Instance {
    vst2::OwnedEffect<graph_test::TestVintrel> instrument;
    VintrelEditor_c* editor = nullptr;

    SampleBrowserSetup_c& page() const { return *editor->settingsPanels().setup(); }
    void show(int editPage) const {
        instrument->setIntParameter(param_id::kEditPage, editPage);
        editor->requestFullRefresh();
        editor->idle();
    }
};

std::string listText(const SampleFolders::UserList& list) {
    std::string text;
    for (const UserSamplePath_c& folder : list) text += folder.formatConfigLine() + "\n";
    return text;
}

bool holds(const SampleFolders::UserList& list, const std::string& path) {
    for (const UserSamplePath_c& folder : list)
        if (path == folder.path.c_str()) return true;
    return false;
}

class SharedFolderListTest : public sample_folders_test::SampleFoldersTest {
protected:
    void SetUp() override { vintrel::skin::installSkin(); }
    Instance open(int editPage) {
        Instance instance{vst2::makeOwnedEffect<graph_test::TestVintrel>(8, 8)};
        instance.editor = installVintrelEditor(*instance.instrument);
        instance.instrument->open();
        EXPECT_TRUE(instance.editor->open(nullptr));
        instance.show(editPage);
        return instance;
    }
    std::string folder(const char* name) {
        const std::string path = content / name;
        std::filesystem::create_directories(path);
        return path;
    }
    // A folder dragged from the file manager onto the page.
    static void drop(SampleBrowserSetup_c& page, const std::string& path) {
        CDragContainer drag;
        drag.addItem(CDragContainer::kFile, path);
        page.onDrop(nullptr, &drag, CPoint(100, 5));
    }
    // A press on the row's remove icon.
    static void pressRemove(SampleBrowserSetup_c& page, int32_t row) {
        auto* item = static_cast<SampleBrowserSetupItem_c*>(page.getItem(row));
        CPoint where = item->removeBox().getTopLeft();
        where.x += 1;
        where.y += 1;
        item->mouse(nullptr, where, kLButton);
    }
    // The row's name typed into its field.
    static void rename(SampleBrowserSetup_c& page, int32_t row, const char* name) {
        page.nameField(row)->setText(name);
        page.applyNames();
    }
};

TEST_F(SharedFolderListTest, TwoInstancesEditingTheListKeepEachOthersFolders) {
    Instance a = open(kSettingsPage);
    Instance b = open(kPadsPage);
    const std::string toms = folder("Toms"), hats = folder("Hats"), claps = folder("Claps");
    drop(a.page(), toms);
    b.show(kSettingsPage);
    ASSERT_TRUE(holds(b.page().folders(), toms)) << "a page coming into view shows the list";
    SampleFolders::UserList expected = b.page().folders();
    ASSERT_GE(expected.size(), 3u);

    // Each edit of b's page meets a list that a changed after b's page showed it.
    drop(a.page(), hats);
    pressRemove(b.page(), 1);
    drop(a.page(), claps);
    rename(b.page(), 0, "Renamed");
    expected.erase(expected.begin() + 1);
    expected[0].name = "Renamed";
    expected.push_back({Tool::Disk::Path_c(hats.c_str()), "Hats"});
    expected.push_back({Tool::Disk::Path_c(claps.c_str()), "Claps"});

    EXPECT_EQ(listText(b.page().folders()), listText(expected));
    a.instrument->idleTick();
    b.instrument->idleTick();
    EXPECT_EQ(vintrel::testing::readFileText(listFile()), listText(expected));
    a.show(kPadsPage);
    a.show(kSettingsPage);
    EXPECT_EQ(listText(a.page().folders()), listText(expected));
}

TEST_F(SharedFolderListTest, AfterAnotherContentRootAnEditGoesIntoThatRootsFileOnly) {
    Instance a = open(kSettingsPage);
    Instance b = open(kSettingsPage);
    const std::string toms = folder("Toms");
    drop(a.page(), toms);
    a.instrument->idleTick();
    const std::string oldRootsList = vintrel::testing::readFileText(listFile());
    ASSERT_NE(oldRootsList.find(toms + "|Toms\n"), std::string::npos) << oldRootsList;

    const std::string otherCellar = (content / "Other") + "/KQ V Beat Cellars";
    std::filesystem::create_directories(otherCellar);
    setPresetPath(*a.instrument, otherCellar + "/KQ V Kits/x.KQ_V_Kit");
    const std::string hats = folder("Hats");
    drop(b.page(), hats);
    b.instrument->idleTick();
    a.instrument->idleTick();

    EXPECT_EQ(vintrel::testing::readFileText(listFile()), oldRootsList);
    const std::string newRootsList = vintrel::testing::readFileText(otherCellar + "/Samples.cfg");
    EXPECT_NE(newRootsList.find(hats + "|Hats\n"), std::string::npos) << newRootsList;
    EXPECT_EQ(newRootsList.find(toms), std::string::npos) << newRootsList;
    EXPECT_TRUE(presenter.errors.empty());
}

}  // namespace
