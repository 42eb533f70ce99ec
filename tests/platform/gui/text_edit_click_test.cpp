// A click in a text field puts the caret between the two characters nearest
// it, as the field draws its text, in each alignment: the click that begins
// the edit and every click while it goes on, in a text that fits and in one
// too long for its field; a click past the text's end puts it at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/c_frame.h"
#include "platform/gui/c_text_edit.h"
#include "tests/platform/gui/text_places.h"

namespace {

using namespace vintrel::gui;
using gui_test::CharacterPlace;
using gui_test::fieldPlaces;

constexpr int32_t kFieldTop = 10;

struct FieldCase {
    const char* text;
    int32_t width;
};

// A text that fits, and one that its field shows shortened.
constexpr FieldCase kFields[] = {{"Starter Kit", 150}, {"FunkyDrummerKitNumberNine", 70}};

class TextEditClickTest : public ::testing::TestWithParam<CHoriTxtAlign> {
protected:
    void make(const FieldCase& c) {
        if (frame) frame->forget();
        frame = new CFrame({0, 0, 200, 40}, nullptr, nullptr);
        field = new CTextEdit({20, kFieldTop, 20 + c.width, kFieldTop + 14}, nullptr, 5, c.text);
        field->setHoriAlign(GetParam());
        frame->addView(field);
    }
    // A click at x, kept inside the field: a text may fill it to its edge.
    void click(int32_t x) {
        const CRect r = field->getViewSize();
        frame->mouseDown({std::clamp(x, r.left, r.right - 1), kFieldTop + 7}, kLButton);
    }
    void TearDown() override {
        if (frame) frame->forget();
    }

    CFrame* frame = nullptr;
    CTextEdit* field = nullptr;
};

TEST_P(TextEditClickTest, TheClickThatBeginsTheEditPutsTheCaretAtItsPlace) {
    for (const FieldCase& c : kFields) {
        make(c);
        const std::vector<CharacterPlace> places = fieldPlaces(*field);
        for (const CharacterPlace& place : places) {
            make(c);
            click(place.x + 1);
            ASSERT_TRUE(field->isEditing());
            EXPECT_EQ(field->caret(), place.offset) << c.text << " at " << place.x;
            EXPECT_EQ(field->selectionFirst(), field->selectionEnd());
        }
    }
}

TEST_P(TextEditClickTest, EachClickWhileEditingMovesTheCaretToItsPlace) {
    for (const FieldCase& c : kFields) {
        make(c);
        click(fieldPlaces(*field).back().x + 2);
        ASSERT_TRUE(field->isEditing());
        EXPECT_EQ(field->caret(), std::string(c.text).size());
        // Each click redraws the text with the bar elsewhere; the next one is
        // aimed at the text as it is drawn then.
        for (size_t k = 0; k < fieldPlaces(*field).size(); ++k) {
            const CharacterPlace place = fieldPlaces(*field)[k];
            click(place.x + 1);
            EXPECT_EQ(field->caret(), place.offset) << c.text << " at " << place.x;
        }
        EXPECT_TRUE(field->isEditing());
    }
}

TEST_P(TextEditClickTest, AClickPastTheEndPutsTheCaretAtTheEnd) {
    for (const FieldCase& c : kFields) {
        make(c);
        click(fieldPlaces(*field).back().x + 2);
        EXPECT_EQ(field->caret(), std::string(c.text).size()) << c.text;
        click(field->getViewSize().left + 1);
        click(fieldPlaces(*field).back().x + 2);
        EXPECT_EQ(field->caret(), std::string(c.text).size()) << c.text;
    }
}

std::string alignmentName(const ::testing::TestParamInfo<CHoriTxtAlign>& info) {
    constexpr const char* kNames[] = {"Left", "Centre", "Right"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextEditClickTest,
                         ::testing::Values(kLeftText, kCenterText, kRightText), alignmentName);

}  // namespace
