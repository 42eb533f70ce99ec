// The 8 + 8 build's instrument and editor in our host on a real X server,
// used as a musician uses them: pointer and key events reach the window
// through the X server's XTest extension (xdotool, from a driver thread apart
// from the window thread, whose press loops hold it while a button is down),
// while the host's audio thread renders under the real-time check and
// automates a parameter. The window's picture, taken from the server, equals
// the page composed offscreen; with VINTREL_WRITE_DOCS=1 it is saved as the
// README's docs/editor.png. A second session steps through a library of three
// kits with the next-kit area, pictured as docs/kit-step.png. Skipped where no
// X display, xdotool or import is found.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gui/editor/vintrel_editor.h"
#include "instrument/content/content_folders.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/menu_popup_painter.h"
#include "support/realtime_check.h"
#include "tests/plugin/x11_editor_session.h"

namespace {

using namespace vintrel;
using namespace vintrel::gui;
using x11_test::Phase;

constexpr int kNoteSelectsPad = 4501;
constexpr int kTom = 5;
constexpr int kPad0MainVolume = 161 + 4;
constexpr int kPad1MainVolume = 161 + 12 + 4;
constexpr int kPad7Edited = 4923 + 7;
constexpr int kFirstTrigger = 4875;
// A linear drag of this many pixels up moves a knob by a quarter.
constexpr int kDragPixels = 60;
constexpr float kDragged = 0.25f;
constexpr float kOnePixel = kDragged / kDragPixels;

using x11_test::Args;
using x11_test::moveTo;
using x11_test::operator+;

const Args kClick = {"click", "1"};
const Args kFindMenu = {"search", "--sync", "--name", "^vintrel menu 0$"};

class X11EditorEndToEndTest : public x11_test::X11EditorSession {
protected:
    CPoint pageButton(int k) { return radioCell(kEditPage, k); }
    // The instrument's current sound, as any thread may read it.
    int currentSound() { return editor_->vintrel()->getCurrentPart(); }
};

TEST_F(X11EditorEndToEndTest, AMusicianPlaysTheEditorWhileTheHostRenders) {
    if (!ready_) {
        GTEST_SKIP() << "no X display, xdotool or import";
    }
    // The host knows each pad's "Main Vol." as that pad's level.
    const int mainVolume0 = session_.soundParameterIndex(0, "Pad 0 Level");
    const int mainVolume1 = session_.soundParameterIndex(0, "Pad 1 Level");
    ASSERT_GE(mainVolume0, 0);
    ASSERT_GE(mainVolume1, 0);
    vst2::AEffect* effect = session_.effect();
    effect->setParameter(effect, mainVolume0, 0.5f);
    const float start = hostValue(mainVolume0);
    idle();
    const CPoint knob = centre(kPad0MainVolume);
    EXPECT_EQ(knob, CPoint(588, 153));

    RealtimeCheck check;
    startAudio({});
    // Pad 5's trigger pad plays it and makes it the current sound.
    drive({{moveTo(centre(kFirstTrigger + 5)) + Args{"mousedown", "1"}},
           {{"mouseup", "1"}, [&] { return currentSound() == 5; }}});
    EXPECT_EQ(currentSound(), 5);

    // The pointer moves only once the knob's gesture has begun, so that the
    // drag starts where the press was.
    const int32_t gestures = session_.beganEdits();
    drive(
        {{moveTo(knob) + Args{"mousedown", "1"}},
         {moveTo({knob.x, knob.y - kDragPixels}), [&] { return session_.beganEdits() > gestures; }},
         {{"mouseup", "1"},
          [&] { return hostValue(mainVolume0) > start + kDragged - kOnePixel; }}});
    EXPECT_NEAR(hostValue(mainVolume0), 0.75f, kOnePixel);

    const CPoint menu = centre(kGeneratorKind);
    drive({{moveTo(menu) + kClick + kFindMenu},
           {moveTo({menu.x + 20, menu.y + 1 + kTom * kMenuRowHeight + kMenuRowHeight / 2}) +
            kClick}});
    EXPECT_TRUE(idleUntil([&] { return synth().getIntParameter(kGeneratorKind) == kTom; }));
    EXPECT_TRUE(shown("FrameGenTom0"));

    drive({{moveTo(centre(kNoteSelectsPad)) + kClick}});
    EXPECT_TRUE(idleUntil([&] { return synth().getIntParameter(kNoteSelectsPad) == 1; }));

    // A host note on key 42 selects pad 7, whose cell shows it edited.
    stopAudio();
    startAudio({{0, 42, 100, 0, int64_t(kBlock) * 4}});
    EXPECT_TRUE(idleUntil([&] { return control(kPad7Edited)->getCurrentValue() > 0.5f; }));
    EXPECT_EQ(currentSound(), 7);

    // A value the host automates from its audio thread shows within two idles.
    automatedValue_ = 0.25f;
    automate_ = mainVolume1;
    ASSERT_TRUE(idleUntil([&] { return automated_.load(); }));
    const int automatedAt = idles_;
    const float automated = hostValue(mainVolume1);
    EXPECT_NEAR(automated, 0.25f, kOnePixel);
    EXPECT_TRUE(
        idleUntil([&] { return control(kPad1MainVolume)->getCurrentValue() == automated; }));
    EXPECT_LE(idles_ - automatedAt, 2);

    // The fourth page button, held and let go, then the first again.
    drive({{moveTo(pageButton(3)) + Args{"mousedown", "1"}},
           {{"mouseup", "1"}, [&] { return synth().getIntParameter(kEditPage) == 3; }}});
    EXPECT_EQ(synth().getIntParameter(kEditPage), 3);
    drive({{moveTo(pageButton(0)) + Args{"mousedown", "1"}},
           {{"mouseup", "1"}, [&] { return synth().getIntParameter(kEditPage) == 0; }},
           {moveTo({editor_->width() - 1, editor_->height() - 1})}});
    for (int i = 0; i < 5; ++i) idle();
    stopAudio();
    EXPECT_TRUE(check.clean()) << check.report();
    expectWindowShowsTheRender("editor.png");
}

// The library of this instance: three kits, each saved to it through the
// librarian (with the instrument's own writer), its name on its first pad.
class X11KitStepTest : public X11EditorEndToEndTest {
protected:
    static constexpr const char* kKits[] = {"Kit A", "Kit B", "Kit C"};

