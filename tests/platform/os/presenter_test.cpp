// The presenter: the headless default answers at once, a fake desktop dialog program is
// started with the expected argument vector, and an installed presenter replaces it.
#include "platform/os/presenter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/os/desktop_presenter.h"
#include "platform/os/trace.h"
#include "recording_trace_sink.h"
#include "scoped_test_env.h"

using namespace vintrel::os;
using vintrel::testing::readFileText;
using vintrel::testing::ScopedEnv;
using vintrel::testing::TempFolder;
using vintrel::testing::writeFileText;

using vintrel::testing::RecordingTraceSink;

namespace {

// A stand-in "zenity" that records its arguments one per line, prints `answer` and exits
// with `status`.
std::string makeFakeDialog(const TempFolder& folder, const std::string& answer, int status) {
    // Tests set this folder as the only PATH entry, so the desktop presenter finds this script as
    // its dialog program.
    std::string program = folder / "zenity";
    // The script writes each argument on its own line to the "arguments" file beside it. It then
    // prints the answer inside single quotes and exits with the given status, so a test can check
    // both the vector passed and how the reply is read.
    writeFileText(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                               (folder / "arguments") + "\"\nprintf '%s\\n' '" + answer +
                               "'\nexit " + std::to_string(status) + "\n");
    ::chmod(program.c_str(), 0755);
    return program;
}

// The patterns differ in case on purpose: the expected filters below show each one offered in both
// lower and upper case.
ChooserRequest sampleRequest(ChooserKind kind) {
    ChooserRequest request;
    request.kind = kind;
    request.title = "Load Sample";
    request.filterName = "Samples";
    request.patterns = {"*.wav", "*.AIF"};
    request.startFolder = "/home/me/Kits";
    request.defaultExtension = "wav";
    return request;
}

// With neither display variable set, each of the three calls returns at once and leaves one trace
// line. An error shows as "caption: text".
TEST(PresenterTest, HeadlessDefaultNeverBlocksAndAnswersNo) {
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    RecordingTraceSink sink;
    DesktopPresenter headless;
    headless.showError("Load Error", "File not found: kick.wav");
    EXPECT_FALSE(headless.askYesNo("Overwrite existing file ?", "Save"));
    EXPECT_EQ(headless.choosePath(sampleRequest(ChooserKind::OpenFile)), "");
    ASSERT_EQ(sink.lines.size(), 3u);
    EXPECT_EQ(sink.lines[0], "Load Error: File not found: kick.wav");
}

// PATH names an empty folder, so no dialog program is found. The question falls back to a single
// trace line and is answered no.
TEST(PresenterTest, DisplayWithoutDialogProgramFallsBackToTheTrace) {
    TempFolder empty;
    ScopedEnv display("DISPLAY", ":99");
    ScopedEnv path("PATH", empty.path());
    RecordingTraceSink sink;
    EXPECT_EQ(findDialogProgram(), "");
    EXPECT_FALSE(DesktopPresenter().askYesNo("Question", "Proceed?"));
    EXPECT_EQ(sink.lines.size(), 1u);
}

TEST(PresenterTest, QuestionIsAskedThroughTheDialogProgram) {
    struct Case {
        int status;
        bool answer;
    };
    // Exit status 0 reads as yes. Status 1 and any other status, such as 5, read as no.
    for (Case c : {Case{0, true}, Case{1, false}, Case{5, false}}) {
        TempFolder folder;
        makeFakeDialog(folder, "", c.status);
        ScopedEnv display("DISPLAY", ":99");
        ScopedEnv path("PATH", folder.path());
        // The caption and text carry shell syntax, yet each arrives as one whole argument with no
        // expansion. "--no-markup" comes before the title.
        EXPECT_EQ(DesktopPresenter().askYesNo("Caption; rm -rf /", "$(text)"), c.answer)
            << c.status;
        EXPECT_EQ(readFileText(folder / "arguments"),
                  "--question\n--no-markup\n--title=Caption; rm -rf /\n--text=$(text)\n");
    }
}

TEST(PresenterTest, ChooserReturnsTheChosenPathOrNothing) {
    TempFolder folder;
    makeFakeDialog(folder, "/home/me/Kits/new kit", 0);
    ScopedEnv display("DISPLAY", ":99");
    ScopedEnv path("PATH", folder.path());
    // The chosen "new kit" has no extension, so ".wav" is appended. The start folder is passed
    // with a trailing slash, and the filter becomes "*.wav *.WAV *.aif *.AIF".
    EXPECT_EQ(DesktopPresenter().choosePath(sampleRequest(ChooserKind::SaveFile)),
              "/home/me/Kits/new kit.wav");
    EXPECT_EQ(readFileText(folder / "arguments"),
              "--file-selection\n--title=Load Sample\n--save\n--filename=/home/me/Kits/\n"
              "--file-filter=Samples | *.wav *.WAV *.aif *.AIF\n");
    // Status 1, as when the chooser is cancelled, yields an empty path.
    makeFakeDialog(folder, "", 1);
    EXPECT_EQ(DesktopPresenter().choosePath(sampleRequest(ChooserKind::OpenFile)), "");
}

// These vectors are built without running anything. A folder chooser with no start folder gets
// ":vintrel", and a file filter is written as patterns, then "|", then the filter name.
TEST(PresenterTest, KdialogArgumentsCarryTheSameRequest) {
    ChooserRequest folderRequest = sampleRequest(ChooserKind::Folder);
    folderRequest.startFolder = "";
    const std::vector<std::string> expected[] = {
        {"kdialog", "--title", "Load Sample", "--getopenfilename", "/home/me/Kits",
         "*.wav *.WAV *.aif *.AIF|Samples"},
        {"kdialog", "--title", "Load Sample", "--getexistingdirectory", ":vintrel"},
        {"kdialog", "--title", "Caption", "--yesno", "Text"},
        {"kdialog", "--title", "Caption", "--error", "Text"},
    };
    EXPECT_EQ(chooserArguments("kdialog", sampleRequest(ChooserKind::OpenFile)), expected[0]);
    EXPECT_EQ(chooserArguments("kdialog", folderRequest), expected[1]);
    EXPECT_EQ(questionArguments("kdialog", "Caption", "Text"), expected[2]);
    EXPECT_EQ(errorArguments("kdialog", "Caption", "Text"), expected[3]);
}

// The extension is added only when the last path component has no dot. A dot in a folder name does
// not count, and a leading dot as in ".hidden" gives ".hidden.wav". An extension of "*" or "" adds
// nothing, and an empty path stays empty.
TEST(PresenterTest, DefaultExtensionIsAddedOnlyToNamesWithout) {
    struct Case {
        const char* path;
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/kick", "wav", "/a/kick.wav"},
        {"/a/kick.aif", "wav", "/a/kick.aif"},
        {"/a.b/kick", "wav", "/a.b/kick.wav"},
        {"/a/.hidden", "wav", "/a/.hidden.wav"},
        {"/a/kick", "*", "/a/kick"},
        {"/a/kick", "", "/a/kick"},
        {"", "wav", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withDefaultExtension(c.path, c.extension), c.expected) << c.path;
}

// Counts errors, says yes to every question and offers "/chosen" to every chooser, so each call
// shows whether it reached this presenter.
class ScriptedPresenter : public Presenter_i {
public:
    void showError(const std::string&, const std::string&) override { ++errors; }
    bool askYesNo(const std::string&, const std::string&) override { return true; }
    std::string choosePath(const ChooserRequest&) override { return "/chosen"; }
    int errors = 0;
};

TEST(PresenterTest, InstalledPresenterReplacesTheDefaultUntilRemoved) {
    ScopedEnv display("DISPLAY", std::nullopt);
    ScriptedPresenter scripted;
    // While installed, it receives every call made through presenter().
    setPresenter(&scripted);
    presenter().showError("a", "b");
    EXPECT_TRUE(presenter().askYesNo("a", "b"));
    EXPECT_EQ(presenter().choosePath({}), "/chosen");
    // Passing nullptr restores the default. With DISPLAY unset, the default answers no without
    // showing anything.
    setPresenter(nullptr);
    EXPECT_EQ(scripted.errors, 1);
    EXPECT_FALSE(presenter().askYesNo("a", "b"));
}

}  // namespace
