// The drum machine editor's colours: the text of every control, the pad map,
// the composed names, the lists' scroll bars, and the librarian pages' shown
// and edited fields.
#pragma once

#include "platform/gui/c_color.h"

namespace vintrel::gui::colours {

constexpr CColor kControl{241, 234, 220, 255};
constexpr CColor kPadMap{236, 230, 40, 255};
constexpr CColor kName{219, 209, 6, 255};
constexpr CColor kScrollBar{203, 195, 4, 255};
constexpr CColor kInfo{195, 180, 3, 255};
constexpr CColor kField{245, 230, 40, 255};

}  // namespace vintrel::gui::colours
