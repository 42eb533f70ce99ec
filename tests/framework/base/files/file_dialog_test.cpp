// FileDialog_c with a scripted presenter: the remembered folder, cancelling, the overwrite
// question, the filter it offers, and the working folder that never changes.
#include "framework/base/files/file_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/presenter.h"
#include "platform/os/scoped_test_env.h"

using vintrel::os::ChooserKind;
using vintrel::os::ChooserRequest;
using vintrel::testing::SettingsSandbox;
using vintrel::testing::TempFolder;
using vintrel::testing::writeFileText;

namespace {

// Stands in for the OS dialogs. choosePath logs each request and returns queued answers in order,
// with an empty queue answering "" like a cancel. askYesNo logs "caption|text" and returns
// answerYes.
class ScriptedPresenter : public vintrel::os::Presenter_i {
public:
    ScriptedPresenter() { vintrel::os::setPresenter(this); }
    // Unregistering on destruction keeps the global presenter from pointing at a destroyed object
    // in later tests.
    ~ScriptedPresenter() override { vintrel::os::setPresenter(nullptr); }
    void showError(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string& caption, const std::string& text) override {
        questions.push_back(caption + "|" + text);
        return answerYes;
    }
    std::string choosePath(const ChooserRequest& request) override {
        requests.push_back(request);
        if (choices.empty()) return {};
        std::string next = choices.front();
        choices.pop_front();
        return next;
    }
    std::deque<std::string> choices;  // "" cancels
    bool answerYes = false;
    std::vector<ChooserRequest> requests;
    std::vector<std::string> questions;
};

class Owner : public FileDialogOwner_i {
public:
    // The fixed handle 0x2a is what requests must carry as parentWindow.
    uintptr_t dialogParentWindow() const override { return 0x2a; }
};

std::string storedFolder(const char* name) {
    char out[FileDialog_c::kTextSize];
    return OsLib_c::readRegistryString(name, out, sizeof out) ? out : "<none>";
}

// Members are built in order and destroyed in reverse, so the settings sandbox outlives the
// presenter. Dialogs declared inside a test die first, so a folder stored by their destructors
// still lands in the sandbox.
struct FileDialogTest : ::testing::Test {
    SettingsSandbox sandbox;
    ScriptedPresenter presenter;
    Owner owner;
};

// With nothing stored, the first chooser starts at "". Each choice stores the chosen file's folder
// under "FileDialog", which becomes the next start and is overwritten by the next choice.
TEST_F(FileDialogTest, FirstChoiceStartsNowhereAndRemembersTheChosenFolder) {
    FileDialog_c dialog(&owner);
    presenter.choices = {"/home/me/Kits/Kick.wav", "/home/me/Loops/Break.wav"};
    EXPECT_STREQ(dialog.show(), "/home/me/Kits/Kick.wav");
    EXPECT_EQ(storedFolder("FileDialog"), "/home/me/Kits");
    EXPECT_STREQ(dialog.show(), "/home/me/Loops/Break.wav");
    ASSERT_EQ(presenter.requests.size(), 2u);
    EXPECT_EQ(presenter.requests[0].startFolder, "");
    EXPECT_EQ(presenter.requests[1].startFolder, "/home/me/Kits");
    EXPECT_EQ(presenter.requests[1].parentWindow, 0x2au);
    EXPECT_EQ(storedFolder("FileDialog"), "/home/me/Loops");
}

// A stored folder with backslashes is handed to the chooser with slashes.
TEST_F(FileDialogTest, StoredWindowsFolderStartsTheChooserWithSlashes) {
    OsLib_c::writeRegistryString("FileDialog", "C:\\Kits\\Acoustic");
    FileDialog_c dialog(&owner);
    dialog.show();
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].startFolder, "C:/Kits/Acoustic");
}

