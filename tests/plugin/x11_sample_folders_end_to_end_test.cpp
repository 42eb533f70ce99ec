// Sample folders set up and used through the 8 + 8 build's window in our
// host on a real X server, as a musician does: two folders dragged from a
// second X client onto the settings page's folder list over XDND join it and
// the pad sample browser's folder list; pad 0's first layer row opens the
// pad sample browser, a click on the first folder lists its files, and a
// double click on a generated WAV puts it in the pad's zone 0. The window's
// pictures of the settings page and of the pad sample browser, taken from
// the server, equal the pages composed offscreen; with VINTREL_WRITE_DOCS=1
// they are saved as the README's docs/settings.png and
// docs/sample-browser.png. Skipped where no X display, xdotool or import is
// found.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/threads/process_globals.h"
#include "gui/editor/samples/sample_browser_pages.h"
#include "gui/editor/settings/sample_browser_setup.h"
#include "gui/editor/settings/settings_panels.h"
#include "instrument/content/sample_folders.h"
#include "tests/plugin/x11_editor_session.h"

namespace {

using namespace vintrel::gui;
using x11_test::writeWav;

constexpr int kSettingsPage = 9;
// Row 0's browse button, the second id of its row.
constexpr int kLayerRow0Browse = 5097;

// The folder list is shared by every instance in the process: the test
// leaves it empty.
class X11SampleFoldersEndToEndTest : public x11_test::X11EditorSession {
protected:
    void TearDown() override {
        X11EditorSession::TearDown();
        processGlobals().sharedUserSampleFolders.clear();
        processGlobals().sharedUserSampleFoldersKnown = false;
    }
};

// Whether `view` is `ancestor` or lies inside it.
bool within(const CView* view, const CView* ancestor) {
    for (; view; view = view->getParentView())
        if (view == ancestor) return true;
    return false;
}

bool holdsFolder(const SampleFolders::UserList& folders, const std::string& path,
                 const char* name) {
    for (const UserSamplePath_c& folder : folders)
        if (path == folder.path.c_str() && folder.name == name) return true;
    return false;
}

TEST_F(X11SampleFoldersEndToEndTest, DroppedFoldersFeedThePadSampleBrowserWhoseDoubleClickLoads) {
    if (!ready_) {
        GTEST_SKIP() << "no X display, xdotool or import";
    }
    // The file row's double click counts by the loops' clock, not by how
    // late under load the window thread gets to the second press.
    watchInput();
    const std::string root = ::testing::TempDir() + "x11_sample_folders";
    std::filesystem::remove_all(root);
    const std::string kicks = root + "/Kicks", snares = root + "/Snares";
    std::filesystem::create_directories(kicks);
    std::filesystem::create_directories(snares);
    writeWav(kicks + "/Kick A.wav", 40);
    const std::string kickB = writeWav(kicks + "/Kick B.wav", 60);
    writeWav(snares + "/Snare.wav", 30);
    // The instance starts with the folders of any instance before it in the process.
    const size_t before = vintrel().sampleFolders().userFolders().size();

    show({{kEditMode, 0}, {kEditPage, kSettingsPage}});
    GUI::SampleBrowserSetup_c* setup = editor_->settingsPanels().setup();
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(within(setup, editor_->getFrame()));
    EXPECT_TRUE(drop(
        {kicks, snares}, setup,
        [&] {
            const CView* target = editor_->getFrame()->getDragTarget();
            return within(target, setup);
        },
        [&] { return vintrel().sampleFolders().userFolders().size() == before + 2; }));
    const SampleFolders::UserList& stored = vintrel().sampleFolders().userFolders();
    EXPECT_TRUE(holdsFolder(stored, kicks, "Kicks"));
    EXPECT_TRUE(holdsFolder(stored, snares, "Snares"));
    GUI::SampleBrowserPages& browsers = editor_->sampleBrowsers();
    EXPECT_TRUE(holdsFolder(browsers.padFolders()->folders(), kicks, "Kicks"));
    EXPECT_TRUE(holdsFolder(browsers.padFolders()->folders(), snares, "Snares"));
    writeDocsPicture(expectPictureIsTheRender("the settings page"), "settings.png");

    // Pad 0's sampler with its layer table; its first row's browse button.
    showLayerTable();
    ASSERT_EQ(vintrel().getCurrentPart(), 0);
    const CView* browse = editor_->controlSlot(kLayerRow0Browse).control;
    ASSERT_NE(browse, nullptr);
    CPoint at = centre(browse);
    xdotoolWhileIdling({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
    ASSERT_TRUE(idleUntil([&] { return editor_->instrument()->getIntParameter(kSampleBrowser); }));
    ASSERT_TRUE(idleUntil([&] { return within(browsers.padFiles(), editor_->getFrame()); }));

    // The Kicks folder, then a double click on its second file.
    GUI::SampleDirBrowser_c* folders = browsers.padFolders();
    int32_t kicksRow = -1;
    for (int32_t i = 0; i < int32_t(folders->folders().size()); ++i)
        if (kicks == folders->folders()[size_t(i)].path.c_str()) kicksRow = i;
    ASSERT_GE(kicksRow, 0);
    ASSERT_LT(kicksRow, folders->getItemCount());
    at = centre(folders->getItem(kicksRow));
    xdotoolWhileIdling({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
    GUI::SampleBrowser_c* files = browsers.padFiles();
    ASSERT_TRUE(idleUntil([&] { return files->files().size() == 2; }));
    EXPECT_EQ(files->files(), (std::vector<std::string>{"Kick A.wav", "Kick B.wav"}));
    const int32_t kickBRow = int32_t(files->folders().size()) + 1;
    ASSERT_LT(kickBRow, files->getItemCount());
    at = centre(files->getItem(kickBRow));
    xdotoolWhileIdling({"mousemove", std::to_string(at.x), std::to_string(at.y), "click",
                        "--repeat", "2", "--delay", "80", "1"});
    EXPECT_TRUE(idleUntil([&] { return vintrel().samplePool().getZone(0, 0) != nullptr; }));
    EXPECT_EQ(vintrel().samplePool().getZoneFileName(0, 0), kickB);
    xdotoolWhileIdling({"mousemove", std::to_string(editor_->width() + 10), "10"});
    writeDocsPicture(expectPictureIsTheRender("the pad sample browser"), "sample-browser.png");
}

}  // namespace
