// Clicks on the built editor's text fields, the kit name's (centred) and the
// pad librarian's search name (left-aligned): a click at a character's place
// puts the caret there, when it begins the edit and while the edit goes on,
// and what is typed next goes in there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/editor/editor_fixture.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_text_edit.h"
#include "tests/platform/gui/text_places.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;
using gui_test::CharacterPlace;
using gui_test::fieldPlaces;

using param_id::kBrowserState;
constexpr int kPadLibrarianShown = 2;
constexpr int kPadSearchNameField = 749;

struct FieldCase {
    int binding;
    const char* text;
};

constexpr FieldCase kFields[] = {{param_id::kKitName, "Starter Kit"},
                                 {kPadSearchNameField, "Funk"}};

class TextFieldClicksTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
        instrument->setIntParameter(kBrowserState, kPadLibrarianShown);
        editor->applyFrameSwitches(-1);
        editor->idle();
    }
    CTextEdit* field(int binding) {
        return dynamic_cast<CTextEdit*>(editor->controlSlot(binding).valueControl);
    }
    // The field shows `text`, not being edited.
    void show(const FieldCase& c) {
        instrument->setStringParameter(c.binding, c.text);
        editor->requestFullRefresh();
        editor->idle();
    }
    // A click at x of the field's row, kept on the field, as a musician's.
    void click(CTextEdit& f, int32_t x) {
        const CRect r = f.getMouseableArea();
        const CPoint where =
            f.localToFrame({std::clamp(x, r.left, r.right - 1), (r.top + r.bottom) / 2});
        ASSERT_EQ(editor->getFrame()->getViewAt(where, true), &f) << "the field is not shown";
        clickAt(where);
    }
    void key(char character, uint8_t virt = 0) {
        VstKeyCode code{character, virt, 0};
        editor->getFrame()->keyDown(code);
        editor->idle();
    }
};

TEST_F(TextFieldClicksTest, AClickAtACharactersPlaceBeginsTheEditWithTheCaretThere) {
    for (const FieldCase& c : kFields) {
        show(c);
        CTextEdit* f = field(c.binding);
        ASSERT_NE(f, nullptr) << c.binding;
        ASSERT_STREQ(f->getText(), c.text);
        for (const CharacterPlace& place : fieldPlaces(*f)) {
            click(*f, place.x + 1);
            ASSERT_TRUE(f->isEditing()) << c.text;
            EXPECT_EQ(f->caret(), place.offset) << c.text << " at " << place.x;
            key('Z');
            EXPECT_EQ(f->getText(), std::string(c.text).insert(place.offset, "Z"));
            key(0, kVirtualEscape);
            ASSERT_STREQ(f->getText(), c.text);
        }
    }
}

TEST_F(TextFieldClicksTest, AClickWhileEditingMovesTheCaretToItsPlace) {
    for (const FieldCase& c : kFields) {
        show(c);
        CTextEdit* f = field(c.binding);
        ASSERT_NE(f, nullptr) << c.binding;
        click(*f, fieldPlaces(*f).back().x + 2);
        ASSERT_TRUE(f->isEditing());
        for (size_t k = 0; k < fieldPlaces(*f).size(); ++k) {
            const CharacterPlace place = fieldPlaces(*f)[k];
            click(*f, place.x + 1);
            EXPECT_EQ(f->caret(), place.offset) << c.text << " at " << place.x;
        }
        // Between "Fu" and "nk" of the librarian's field, "Starter" and " Kit"
        // of the kit name's.
        const size_t middle = std::string(c.text).find_first_of(" n");
        const std::vector<CharacterPlace> places = fieldPlaces(*f);
        const auto between = std::find_if(places.begin(), places.end(),
                                          [&](const auto& p) { return p.offset == middle; });
        ASSERT_NE(between, places.end());
        click(*f, between->x + 1);
        key('X');
        EXPECT_EQ(f->getText(), std::string(c.text).insert(middle, "X"));
        key(0, kVirtualEscape);
    }
}

}  // namespace
}  // namespace editor_test