// setRegistryName picks the value a dialog stores under, and null keeps the current one. Dialogs
// without a name share "FileDialog". The third dialog cancels, and after all three are destroyed
// "FileDialog" still holds "/a".
TEST_F(FileDialogTest, ValueNamesKeepTheirOwnFolders) {
    {
        FileDialog_c first(&owner);
        FileDialog_c second(&owner);
        FileDialog_c sharing(&owner);
        second.setRegistryName("KQV_FXP_Pad");
        second.setRegistryName(nullptr);  // changes nothing
        presenter.choices = {"/a/one.fxp", "/b/two.fxp", ""};
        first.show();
        second.show();
        sharing.show();
        EXPECT_EQ(presenter.requests[2].startFolder, "/a");  // shares "FileDialog" with first
    }
    EXPECT_EQ(storedFolder("FileDialog"), "/a");
    EXPECT_EQ(storedFolder("KQV_FXP_Pad"), "/b");
}

// A cancel returns "" and stores nothing, not even when the dialog is destroyed.
TEST_F(FileDialogTest, CancelReturnsEmptyAndStoresNothing) {
    {
        FileDialog_c dialog(&owner);
        presenter.choices = {""};
        EXPECT_STREQ(dialog.show(), "");
    }
    EXPECT_EQ(storedFolder("FileDialog"), "<none>");
}

// Saving onto an existing file asks once, with "Overwrite existing file ?" as caption and the
// title as text. Yes returns the path and stores its folder; no returns "" and stores nothing.
TEST_F(FileDialogTest, SaveOverAnExistingFileAsksFirst) {
    TempFolder files;
    const std::string existing = files / "Kit.fxp";
    writeFileText(existing, "old");
    for (bool yes : {true, false}) {
        SettingsSandbox fresh;
        presenter.questions.clear();
        presenter.answerYes = yes;
        presenter.choices = {existing};
        FileDialog_c dialog(&owner);
        dialog.mode = FileDialog_c::kModeSave;
        dialog.title = "Save Kit";
        EXPECT_STREQ(dialog.show(), yes ? existing.c_str() : "") << yes;
        EXPECT_EQ(presenter.questions,
                  std::vector<std::string>{"Overwrite existing file ?|Save Kit"});
        EXPECT_EQ(storedFolder("FileDialog"), yes ? files.path() : "<none>");
    }
}

// In save mode a path that does not exist is returned without a question, and the chooser is asked
// for a SaveFile.
TEST_F(FileDialogTest, SaveToANewFileAsksNothing) {
    TempFolder files;
    FileDialog_c dialog(&owner);
    dialog.mode = FileDialog_c::kModeSave;
    presenter.choices = {files / "New.fxp"};
    EXPECT_EQ(std::string(dialog.show()), files / "New.fxp");
    EXPECT_TRUE(presenter.questions.empty());
    EXPECT_EQ(presenter.requests[0].kind, ChooserKind::SaveFile);
}

// The null-terminated patterns form one filter named by description. The default extension comes
// from the first pattern with "*." removed: "*.wav" gives "wav".
TEST_F(FileDialogTest, PatternsMakeOneFilterAndTheDefaultExtension) {
    const char* const samples[] = {"*.wav", "*.aif", nullptr};
    FileDialog_c dialog(&owner);
    dialog.description = "Samples";
    dialog.patterns = samples;
    dialog.title = "Load Sample";
    dialog.show();
    ASSERT_EQ(presenter.requests.size(), 1u);
    const ChooserRequest& request = presenter.requests[0];
    EXPECT_EQ(request.kind, ChooserKind::OpenFile);
    EXPECT_EQ(request.title, "Load Sample");
    EXPECT_EQ(request.filterName, "Samples");
    EXPECT_EQ(request.patterns, (std::vector<std::string>{"*.wav", "*.aif"}));
    EXPECT_EQ(request.defaultExtension, "wav");
}

