// The names of the touch areas, which the parameter table leaves unnamed,
// after the command each sends: a touch area's face shows its name where it
// fits, else a symbol with the name as a caption beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/base/control_face.h"

namespace vintrel::gui {

// The name of a touch area sending `command` with `second` as its second
// argument; empty for a command without one.
std::string touchAreaName(int32_t command, int32_t second);
// The name and its shorter forms.
std::vector<std::string> touchAreaNames(int32_t command, int32_t second);

// The symbol its face shows where its name does not fit there.
FaceSymbol touchAreaSymbol(int32_t command, int32_t second);

}  // namespace vintrel::gui
