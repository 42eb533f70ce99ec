// An instrument in a settings sandbox with the drum machine editor installed
// as the plug-in entry installs it, its window opened headless on request.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "gui/editor/install_editor.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/skin/skin.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/kit_constants.h"
#include "platform/gui/scripted_input.h"
#include "platform/vst2/owned_effect.h"
#include "tests/instrument/graph/test_vintrel.h"
#include "tests/platform/os/scoped_test_env.h"

namespace editor_test {

using graph_test::TestVintrel;
using vintrel::gui::VintrelEditor_c;

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override { vintrel::skin::installSkin(); }
    // Closed before it is destroyed, as a host does.
    void TearDown() override { instrument.reset(); }

    // The instrument and its editor, with a content root when asked.
    void make(bool withContent = false) {
        if (withContent) std::filesystem::create_directories(sandbox.folder / "data/Morvask/KQV");
        instrument = vst2::makeOwnedEffect<TestVintrel>(8, 8);
        editor = vintrel::gui::installVintrelEditor(*instrument);
    }
    // The instrument opened as a host opens it, then the window headless.
    void makeOpen() {
        make();
        instrument->open();
        ASSERT_TRUE(editor->open(nullptr));
    }
    int parameter(int id) { return editor->instrument()->getIntParameter(id); }
    // A press and release at a point of the window, as a musician's click,
    // then the editor's idle.
    void clickAt(vintrel::gui::CPoint where) {
        vintrel::gui::ScriptedInput press;
        press.at(0, where, vintrel::gui::kLButton);
        press.at(50, where, 0);
        editor->getFrame()->setInputSource(&press);
        editor->getFrame()->mouseDown(where, vintrel::gui::kLButton);
        editor->getFrame()->setInputSource(nullptr);
        editor->idle();
    }

    vintrel::testing::SettingsSandbox sandbox;
    vst2::OwnedEffect<TestVintrel> instrument;
    VintrelEditor_c* editor = nullptr;
};

}  // namespace editor_test
