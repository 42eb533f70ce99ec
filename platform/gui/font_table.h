// The kit's font ids as sizes and faces. The sizes fit the field heights by
// which the editor picks fonts: 8 to 10 pixels take kNormalFontVerySmall
// (9 px), 11 to 13 kNormalFontSmall, 14 and 15 kNormalFont, larger
// kNormalFontBig; id 5 sits between at 10 px.
#pragma once

#include <cstdint>

namespace vintrel::gui {

struct FontRequest {
    int32_t fontId = 0;
    int32_t size = 0;   // pixels; 0 = the table's size for the id
    int32_t style = 0;  // CTxtFace bits
};

struct FontLook {
    int32_t pixelSize = 0;
    bool bold = false;
    bool operator==(const FontLook&) const = default;
};

// The size and face for a request; unknown ids take kNormalFont's row.
FontLook fontLookFor(const FontRequest& request);

}  // namespace vintrel::gui
