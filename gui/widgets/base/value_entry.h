// ValueEntry: one parameter a control carries - its tag and the value as the
// user edits it, as last handed to the listener, as the parameter holds it,
// as last drawn, and its default. All values are normalised 0..1.
#pragma once

#include <cstdint>

namespace vintrel::gui {

struct ValueEntry {
    int32_t tag = -1;
    float edited = 0;
    float reported = 0;
    float current = 0;
    float drawn = 0;
    float defaultValue = 0.5f;
};

}  // namespace vintrel::gui
