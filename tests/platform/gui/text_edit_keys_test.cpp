// A text field's keys without a window: characters go in at the caret, the
// arrows, Home and End move it (Shift selects), Backspace and Delete remove a
// character or the selection, Ctrl+A selects the whole text, and no key held
// with Ctrl or Alt types its letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/c_frame.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/pixel_buffer.h"

namespace {

using namespace vintrel::gui;
using vst2::MODIFIER_ALTERNATE;
using vst2::MODIFIER_COMMAND;
using vst2::MODIFIER_CONTROL;
using vst2::MODIFIER_SHIFT;

// The braces fill VstKeyCode in order: character, virtual key, modifier.
VstKeyCode typed(char c, uint8_t modifier = 0) {
    return {c, 0, modifier};
}
// A virtual key with no character.
VstKeyCode virtualKey(uint8_t virt, uint8_t modifier = 0) {
    return {0, virt, modifier};
}

const VstKeyCode kLeft = virtualKey(vst2::VKEY_LEFT);
const VstKeyCode kRight = virtualKey(vst2::VKEY_RIGHT);
const VstKeyCode kHome = virtualKey(vst2::VKEY_HOME);
const VstKeyCode kEnd = virtualKey(vst2::VKEY_END);
const VstKeyCode kBack = virtualKey(vst2::VKEY_BACK);
const VstKeyCode kDelete = virtualKey(vst2::VKEY_DELETE);
// The Shift variants extend a selection from where the caret stood.
const VstKeyCode kShiftLeft = virtualKey(vst2::VKEY_LEFT, MODIFIER_SHIFT);
const VstKeyCode kShiftHome = virtualKey(vst2::VKEY_HOME, MODIFIER_SHIFT);
// CommandASelectsAll below shows that Command with an upper-case A and Shift held selects all as
// well.
const VstKeyCode kSelectAll = typed('a', MODIFIER_CONTROL);

// A click right of the texts the 150-pixel fields centre: the edit begins
// with the caret after the text.
const CPoint kPastTheText{148, 5};

// Describes one scripted edit: the starting text, the keys sent once a click has put the caret at
// the text's end, the expected text, and the selection bounds as byte offsets.
struct KeyCase {
    const char* name;
    std::string text;
    std::vector<VstKeyCode> keys;
    std::string edited;
    size_t selectionFirst;
    size_t selectionEnd;  // equal to the first: the caret, nothing selected
};

// Turns each character into a plain typed key, so typing("My Kit") yields six keys.
std::vector<VstKeyCode> typing(const std::string& text) {
    std::vector<VstKeyCode> keys;
    for (char c : text) keys.push_back(typed(c));
    return keys;
}

// Lets a case write a key list followed by typing(...): a is taken by value, extended and
// returned.
std::vector<VstKeyCode> operator+(std::vector<VstKeyCode> a, const std::vector<VstKeyCode>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every case starts with the caret after the text, so abc starts at 3. In
// DeleteRemovesTheNextCharacter, two Lefts bring the caret to 1 and Delete removes b, leaving ac
// with the caret still at 1. In ShiftLeftExtends, the selection grows to 1..3 and Backspace
// removes bc. TypingReplacesTheSelection ends at 6, the length of My Kit. In
// ArrowsStepOverAWholeCharacter, one Left skips both bytes of the final character, so Backspace
// removes the t.
const KeyCase kKeyCases[] = {
    {"CtrlASelectsAll", "Starter Kit", {kSelectAll}, "Starter Kit", 0, 11},
    {"CommandASelectsAll", "Kit", {typed('A', MODIFIER_COMMAND | MODIFIER_SHIFT)}, "Kit", 0, 3},
    {"TypingReplacesTheSelection", "Starter Kit", std::vector{kSelectAll} + typing("My Kit"),
     "My Kit", 6, 6},
    {"BackspaceRemovesTheSelection", "Kit", {kSelectAll, kBack}, "", 0, 0},
    {"DeleteRemovesTheSelection", "Kit", {kSelectAll, kDelete}, "", 0, 0},
    {"CtrlLetterTypesNothing", "Kit", {typed('x', MODIFIER_CONTROL)}, "Kit", 3, 3},
    {"AltLetterTypesNothing", "Kit", {typed('a', MODIFIER_ALTERNATE)}, "Kit", 3, 3},
    {"HomeThenTyping", "abc", std::vector{kHome} + typing("x"), "xabc", 1, 1},
    {"EndAfterHome", "abc", std::vector{kHome, kEnd} + typing("y"), "abcy", 4, 4},
    {"UpIsHome", "abc", {virtualKey(vst2::VKEY_UP)}, "abc", 0, 0},
    {"DownIsEnd", "abc", {kHome, virtualKey(vst2::VKEY_DOWN)}, "abc", 3, 3},
    {"RightThenTyping", "abc", std::vector{kHome, kRight} + typing("x"), "axbc", 2, 2},
    {"DeleteRemovesTheNextCharacter", "abc", {kLeft, kLeft, kDelete}, "ac", 1, 1},
    {"BackspaceRemovesThePreviousCharacter", "abc", {kLeft, kBack}, "ac", 1, 1},
    {"NothingToDeleteAtTheEnds", "abc", {kDelete, kHome, kBack}, "abc", 0, 0},
    {"ArrowsStepOverAWholeCharacter", "Kit\xC3\xA9", {kLeft, kBack}, "Ki\xC3\xA9", 2, 2},
    {"ShiftHomeSelectsToTheStart", "abc", {kLeft, kShiftHome}, "abc", 0, 2},
    {"ShiftLeftExtends", "abc", {kShiftLeft, kShiftLeft, kBack}, "a", 1, 1},
    {"LeftEndsASelectionAtItsStart", "abc", std::vector{kSelectAll, kLeft} + typing("x"), "xabc", 1,
     1},
    {"RightEndsASelectionAtItsEnd", "abc", {kHome, kSelectAll, kRight}, "abc", 3, 3},
    {"SpaceTypesASpace", "a", {{' ', vst2::VKEY_SPACE, 0}}, "a ", 2, 2},
};

// Runs once for each entry of kKeyCases.
class TextEditKeysTest : public ::testing::TestWithParam<KeyCase> {};

// Each case gets its own frame and a 150-pixel field at the origin. The click at kPastTheText
// starts the edit with the caret at the end, and then every key goes through the frame to the
// focused field.
TEST_P(TextEditKeysTest, KeysEditAsTextFieldsDo) {
    const KeyCase& c = GetParam();
    CFrame* frame = new CFrame({0, 0, 200, 40}, nullptr, nullptr);
    CTextEdit* field = new CTextEdit({0, 0, 150, 14}, nullptr, 5, c.text.c_str());
    frame->addView(field);
    frame->mouseDown(kPastTheText, kLButton);
    ASSERT_TRUE(field->isEditing());
    for (VstKeyCode key : c.keys) frame->keyDown(key);
    // The text is compared as a std::string, so an emptied field compares by value with "".
    EXPECT_EQ(std::string(field->getText()), c.edited);
    EXPECT_EQ(field->selectionFirst(), c.selectionFirst);
    EXPECT_EQ(field->selectionEnd(), c.selectionEnd);
    frame->forget();
}

// The lambda names each instance after its case, so a failure reads as
// Keys/TextEditKeysTest.KeysEditAsTextFieldsDo/ShiftLeftExtends.
INSTANTIATE_TEST_SUITE_P(Keys, TextEditKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A command key the field does not know is left to others, and types nothing.
TEST(TextEditCommandKeysTest, AnUnknownCommandKeyIsNotTaken) {
    CFrame* frame = new CFrame({0, 0, 200, 40}, nullptr, nullptr);
    CTextEdit* field = new CTextEdit({0, 0, 150, 14}, nullptr, 5, "Kit");
    frame->addView(field);
    frame->mouseDown(kPastTheText, kLButton);
    VstKeyCode key = typed('s', MODIFIER_CONTROL);
    // Calling onKeyDown directly exposes its return value: -1 for Ctrl+S, with the text untouched.
    EXPECT_EQ(field->onKeyDown(key), -1);
    EXPECT_STREQ(field->getText(), "Kit");
    frame->forget();
}

// The selection shows: more of the field is drawn over than without it.
TEST(TextEditCommandKeysTest, TheSelectionIsDrawnOverTheText) {
    // Counts the black background pixels inside the field after a full redraw. Each call builds
    // and frees its own frame, so the two runs share nothing.
    auto backPixels = [](bool selectAll) {
        CFrame* frame = new CFrame({0, 0, 200, 40}, nullptr, nullptr);
        CTextEdit* field = new CTextEdit({0, 0, 150, 14}, nullptr, 5, "Starter Kit");
        field->setBackColor(kBlackCColor);
        frame->addView(field);
        frame->mouseDown(kPastTheText, kLButton);
        VstKeyCode key = kSelectAll;
        // Both runs have started an edit, so the selection made by Ctrl+A is the only difference
        // between them.
        if (selectAll) frame->keyDown(key);
        // redrawAll paints the frame's back buffer, which is then read directly.
        frame->redrawAll();
        const PixelBuffer& pixels = frame->backBuffer();
        int count = 0;
        for (int32_t y = 0; y < 14; ++y)
            for (int32_t x = 0; x < 150; ++x) count += pixels.at(x, y) == kBlackCColor.toPixel();
        frame->forget();
        return count;
    };
    // The selected field must show over 100 fewer background pixels than the plain one, so a small
    // difference from the caret or glyphs cannot decide the result.
    EXPECT_LT(backPixels(true), backPixels(false) - 100);
}

}  // namespace
