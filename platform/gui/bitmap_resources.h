// Where bitmaps by id come from: the skin above this layer installs a lookup
// of its embedded PNG files; without one every id is absent.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vintrel::gui {

struct ResourceBytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

using BitmapResourceLookup = ResourceBytes (*)(int32_t id);

void setBitmapResourceLookup(BitmapResourceLookup lookup);
ResourceBytes findBitmapResource(int32_t id);

}  // namespace vintrel::gui
