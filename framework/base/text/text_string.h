// TextString and StringList: the growable narrow text of the framework with the
// few text operations its users need, plus two helpers that bridge to the
// fixed-buffer world (a bounded copy and a number appended to a text).
// Case folding and number texts are plain ASCII / decimal: they never depend on
// the process locale, so a host that changes it cannot change our results.
#pragma once

#include <string>
#include <vector>

class StringList;

class TextString : public std::string {
public:
    using std::string::string;
    TextString() = default;
    TextString(const std::string& text) : std::string(text) {}
    TextString(std::string&& text) : std::string(std::move(text)) {}
    // A null text is an empty text rather than a crash.
    TextString(const char* text) : std::string(text ? text : "") {}

    // Every ASCII upper-case letter becomes lower case; other bytes stay.
    TextString& toLower();
    // Every `from` at index `start` or later becomes `to`.
    TextString& replaceChar(char from, char to, int start = 0);
    // Every occurrence of `find` at or after `start` becomes `with`; the inserted
    // text is never searched again, so a replacement containing `find` ends.
    TextString& replaceAll(const TextString& find, const TextString& with, int start = 0);
    TextString& replaceAll(const char* find, const char* with, int start = 0);
    // Leading and trailing blanks (the space character only) removed.
    TextString& trim();
    // The first / last n characters, or the whole text when n reaches its length.
    TextString left(unsigned n) const;
    TextString right(unsigned n) const;
    // Negative, zero or positive as this text sorts before, equal to or after
    // `other`; bytes compare unsigned, a common prefix puts the shorter first.
    int compareTo(const TextString& other, bool caseSensitive) const;
    // True when `part` occurs in the text; an empty part always does.
    bool contains(const TextString& part, bool caseSensitive) const;
    // The pieces between delimiters, without empty pieces, in order.
    void split(StringList& list, char delimiter) const;
    // The decimal text of n appended.
    TextString& appendNumber(int n);
};

class StringList : public std::vector<TextString> {
public:
    using std::vector<TextString>::vector;
    // list becomes the blank-separated words of text ("wav aif aiff").
    static void splitWords(StringList& list, const TextString& text);
};

// ASCII lower-case form of one byte, independent of the locale. Inline:
// searches fold every byte of every item they compare, and a call per byte
// would cost more than the test.
constexpr char toLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Text followed by the decimal text of n; the text itself is unchanged.
TextString concatNumber(const TextString& text, int n);
// Text followed by the value as "%f" prints it in the C locale: a decimal
// point and six decimals whatever the process locale, every digit of the
// largest float included ("inf", "nan" for values without digits).
TextString concatFloat(const TextString& text, float value);

// Copies at most size - 1 characters of source, fills the rest of those with
// zero bytes and always ends the buffer with a zero byte. A null source counts
// as empty; a size below 1 leaves the buffer untouched.
char* copyBounded(char* buffer, const char* source, int size);
