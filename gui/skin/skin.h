// The skin embedded in the plug-in: the PNG files the generator drew at build
// time, by id. installSkin makes them the bitmaps the GUI kit creates by id.
#pragma once

#include <cstdint>

#include "platform/gui/bitmap_resources.h"

namespace vintrel::skin {

// The embedded PNG bytes of an id; empty for an absent id.
gui::ResourceBytes skinResource(int32_t id);

void installSkin();

}  // namespace vintrel::skin