// With nothing set, the title is "File Dialog" and the single filter "Any File" offers "*.*".
TEST_F(FileDialogTest, DefaultsOfferAnyFile) {
    FileDialog_c dialog(&owner);
    dialog.show();
    EXPECT_EQ(presenter.requests[0].title, "File Dialog");
    EXPECT_EQ(presenter.requests[0].filterName, "Any File");
    EXPECT_EQ(presenter.requests[0].patterns, std::vector<std::string>{"*.*"});
}

// An empty pattern list, a null owner or an unknown mode (3) return "" before the presenter is
// reached. The empty request log proves the chooser never ran.
TEST_F(FileDialogTest, NothingIsShownWithoutPatternsOwnerOrKnownMode) {
    const char* const none[] = {nullptr};
    FileDialog_c noPatterns(&owner);
    noPatterns.patterns = none;
    FileDialog_c noOwner(nullptr);
    FileDialog_c badMode(&owner);
    badMode.mode = 3;
    presenter.choices = {"/x/y", "/x/y", "/x/y"};
    EXPECT_STREQ(noPatterns.show(), "");
    EXPECT_STREQ(noOwner.show(), "");
    EXPECT_STREQ(badMode.show(), "");
    EXPECT_TRUE(presenter.requests.empty());
}

// In folder mode the stored value stays the folder the chooser started in, not the folder chosen.
TEST_F(FileDialogTest, FolderChoiceKeepsTheFolderItStartedIn) {
    OsLib_c::writeRegistryString("Quick", "/home/me/Samples");
    FileDialog_c dialog(&owner);
    dialog.setRegistryName("Quick");
    dialog.mode = FileDialog_c::kModeFolder;
    dialog.title = "Quick Sample Dir";
    presenter.choices = {"/home/me/Samples/Drums"};
    EXPECT_STREQ(dialog.show(), "/home/me/Samples/Drums");
    EXPECT_EQ(presenter.requests[0].kind, ChooserKind::Folder);
    EXPECT_EQ(presenter.requests[0].startFolder, "/home/me/Samples");
    EXPECT_EQ(storedFolder("Quick"), "/home/me/Samples");
}

// With no stored start folder, folder mode stores the process's working folder.
TEST_F(FileDialogTest, FolderChoiceWithoutStartFolderRemembersTheWorkingFolder) {
    FileDialog_c dialog(&owner);
    dialog.mode = FileDialog_c::kModeFolder;
    presenter.choices = {"/somewhere/else"};
    dialog.show();
    EXPECT_EQ(storedFolder("FileDialog"), std::filesystem::current_path().string());
}

// Neither a file choice nor a folder choice changes the process working folder.
TEST_F(FileDialogTest, WorkingFolderNeverChanges) {
    const auto before = std::filesystem::current_path();
    TempFolder files;
    OsLib_c::writeRegistryString("FileDialog", files.path().c_str());
    FileDialog_c dialog(&owner);
    presenter.choices = {files / "a.wav"};
    dialog.show();
    dialog.mode = FileDialog_c::kModeFolder;
    presenter.choices = {files.path()};
    dialog.show();
    EXPECT_EQ(std::filesystem::current_path(), before);
}

// A leading '/' plus kTextSize characters cannot fit in a kTextSize result with its terminator, so
// it is treated as a cancel.
TEST_F(FileDialogTest, ChoiceTooLongForTheResultCountsAsNoChoice) {
    FileDialog_c dialog(&owner);
    presenter.choices = {"/" + std::string(FileDialog_c::kTextSize, 'x')};
    EXPECT_STREQ(dialog.show(), "");
    EXPECT_EQ(storedFolder("FileDialog"), "<none>");
}

// The destructor stores lastFolder under the dialog's name even when show was never called.
TEST_F(FileDialogTest, DestructionStoresTheFolderOnceMore) {
    {
        FileDialog_c dialog(&owner);
        dialog.setRegistryName("Later");
        std::strcpy(dialog.lastFolder, "/kept/at/end");
    }
    EXPECT_EQ(storedFolder("Later"), "/kept/at/end");
}

}  // namespace
