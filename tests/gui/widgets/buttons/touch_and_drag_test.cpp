// Command buttons, the groove drag source and the file button.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "framework/base/files/file_dialog.h"
#include "gui/widgets/buttons/c_drag_source.h"
#include "gui/widgets/buttons/c_file_dialog_3vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "gui/widgets/buttons/exporting_player.h"
#include "gui/widgets/widget_bench.h"
#include "platform/os/presenter.h"
#include "platform/os/scoped_test_env.h"

namespace widgets_test {
namespace {

// The area sends opcode 92 with part -1, value 3 and no data. Held for 1000 ms, it sends at 0, 480
// and 920 ms: the second gap is shorter than the first.
TEST(TouchAreaTest, RepeatingAreaHeldOneSecondSendsThreeTimes) {
    Bench bench;
    FakeSynth synth(&bench.input);
    bench.add(new CTouchAreaVx(CRect(0, 0, 20, 20), &bench.listener, 1, &synth, 92, -1, 3, true));
    bench.press({5, 5}, kLButton, 1000);
    std::vector<uint32_t> times;
    for (const FakeSynth::Opcode& op : synth.opcodes) {
        times.push_back(op.atMs);
        EXPECT_EQ(op.code, 92);
        EXPECT_EQ(op.part, -1);
        EXPECT_EQ(op.value, 3);
        EXPECT_EQ(op.data, nullptr);
    }
    EXPECT_EQ(times, (std::vector<uint32_t>{0, 480, 920}));
}

TEST(TouchAreaTest, PlainAreaSendsOnceWithoutDataAndNothingWithoutInstrument) {
    Bench bench;
    FakeSynth synth(&bench.input);
    // The first area does not repeat, so it sends once in 500 ms. The second has no instrument and
    // sends nothing, which leaves exactly one opcode in all.
    bench.add(new CTouchAreaVx(CRect(0, 0, 20, 20), &bench.listener, 1, &synth, 7, 2, 0, false));
    bench.add(new CTouchAreaVx(CRect(30, 0, 50, 20), &bench.listener, 1, nullptr, 7, 2, 0, true));
    bench.press({5, 5}, kLButton, 500);
    bench.press({35, 5}, kLButton, 500);
    ASSERT_EQ(synth.opcodes.size(), 1u);
    EXPECT_EQ(synth.opcodes[0].data, nullptr);
}

// Records each path it is offered instead of starting a real drag.
class RecordingDragOut : public FileDragOut_i {
public:
    void dragFile(const std::string& path) override { paths.push_back(path); }
    std::vector<std::string> paths;
};

class DragSourceTest : public ::testing::Test {
protected:
    vintrel::testing::TempFolder temp;
    // Members are built in declaration order, so temp exists before its path is put in TMPDIR.
    // Written grooves land in the test's own folder.
    vintrel::testing::ScopedEnv tmpdir{"TMPDIR", temp.path()};
    void SetUp() override {
        source = bench.add(new CDragSource(CRect(0, 0, 20, 20), &bench.listener, 1, &player));
        source->setFileDragOut(&dragOut);
    }
    Bench bench;
    ExportingPlayer player;
    RecordingDragOut dragOut;
    CDragSource* source = nullptr;
};

// The written file keeps a fixed name, and its bytes are exactly the exported groove.
TEST_F(DragSourceTest, WrittenGrooveIsOfferedAsItsFile) {
    player.groove = smallMidiFile();
    bench.press({5, 5}, kLButton);
    ASSERT_EQ(dragOut.paths.size(), 1u);
    const std::string& path = dragOut.paths[0];
    EXPECT_EQ(path.substr(path.size() - 15), "/midi639226.mid");
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}), player.groove);
}

TEST_F(DragSourceTest, NoDragWithoutAnExportOrAWrittenFile) {
    struct Case {
        const char* what;
        std::vector<uint8_t> groove;
        bool answer;
        int32_t buttons;
        bool failWrite;
    };
    // No path is offered if the export fails or is empty, if the right button is used, or if the
    // file cannot be written.
    for (const Case& c : {Case{"nothing to export", {}, false, kLButton, false},
                          Case{"empty export", {}, true, kLButton, false},
                          Case{"right button", smallMidiFile(), true, kRButton, false},
                          Case{"write fails", smallMidiFile(), true, kLButton, true}}) {
        player.groove = c.groove;
        player.answer = c.answer;
        // A temporary folder whose path does not fit makes the write fail.
        std::optional<vintrel::testing::ScopedEnv> longFolder;
        // The long TMPDIR lasts only for this round, because the optional is destroyed at the end
        // of each iteration.
        if (c.failWrite) longFolder.emplace("TMPDIR", "/tmp/" + std::string(400, 'x'));
        bench.press({5, 5}, c.buttons);
        EXPECT_TRUE(dragOut.paths.empty()) << c.what;
    }
    // The drag source answers the wheel true.
    EXPECT_TRUE(bench.wheel({5, 5}, 1));
}

// Answers the file chooser from a list; "" cancels.
class ScriptedPresenter : public vintrel::os::Presenter_i {
public:
    // The presenter serves file choosers for as long as it lives, and its destructor unregisters
    // it. An empty choice stands for a cancel.
    ScriptedPresenter() { vintrel::os::setPresenter(this); }
    ~ScriptedPresenter() override { vintrel::os::setPresenter(nullptr); }
    void showError(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    std::string choosePath(const vintrel::os::ChooserRequest&) override { return choice; }
    std::string choice;
};

class Owner : public FileDialogOwner_i {
public:
    uintptr_t dialogParentWindow() const override { return 0; }
};

TEST(FileDialogButtonTest, ChosenPathOfAnyLengthReachesTheEditorWholeOrNotAtAll) {
    vintrel::testing::SettingsSandbox sandbox;
    ScriptedPresenter presenter;
    Owner owner;
    FileDialog_c dialog(&owner);
    const char* const patterns[] = {"*.exe", nullptr};
    dialog.patterns = patterns;
    Bench bench;
    bench.add(new CFileDialog3Vx(CRect(0, 0, 20, 20), &bench.listener, 1, &dialog));
    struct Case {
        std::string path;
        bool reported;
    };
    const std::string folder = "/home/me/";
    // The folder is 9 characters long, so the third path is 319 characters in all. A path of 319
    // characters is reported exactly as chosen. Paths of 320, or over 5000, and a cancel report
    // nothing.
    for (const Case& c : {Case{"", false}, Case{"/home/me/Editor.exe", true},
                          Case{folder + std::string(319 - folder.size(), 'a'), true},
                          Case{folder + std::string(320 - folder.size(), 'a'), false},
                          Case{folder + std::string(5000, 'a'), false}}) {
        bench.listener.reports.clear();
        presenter.choice = c.path;
        bench.press({5, 5}, kLButton);
        ASSERT_EQ(bench.listener.reports.size(), c.reported ? 1u : 0u) << c.path.size();
        if (c.reported) EXPECT_EQ(bench.listener.reports[0].text, c.path);
    }
}

}  // namespace
}  // namespace widgets_test
