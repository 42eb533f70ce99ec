// Test support: where a text field draws the place before each character of
// its text, found from the line the kit fits into the field (while editing,
// the caret's bar in it and a long text's end kept; else its start), so that
// a test clicks where a musician sees a character. Texts of one-byte
// characters only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/c_text_edit.h"
#include "platform/gui/text_painter.h"

namespace gui_test {

struct CharacterPlace {
    size_t offset;  // into the field's text: the caret a click here puts
    int32_t x;      // in the field's parent's coordinates
};

inline std::vector<CharacterPlace> fieldPlaces(const vintrel::gui::CTextEdit& field) {
    using namespace vintrel::gui;
    const std::string text = field.getText();
    const bool editing = field.isEditing();
    const size_t caret = field.caret();
    const std::string shown = editing ? text.substr(0, caret) + "|" + text.substr(caret) : text;
    const CRect area = field.textArea();
    const FittedLine line =
        TextPainter::fitted(shown, {field.getFont(), 0, field.getTxtFace()}, area.width(),
                            editing ? kTruncateStart : kTruncateEnd);
    const FontRequest drawn{field.getFont(), line.look.pixelSize, line.look.bold ? kBoldFace : 0};
    const std::string ellipsis = "\xE2\x80\xA6";
    std::string kept = line.text;
    size_t first = 0;
    int32_t x = area.left;
    if (field.getHoriAlign() == kCenterText) x += (area.width() - line.width) / 2;
    if (field.getHoriAlign() == kRightText) x = area.right - line.width;
    std::vector<CharacterPlace> places;
    // A "…" before the kept characters stands for the text's start, one
    // after them for its end.
    const bool before = kept.rfind(ellipsis, 0) == 0;
    const bool after = !before && kept.size() >= ellipsis.size() &&
                       kept.compare(kept.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
    if (before) {
        places.push_back({0, x});
        kept = kept.substr(ellipsis.size());
        first = shown.size() - kept.size();
        x += TextPainter::width(ellipsis, drawn);
    } else if (after) {
        kept.resize(kept.size() - ellipsis.size());
    }
    for (size_t i = 0; i <= kept.size(); ++i) {
        const size_t at = first + i;
        places.push_back({editing && at > caret ? at - 1 : at,
                          x + TextPainter::width(kept.substr(0, i), drawn)});
    }
    if (after) places.push_back({text.size(), x + TextPainter::width(kept + ellipsis, drawn)});
    return places;
}

}  // namespace gui_test
