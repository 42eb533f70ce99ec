// The button, modifier and key tables.
#include "platform/gui/x11/x11_input_bits.h"

#include <X11/keysym.h>

#include <iterator>

#include "platform/gui/kit_constants.h"

namespace vintrel::gui::x11 {

namespace {

// An X state mask and the kit bit it stands for.
struct BitPair {
    unsigned int x;
    int32_t kit;
};

// Mouse buttons 1 to 3 and Shift, Control and Mod1 as the kit's button and modifier bits.
constexpr BitPair kStateBits[] = {
    {Button1Mask, kLButton}, {Button2Mask, kMButton}, {Button3Mask, kRButton},
    {ShiftMask, kShift},     {ControlMask, kControl}, {Mod1Mask, kAlt},
};

// The same X modifiers as the VST 2 key record's modifier bits; held buttons have no place there.
constexpr BitPair kModifierBits[] = {
    {ShiftMask, vst2::MODIFIER_SHIFT},
    {ControlMask, vst2::MODIFIER_CONTROL},
    {Mod1Mask, vst2::MODIFIER_ALTERNATE},
};

struct KeyRow {
    KeySym symbol;
    uint8_t virt;
};

// Searched in order, the first match winning; left and right Shift, Control and Alt share one
// virtual key, and XK_ISO_Left_Tab, what Shift+Tab gives, still counts as Tab.
constexpr KeyRow kKeyTable[] = {
    {XK_BackSpace, vst2::VKEY_BACK},
    {XK_Tab, vst2::VKEY_TAB},
    {XK_ISO_Left_Tab, vst2::VKEY_TAB},
    {XK_Clear, vst2::VKEY_CLEAR},
    {XK_Return, vst2::VKEY_RETURN},
    {XK_Pause, vst2::VKEY_PAUSE},
    {XK_Escape, vst2::VKEY_ESCAPE},
    {XK_space, vst2::VKEY_SPACE},
    {XK_End, vst2::VKEY_END},
    {XK_Home, vst2::VKEY_HOME},
    {XK_Left, vst2::VKEY_LEFT},
    {XK_Up, vst2::VKEY_UP},
    {XK_Right, vst2::VKEY_RIGHT},
    {XK_Down, vst2::VKEY_DOWN},
    {XK_Page_Up, vst2::VKEY_PAGEUP},
    {XK_Page_Down, vst2::VKEY_PAGEDOWN},
    {XK_Select, vst2::VKEY_SELECT},
    {XK_Print, vst2::VKEY_PRINT},
    {XK_KP_Enter, vst2::VKEY_ENTER},
    {XK_Insert, vst2::VKEY_INSERT},
    {XK_Delete, vst2::VKEY_DELETE},
    {XK_Help, vst2::VKEY_HELP},
    {XK_KP_0, vst2::VKEY_NUMPAD0},
    {XK_KP_1, vst2::VKEY_NUMPAD1},
    {XK_KP_2, vst2::VKEY_NUMPAD2},
    {XK_KP_3, vst2::VKEY_NUMPAD3},
    {XK_KP_4, vst2::VKEY_NUMPAD4},
    {XK_KP_5, vst2::VKEY_NUMPAD5},
    {XK_KP_6, vst2::VKEY_NUMPAD6},
    {XK_KP_7, vst2::VKEY_NUMPAD7},
    {XK_KP_8, vst2::VKEY_NUMPAD8},
    {XK_KP_9, vst2::VKEY_NUMPAD9},
    {XK_KP_Multiply, vst2::VKEY_MULTIPLY},
    {XK_KP_Add, vst2::VKEY_ADD},
    {XK_KP_Separator, vst2::VKEY_SEPARATOR},
    {XK_KP_Subtract, vst2::VKEY_SUBTRACT},
    {XK_KP_Decimal, vst2::VKEY_DECIMAL},
    {XK_KP_Divide, vst2::VKEY_DIVIDE},
    {XK_F1, vst2::VKEY_F1},
    {XK_F2, vst2::VKEY_F2},
    {XK_F3, vst2::VKEY_F3},
    {XK_F4, vst2::VKEY_F4},
    {XK_F5, vst2::VKEY_F5},
    {XK_F6, vst2::VKEY_F6},
    {XK_F7, vst2::VKEY_F7},
    {XK_F8, vst2::VKEY_F8},
    {XK_F9, vst2::VKEY_F9},
    {XK_F10, vst2::VKEY_F10},
    {XK_F11, vst2::VKEY_F11},
    {XK_F12, vst2::VKEY_F12},
    {XK_Num_Lock, vst2::VKEY_NUMLOCK},
    {XK_Scroll_Lock, vst2::VKEY_SCROLL},
    {XK_Shift_L, vst2::VKEY_SHIFT},
    {XK_Shift_R, vst2::VKEY_SHIFT},
    {XK_Control_L, vst2::VKEY_CONTROL},
    {XK_Control_R, vst2::VKEY_CONTROL},
    {XK_Alt_L, vst2::VKEY_ALT},
    {XK_Alt_R, vst2::VKEY_ALT},
    {XK_KP_Equal, vst2::VKEY_EQUALS},
};

}  // namespace

// Each row's bit is added on its own: Shift with button 1 held gives kShift | kLButton.
int32_t buttonsFromState(unsigned int state) {
    int32_t bits = 0;
    for (const BitPair& b : kStateBits) {
        if (state & b.x) bits |= b.kit;
    }
    return bits;
}

int32_t buttonBit(unsigned int button) {
    switch (button) {
        case Button1:
            return kLButton;
        case Button2:
            return kMButton;
        case Button3:
            return kRButton;
        default:
            return 0;
    }
}

float wheelDistance(unsigned int button) {
    // Buttons 4 and 5 are the wheel's steps up and down; any other button is no wheel step.
    return button == Button4 ? 1.0f : button == Button5 ? -1.0f : 0.0f;
}

bool keyFromSymbol(KeySym symbol, int32_t character, unsigned int state, VstKeyCode& key) {
    // Cleared first, so every field not set below is zero on each return, false included.
    key = {};
    for (const BitPair& b : kModifierBits) {
        if (state & b.x) key.modifier |= uint8_t(b.kit);
    }
    for (const KeyRow& row : kKeyTable) {
        if (row.symbol == symbol) {
            key.virt = row.virt;
            // The space bar carries its character as well.
            if (row.virt == vst2::VKEY_SPACE) key.character = ' ';
            return true;
        }
    }
    // Keysyms 0x20 to 0xFF are the Latin-1 characters themselves: XK_a, 0x61, becomes 'a' with no
    // virtual key.
    if (symbol >= 0x20 && symbol <= 0xFF) {
        key.character = int32_t(symbol);
        return true;
    }
    // The looked-up character is used only when printable: control characters below 0x20 and DEL
    // are refused.
    if (character >= 0x20 && character != 0x7F) {
        key.character = character;
        return true;
    }
    return false;
}

}  // namespace vintrel::gui::x11
