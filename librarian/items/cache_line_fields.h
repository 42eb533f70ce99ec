// The layout of one item kind's cache line as a table: each row names a field
// of the item and how it is written and read. The four item kinds share one
// writer, one reader and one comparison that walk their kind's table.
#pragma once

#include <cstdint>
#include <span>

#include "framework/base/text/text_string.h"
#include "librarian/items/cache_field_values.h"

namespace Tool::Search {

enum class CacheFieldKind {
    Path,  // written as it stands, read without trimming
    Name,  // an empty name gives an empty field
    Text,  // an empty text is written as one blank
    Int32,
    Float32,
};

template <typename Item>
struct CacheLineField {
    CacheFieldKind kind;
    TextString Item::*text = nullptr;
    int32_t Item::*int32 = nullptr;
    float Item::*float32 = nullptr;
};

template <typename Item>
constexpr CacheLineField<Item> pathField(TextString Item::*field) {
    return {CacheFieldKind::Path, field};
}
template <typename Item>
constexpr CacheLineField<Item> nameField(TextString Item::*field) {
    return {CacheFieldKind::Name, field};
}
template <typename Item>
constexpr CacheLineField<Item> textField(TextString Item::*field) {
    return {CacheFieldKind::Text, field};
}
template <typename Item>
constexpr CacheLineField<Item> int32Field(int32_t Item::*field) {
    return {CacheFieldKind::Int32, nullptr, field};
}
template <typename Item>
constexpr CacheLineField<Item> float32Field(float Item::*field) {
    return {CacheFieldKind::Float32, nullptr, nullptr, field};
}

// Every field in table order, each followed by "|".
template <typename Item>
TextString writeCacheLine(const Item& item, std::span<const CacheLineField<Item>> fields) {
    TextString line;
    for (const CacheLineField<Item>& f : fields) {
        switch (f.kind) {
            case CacheFieldKind::Path:
                line += blankLineBreaks(item.*f.text);
                break;
            case CacheFieldKind::Name:
                line += guardedFieldText(item.*f.text);
                break;
            case CacheFieldKind::Text:
                line += (item.*f.text).empty() ? TextString(" ") : guardedFieldText(item.*f.text);
                break;
            case CacheFieldKind::Int32:
                line.appendNumber(item.*f.int32);
                break;
            case CacheFieldKind::Float32:
                line = concatFloat(line, item.*f.float32);
                break;
        }
        line += '|';
    }
    return line;
}

// Clears the item, then reads the fields in table order from the runs of the
// line between "|"; false, the item left cleared, when there are fewer runs
// than fields. Runs beyond the table are ignored.
template <typename Item>
bool readCacheLine(Item& item, std::span<const CacheLineField<Item>> fields,
                   const TextString& line) {
    item.clear();
    StringList runs;
    line.split(runs, '|');
    if (runs.size() < fields.size()) return false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const CacheLineField<Item>& f = fields[i];
        switch (f.kind) {
            case CacheFieldKind::Path:
                item.*f.text = blankLineBreaks(runs[i]);
                break;
            case CacheFieldKind::Name:
            case CacheFieldKind::Text:
                item.*f.text = blankLineBreaks(runs[i]).trim();
                break;
            case CacheFieldKind::Int32:
                item.*f.int32 = readInt32Field(runs[i]);
                break;
            case CacheFieldKind::Float32:
                item.*f.float32 = readFloat32Field(runs[i]);
                break;
        }
    }
    return true;
}

// Every field of the table equal (floats compared as values).
template <typename Item>
bool sameCacheFields(const Item& a, const Item& b, std::span<const CacheLineField<Item>> fields) {
    for (const CacheLineField<Item>& f : fields) {
        const bool same = f.text    ? a.*f.text == b.*f.text
                          : f.int32 ? a.*f.int32 == b.*f.int32
                                    : a.*f.float32 == b.*f.float32;
        if (!same) return false;
    }
    return true;
}

}  // namespace Tool::Search
