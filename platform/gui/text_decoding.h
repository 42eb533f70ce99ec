// Texts arrive as any bytes: valid UTF-8 is read as such, anything else is
// taken byte by byte as Latin-1, so every byte shows as some character.
#pragma once

#include <string>
#include <string_view>

namespace vintrel::gui {

std::u32string decodeText(std::string_view bytes);

// Code points as UTF-8, as the drawing calls take texts again.
std::string encodeText(const std::u32string& text);

}  // namespace vintrel::gui
