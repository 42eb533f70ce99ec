// VstKeyCode: a key as the host hands it to the editor - the character, a
// virtual key code and the modifier bits (the VST 2 layer's record).
#pragma once

#include "platform/vst2/vst_key_code.h"

namespace vintrel::gui {

using VstKeyCode = vst2::VstKeyCode;

}  // namespace vintrel::gui
