// VstKeyCode: a key as the host hands it to the editor - the character, a
// virtual key code and the modifier bits.
#pragma once

#include <cstdint>

namespace vintrel::gui {

struct VstKeyCode {
    int32_t character = 0;
    uint8_t virt = 0;
    uint8_t modifier = 0;
};

}  // namespace vintrel::gui
