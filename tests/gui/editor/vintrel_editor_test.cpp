// The drum machine editor's object: what it holds from construction on, the
// window's lifecycle, and the hooks it adds to the framework editor.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gui/editor/editor_fixture.h"
#include "gui/widgets/base/shared_bitmap_table.h"
#include "platform/gui/bitmap_resources.h"

namespace editor_test {
namespace {

// Constructing the editor makes it the instrument's editor through all three accessors, and fixes
// its sizes: 5576 bindings, a 950 by 610 window, 119 skin bitmaps all loaded, and each engine's
// list count.
TEST_F(EditorFixture, TheEditorIsTheEnginesTheEffectsAndTheInstrumentsEditor) {
    make();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(instrument->editor(), editor);
    EXPECT_EQ(instrument->getEditor(), editor);
    EXPECT_EQ(instrument->editorObject(), editor);
    EXPECT_EQ(editor->bindingCount(), 5576);
    EXPECT_EQ(editor->width(), 950);
    EXPECT_EQ(editor->height(), 610);
    EXPECT_EQ(editor->knobModeBinding(), 5197);
    EXPECT_EQ(editor->skin().present(), vintrel::gui::SkinBitmaps::kCount);
    EXPECT_EQ(vintrel::gui::SkinBitmaps::kCount, 119);
    EXPECT_EQ(editor->padEngine().listCount(), 51u);
    EXPECT_EQ(editor->loopEngine().listCount(), 6u);
    EXPECT_EQ(editor->midiEngine().listCount(), 1u);
    EXPECT_EQ(editor->kitEngine().listCount(), 1u);
    const vintrel::gui::CColor text = editor->controlColor();
    EXPECT_EQ((std::array<int, 3>{text.red, text.green, text.blue}),
              (std::array<int, 3>{241, 234, 220}));
}

// make(true), unlike the plain make() of the next test, gives the editor a content root under the
// sandbox folder, so each library's cache file lies in its own folder under the beat cellars
// folder.
TEST_F(EditorFixture, TheCachePathsLieInThePadLoopAndKitLibraries) {
    make(true);
    const std::string cellar = sandbox.folder / "data/Morvask/KQV/KQ V Beat Cellars/";
    EXPECT_EQ(editor->padCachePath().c_str(), cellar + "KQ V Pads/Cache.kqcf");
    EXPECT_EQ(editor->loopCachePath().c_str(), cellar + "KQ V Loops/Cache.kqcf");
    EXPECT_EQ(editor->kitCachePath().c_str(), cellar + "KQ V Kits/Cache.kqcf");
}

TEST_F(EditorFixture, WithoutAContentRootNoCachePathExists) {
    make();
    EXPECT_TRUE(editor->padCachePath().isEmpty());
    EXPECT_TRUE(editor->loopCachePath().isEmpty());
    EXPECT_TRUE(editor->kitCachePath().isEmpty());
}

// make() alone never calls instrument->open(), so open() returns false and no front frame is made.
TEST_F(EditorFixture, OpenFailsBeforeTheInstrumentIsAllocated) {
    make();
    EXPECT_FALSE(editor->open(nullptr));
    EXPECT_FALSE(editor->isEditorOpen());
    EXPECT_EQ(editor->frontFrame(), nullptr);
}

// Reopening after close() must succeed, and the test ends by destroying the instrument while the
// window is still open.
TEST_F(EditorFixture, OpenCloseReopenAndDestroyWhileOpen) {
    makeOpen();
    EXPECT_TRUE(editor->isEditorOpen());
    EXPECT_EQ(instrument->hostCallDepth(), 0);
    editor->idle();
    editor->close();
    EXPECT_FALSE(editor->isEditorOpen());
    EXPECT_EQ(editor->frontFrame(), nullptr);
    ASSERT_TRUE(editor->open(nullptr));
    editor->idle();
    instrument.reset();
}

// The second open() returns false and keeps the same front frame; the second close() finds nothing
// open and leaves the editor closed.
TEST_F(EditorFixture, ASecondOpenKeepsTheWindowAndASecondCloseDoesNothing) {
    makeOpen();
    auto* front = editor->frontFrame();
    EXPECT_FALSE(editor->open(nullptr));
    EXPECT_EQ(editor->frontFrame(), front);
    EXPECT_TRUE(editor->isEditorOpen());
    editor->close();
    editor->close();
    EXPECT_FALSE(editor->isEditorOpen());
}

// The skin without one page image: the window opens all the same.
vintrel::gui::ResourceBytes skinWithoutPadBank(int32_t id) {
    // Id 7 gives empty bytes; every other id comes from the embedded skin.
    if (id == 7) return {};
    return vintrel::skin::skinResource(id);
}

// No editor may hold the shared bitmap table yet, or the bitmaps would not be loaded through the
// swapped lookup; installSkin() at the end puts the full skin back for later tests.
TEST_F(EditorFixture, AMissingSkinImageStillOpens) {
    ASSERT_EQ(vintrel::gui::SharedBitmapTable::instance().editorCount(), 0);
    vintrel::gui::setBitmapResourceLookup(&skinWithoutPadBank);
    make();
    EXPECT_EQ(editor->skin().present(), vintrel::gui::SkinBitmaps::kCount - 1);
    EXPECT_EQ(editor->bitmap(7), nullptr);
    instrument->open();
    EXPECT_TRUE(editor->open(nullptr));
    editor->idle();
    instrument.reset();
    vintrel::skin::installSkin();
}

// Order matters: the text that is not a number expects the value stored before it. "95.5" stores
// 9550, "88,25" reads the comma as a decimal point, and " 99.999" gives 9999.9, which rounds to
// 10000; "", "." and "abc" leave the last value.
TEST_F(EditorFixture, TheLoopTempoFieldStoresHundredthsRoundedAndKeepsItForNoNumber) {
    makeOpen();
    struct Case {
        const char* text;
        int stored;
    };
    for (Case c :
         {Case{"120", 12000}, Case{"95.5", 9550}, Case{"120.1", 12010}, Case{"abc", 12010},
          Case{"88,25", 8825}, Case{" 99.999", 10000}, Case{"", 10000}, Case{".", 10000}}) {
        editor->stringEdited(5475, c.text);
        EXPECT_EQ(parameter(5475), c.stored) << c.text;
    }
}

// 5474 is not the loop tempo binding, so stringEdited leaves its value as it was.
TEST_F(EditorFixture, OnlyTheLoopTempoIsEditedAsText) {
    makeOpen();
    const int before = parameter(5474);
    editor->stringEdited(5474, "77");
    EXPECT_EQ(parameter(5474), before);
}

TEST_F(EditorFixture, TheBackFrameRequestShowsTheSettingsPage) {
    makeOpen();
    editor->toggleBackFrame();
    // The page parameter clamps what lies past the loop pages to the settings page.
    EXPECT_GE(parameter(4497), 9);
}

// Destinations 0, 1, 10 and 12 get a range of 48; 2, 11 and the out-of-range -1 get 0.
TEST(ModDepthRangeTest, PitchDestinationsShowSemitonesOthersBipolar) {
    struct Case {
        int destination;
        int range;
    };
    for (Case c : {Case{0, 48}, Case{1, 48}, Case{10, 48}, Case{12, 48}, Case{2, 0}, Case{11, 0},
                   Case{-1, 0}})
        EXPECT_EQ(VintrelEditor_c::depthRangeFor(c.destination), c.range) << c.destination;
}

}  // namespace
}  // namespace editor_test
