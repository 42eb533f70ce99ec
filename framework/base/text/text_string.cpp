// Text operations of TextString and StringList, and the buffer helpers.
#include "framework/base/text/text_string.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// A negative start counts as 0 and a start past the end as the length, so the loops then run zero
// times.
size_t clampStart(int start, size_t length) {
    if (start <= 0) return 0;
    return std::min(static_cast<size_t>(start), length);
}

TextString lowered(const TextString& text) {
    TextString copy(text);
    copy.toLower();
    return copy;
}

}  // namespace

TextString& TextString::toLower() {
    for (char& c : *this) c = toLowerAscii(c);
    return *this;
}

TextString& TextString::replaceChar(char from, char to, int start) {
    for (size_t i = clampStart(start, size()); i < size(); ++i) {
        if ((*this)[i] == from) (*this)[i] = to;
    }
    return *this;
}

TextString& TextString::replaceAll(const TextString& find, const TextString& with, int start) {
    if (find.empty()) return *this;  // nothing to look for: ends at once
    size_t pos = clampStart(start, size());
    // The loop also stops once fewer characters than find remain. Replacing "a" with "aa" in "aa"
    // skips each inserted text and ends with "aaaa".
    while (pos < size() && size() - pos >= find.size()) {
        pos = std::string::find(find, pos);
        if (pos == npos) break;
        std::string::replace(pos, find.size(), with);
        pos += with.size();
    }
    return *this;
}

TextString& TextString::replaceAll(const char* find, const char* with, int start) {
    return replaceAll(TextString(find), TextString(with), start);
}

TextString& TextString::trim() {
    const size_t first = find_first_not_of(' ');
    // A text of spaces only, or an empty one, becomes empty.
    if (first == npos) {
        clear();
        return *this;
    }
    const size_t last = find_last_not_of(' ');
    *this = TextString(substr(first, last - first + 1));
    return *this;
}

TextString TextString::left(unsigned n) const {
    return TextString(substr(0, std::min<size_t>(n, size())));
}

TextString TextString::right(unsigned n) const {
    const size_t count = std::min<size_t>(n, size());
    // When n is past the length, count is the whole size, so substr starts at 0.
    return TextString(substr(size() - count));
}

int TextString::compareTo(const TextString& other, bool caseSensitive) const {
    // Folded byte by byte: sorting compares often, and copies would allocate each time.
    const auto byteAt = [caseSensitive](const TextString& text, size_t i) {
        return static_cast<unsigned char>(caseSensitive ? text[i] : toLowerAscii(text[i]));
    };
    // "abc" against "ABD" without case compares c with d and gives -1; "ab" against "abc" runs out
    // of common bytes and gives -1 by length.
    const size_t common = std::min(size(), other.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char a = byteAt(*this, i);
        const unsigned char b = byteAt(other, i);
        if (a != b) return a < b ? -1 : 1;
    }
    if (size() == other.size()) return 0;
    return size() < other.size() ? -1 : 1;
}

bool TextString::contains(const TextString& part, bool caseSensitive) const {
    if (part.empty()) return true;
    if (part.size() > size()) return false;
    // Lower-case copies of both sides are searched, because find itself compares bytes exactly.
    if (!caseSensitive) return lowered(*this).find(lowered(part)) != npos;
    return find(part) != npos;
}

void TextString::split(StringList& list, char delimiter) const {
    list.clear();
    size_t pos = 0;
    while (pos < size()) {
        // Runs of delimiters are skipped, so ",,a,,b," split on ',' gives "a" and "b".
        const size_t begin = find_first_not_of(delimiter, pos);
        if (begin == npos) break;
        size_t end = find(delimiter, begin);
        if (end == npos) end = size();
        list.emplace_back(substr(begin, end - begin));
        pos = end;
    }
}

TextString& TextString::appendNumber(int n) {
    // The longest int text, "-2147483648", has 11 characters. to_chars writes no terminator, so
    // only the range up to result.ptr is appended.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof(digits), n);
    append(digits, result.ptr);
    return *this;
}

void StringList::splitWords(StringList& list, const TextString& text) {
    text.split(list, ' ');
}

TextString concatNumber(const TextString& text, int n) {
    TextString result(text);
    result.appendNumber(n);
    return result;
}

TextString concatFloat(const TextString& text, float value) {
    // The largest float has 39 integer digits; with sign, point and six
    // decimals its text stays below 48 characters.
    char digits[64];
    // Converting a float to double is exact, so the six decimals come from the float's own value.
    const auto result = std::to_chars(digits, digits + sizeof(digits), static_cast<double>(value),
                                      std::chars_format::fixed, 6);
    TextString joined(text);
    joined.append(digits, result.ptr);
    return joined;
}

char* copyBounded(char* buffer, const char* source, int size) {
    if (!buffer || size < 1) return buffer;
    if (!source) source = "";
    // strncpy zero-fills after a short source but leaves no terminator after a long one, hence the
    // explicit zero. Size 1 copies nothing and writes only that zero.
    std::strncpy(buffer, source, static_cast<size_t>(size - 1));
    buffer[size - 1] = '\0';
    return buffer;
}
