// One row per font id: pixel size and whether the face is bold.
#include "platform/gui/font_table.h"

#include "platform/gui/kit_constants.h"

namespace vintrel::gui {

namespace {

constexpr FontLook kFontRows[kNumStandardFonts] = {
    {12, true},   // kSystemFont
    {18, false},  // kNormalFontVeryBig
    {16, false},  // kNormalFontBig
    {12, false},  // kNormalFont
    {11, false},  // kNormalFontSmall
    {10, false},  // kNormalFontSmaller
    {9, false},   // kNormalFontVerySmall
    {12, false},  // kSymbolFont
};

// Sizes asked for explicitly stay within what a glyph cache should hold.
constexpr int32_t kLargestSize = 128;

}  // namespace

FontLook fontLookFor(const FontRequest& request) {
    const bool known = request.fontId >= 0 && request.fontId < kNumStandardFonts;
    FontLook look = kFontRows[known ? request.fontId : kNormalFont];
    if (request.size > 0)
        look.pixelSize = request.size > kLargestSize ? kLargestSize : request.size;
    if (request.style & kBoldFace) look.bold = true;
    return look;
}

}  // namespace vintrel::gui
