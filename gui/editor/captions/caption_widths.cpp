// The caption font's widths, measured once for the process.
#include "gui/editor/captions/caption_widths.h"

#include <string>

#include "gui/editor/captions/font_bound_cache.h"
#include "gui/editor/captions/page_captions.h"
#include "platform/gui/text_painter.h"

namespace vintrel::gui {

int32_t captionTextWidth(std::string_view text, int32_t size) {
    static FontBoundCache<int32_t> widths;
    std::string key = std::to_string(size) + ':';
    key += text;
    return widths.get(key, [&] {
        FontRequest font = kCaptionFont;
        font.size = size;
        return TextPainter::width(text, font);
    });
}

}  // namespace vintrel::gui