    void SetUp() override {
        // A content folder in the user's data home makes the instance's root.
        std::filesystem::create_directories(sandbox_.folder / "data/Morvask/KQV");
        X11EditorEndToEndTest::SetUp();
    }
    void saveKits() {
        Vintrel_c& v = *editor_->vintrel();
        const std::string folder = v.folders().path(ContentFolders::kKits).c_str();
        // A drum synthesiser: a pad with a sound, whose name the kit keeps.
        v.soundSettings().setValue(0, VintrelGloIns_c::kGeneratorType, 2);
        for (const char* kit : kKits) {
            v.kitSettings().setText(0, KitGlo_c::kKitName, kit);
            v.soundSettings().setText(0, VintrelGloIns_c::kProgramName, kit);
            editor_->saveKitToLibrary(
                Tool::Disk::Path_c((folder + "/" + kit + ".KQ_V_Kit").c_str()));
        }
        // The instance's own kit is none of the library's; the window shows
        // it as it shows a kit that was loaded.
        v.kitSettings().setText(0, KitGlo_c::kKitName, "Unsaved");
        v.soundSettings().setText(0, VintrelGloIns_c::kProgramName, "Unsaved");
        v.refreshEditor();
    }
    std::string shownText(int binding) {
        const auto* text =
            dynamic_cast<const CTextEdit*>(editor_->controlSlot(binding).valueControl);
        return text ? text->getText() : "";
    }
    void clickNextKit(const std::string& expected) {
        drive({{moveTo(centre(kNextKit)) + kClick}});
        EXPECT_TRUE(idleUntil([&] { return shownText(kKitName) == expected; })) << expected;
    }

    static constexpr int kNextKit = 5199;
    static constexpr int kKitName = 5007;
    static constexpr int kFirstPadName = 4827;
};

TEST_F(X11KitStepTest, TheNextKitAreaStepsThroughTheLibraryKits) {
    if (!ready_) {
        GTEST_SKIP() << "no X display, xdotool or import";
    }
    saveKits();
    editor_->resetKitSearch();
    ASSERT_EQ(editor_->kitEngine().getResults(0).results.size(), 3u);
    ASSERT_TRUE(idleUntil([&] { return shownText(kKitName) == "Unsaved"; }));

    // A kit the library does not hold steps to the first, then to the second.
    clickNextKit("Kit A");
    clickNextKit("Kit B");
    EXPECT_EQ(shownText(kKitName), "Kit B");
    EXPECT_TRUE(idleUntil([&] { return shownText(kFirstPadName) == "Kit B"; }));
    drive({{moveTo({editor_->width() - 1, editor_->height() - 1})}});
    expectWindowShowsTheRender("kit-step.png");
}

}  // namespace
