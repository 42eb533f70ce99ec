// The names of the touch areas, which the parameter table leaves unnamed: a
// touch area draws nothing of its own, so its caption tells the musician
// what a press there does, after the command it sends.
#pragma once

#include <cstdint>
#include <string>

namespace vintrel::gui {

// The name of a touch area sending `command` with `second` as its second
// argument; empty for a command without one.
std::string touchAreaName(int32_t command, int32_t second);

}  // namespace vintrel::gui
