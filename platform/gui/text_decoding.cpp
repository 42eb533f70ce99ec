// A strict UTF-8 reader (no overlong forms, no surrogates, nothing past
// U+10FFFF); one bad sequence sends the whole text to Latin-1.
#include "platform/gui/text_decoding.h"

#include <cstdint>

namespace vintrel::gui {

namespace {

// Decodes one sequence at `i`; false when it is not valid UTF-8.
bool decodeOne(std::string_view s, size_t& i, char32_t& out) {
    const uint8_t lead = uint8_t(s[i]);
    int32_t extra = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        out = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, out = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, out = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, out = lead & 0x07, minimum = 0x10000;
    } else {
        // Continuation bytes and 0xF8 or above cannot start a sequence.
        return false;
    }
    // At least extra bytes must follow the lead byte, or the sequence is cut off.
    if (s.size() - i <= size_t(extra)) return false;
    for (int32_t k = 1; k <= extra; ++k) {
        const uint8_t next = uint8_t(s[i + size_t(k)]);
        if ((next & 0xC0) != 0x80) return false;
        out = (out << 6) | (next & 0x3F);
    }
    // Overlong forms fail here: C0 80 decodes to 0, which is below the 0x80 minimum.
    if (out < minimum || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF)) return false;
    i += size_t(extra) + 1;
    return true;
}

}  // namespace

std::u32string decodeText(std::string_view bytes) {
    std::u32string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t code = 0;
        if (!decodeOne(bytes, i, code)) {
            // One bad sequence discards what was decoded, and every byte becomes the code point of
            // its value.
            text.clear();
            for (char c : bytes) text.push_back(char32_t(uint8_t(c)));
            return text;
        }
        text.push_back(code);
    }
    return text;
}

std::string encodeText(const std::u32string& text) {
    std::string bytes;
    for (char32_t code : text) {
        // Example: U+00E9 takes one continuation byte, giving lead 0xC0 | 0x03 = 0xC3, then 0x80 |
        // 0x29 = 0xA9.
        const int32_t extra = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        constexpr uint8_t kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
        bytes += char(kLead[extra] | (code >> (6 * extra)));
        for (int32_t k = extra - 1; k >= 0; --k) bytes += char(0x80 | ((code >> (6 * k)) & 0x3F));
    }
    return bytes;
}

}  // namespace vintrel::gui
