// Tests of TextString, StringList and the buffer helpers, mostly as tables.
#include "framework/base/text/text_string.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {

struct ReplaceAllCase {
    const char* text;
    const char* find;
    const char* with;
    int start;
    const char* expected;
};

// Each case runs through both the C-string and the TextString overloads, which must agree. In
// "a:b:c" with start 2, the colon at index 1 is kept and only the one at 3 is removed.
TEST(TextStringTest, ReplaceAllTable) {
    const ReplaceAllCase cases[] = {
        {"aa", "a", "aa", 0, "aaaa"},   // replacement holding find: no endless growth
        {"a:b:c", ":", "", 2, "a:bc"},  // start skips the first colon
        {"a:b:c", ":", "", 0, "abc"},     {"abc", "b", "xyz", 0, "axyzc"},
        {"abc", "x", "y", 0, "abc"},   // no match
        {"abc", "b", "y", 3, "abc"},   // start at the end changes nothing
        {"abc", "b", "y", 99, "abc"},  // start past the end changes nothing
        {"abc", "b", "y", -4, "ayc"},  // negative start counts from 0
        {"ab", "abc", "y", 0, "ab"},   // find longer than the text
        {"abc", "", "y", 0, "abc"},    // empty find ends at once
        {"\\a\\b", "\\", "/", 0, "/a/b"},
    };
    // In the "aa" case the search resumes after each inserted "aa". Each of the two original a's
    // is replaced once, giving four.
    for (const auto& c : cases) {
        TextString text(c.text);
        text.replaceAll(c.find, c.with, c.start);
        EXPECT_EQ(text, c.expected) << c.text << " find " << c.find << " start " << c.start;
        TextString viaStrings(c.text);
        viaStrings.replaceAll(TextString(c.find), TextString(c.with), c.start);
        EXPECT_EQ(viaStrings, c.expected);
    }
}

// replaceChar returns the changed text. Start 2 keeps the dot at index 1 and replaces the one at
// 3. A start of -1 acts like 0, and a start at or past the end changes nothing.
TEST(TextStringTest, ReplaceCharFromStart) {
    const struct {
        const char* text;
        int start;
        const char* expected;
    } cases[] = {
        {"a.b.c", 0, "a_b_c"},  {"a.b.c", 2, "a.b_c"}, {"a.b.c", 5, "a.b.c"},
        {"a.b.c", 50, "a.b.c"}, {"", 0, ""},           {"a.b", -1, "a_b"},
    };
    for (const auto& c : cases) {
        TextString text(c.text);
        EXPECT_EQ(text.replaceChar('.', '_', c.start), c.expected) << c.text << " " << c.start;
    }
}

// Only spaces are trimmed; a leading tab and a trailing newline stay.
TEST(TextStringTest, TrimTable) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"   ", ""}, {"", ""}, {"\tx", "\tx"}, {"  x y  ", "x y"}, {"x\n", "x\n"}, {"x", "x"},
    };
    for (const auto& c : cases) {
        TextString text(c.text);
        EXPECT_EQ(text.trim(), c.expected) << "[" << c.text << "]";
    }
}

TEST(TextStringTest, LeftAndRightClampToLength) {
    const TextString text("kick");
    EXPECT_EQ(text.left(2), "ki");
    EXPECT_EQ(text.right(2), "ck");
    EXPECT_EQ(text.left(4), "kick");
    EXPECT_EQ(text.right(99), "kick");
    EXPECT_EQ(text.left(0), "");
    EXPECT_EQ(text.right(0), "");
}

// Only the sign is checked. "_a" below "A" when case is ignored shows folding to lower case: 'a'
// is 0x61, above '_' at 0x5F. "\xe9" above "z" shows bytes compare unsigned.
TEST(TextStringTest, CompareToTable) {
    const struct {
        const char* a;
        const char* b;
        bool caseSensitive;
        int sign;
    } cases[] = {
        {"abc", "ABD", false, -1}, {"ab", "abc", true, -1},  {"abc", "ab", true, 1},
        {"abc", "abc", true, 0},   {"ABC", "abc", false, 0}, {"ABC", "abc", true, -1},
        {"_a", "A", false, -1},    {"", "", true, 0},        {"\xe9", "z", true, 1},
    };
    for (const auto& c : cases) {
        const TextString a(c.a);
        const int result = a.compareTo(c.b, c.caseSensitive);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(a, c.a);  // neither text changes
    }
}

// An empty part counts as found, even in an empty text.
TEST(TextStringTest, ContainsTable) {
    const struct {
        const char* text;
        const char* part;
        bool caseSensitive;
        bool expected;
    } cases[] = {
        {"kick drum", "", true, true},      {"", "", false, true},
        {"kick drum", "Kick", true, false}, {"kick drum", "Kick", false, true},
        {"ab", "abc", false, false},        {"kick drum", "drum", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextString(c.text).contains(c.part, c.caseSensitive), c.expected)
            << c.text << " / " << c.part;
    }
}

TEST(TextStringTest, SplitTable) {
    const struct {
        const char* text;
        char delimiter;
        StringList expected;
    } cases[] = {
        {",,a,,b,", ',', {"a", "b"}},
        {"", ',', {}},
        {",,,", ',', {}},
        {"a", ',', {"a"}},
        {"a b", ',', {"a b"}},
        {"x,y,z", ',', {"x", "y", "z"}},
    };
    // The list starts with "stale" so each case proves split clears it first. Empty pieces
    // between, before or after delimiters are dropped.
    for (const auto& c : cases) {
        StringList list{"stale"};
        TextString(c.text).split(list, c.delimiter);
        EXPECT_EQ(list, c.expected) << c.text;
    }
}

// Runs of spaces and the trailing space give no empty words. The duplicate "wav" is kept, and
// "stale" is gone.
TEST(TextStringTest, SplitWordsMakesExtensionLists) {
    StringList list{"stale"};
    StringList::splitWords(list, "wav aif  aiff wav d4t ");
    EXPECT_EQ(list, (StringList{"wav", "aif", "aiff", "wav", "d4t"}));
}

TEST(TextStringTest, NumbersAppendInDecimal) {
    const struct {
        const char* text;
        int n;
        const char* expected;
    } cases[] = {
        {"Set", -5, "Set-5"},
        {"Set", 0, "Set0"},
        {"", 2147483647, "2147483647"},
        {"", -2147483647 - 1, "-2147483648"},
        {"p", 42, "p42"},
    };
    // concatNumber returns a new text, while appendNumber changes the text it is called on and
    // returns it.
    for (const auto& c : cases) {
        const TextString text(c.text);
        EXPECT_EQ(concatNumber(text, c.n), c.expected);
        EXPECT_EQ(text, c.text);  // concatNumber leaves its argument alone
        TextString appended(c.text);
        EXPECT_EQ(appended.appendNumber(c.n), c.expected);
    }
}

TEST(TextStringTest, NumbersIgnoreTheProcessLocale) {
    // Whatever locale the host may set, our number texts stay plain decimal.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(concatNumber("n", 1234567), "n1234567");
    std::setlocale(LC_ALL, saved.c_str());
}

// With size 4, three characters and a terminator are written. Size 1 leaves an empty string and
// the call returns the buffer; a null source also gives an empty string.
TEST(TextStringTest, CopyBoundedAlwaysTerminates) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    copyBounded(buffer, "0123456789", 4);
    EXPECT_STREQ(buffer, "012");
    EXPECT_EQ(buffer[4], 'x');  // nothing written past size

    std::memset(buffer, 'x', sizeof(buffer));
    copyBounded(buffer, "ab", 6);
    EXPECT_STREQ(buffer, "ab");
    for (int i = 2; i < 6; ++i) EXPECT_EQ(buffer[i], '\0');  // zero-filled up to size - 1

    copyBounded(buffer, nullptr, 4);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(copyBounded(buffer, "abc", 1), buffer);
    EXPECT_STREQ(buffer, "");
}

// Only ASCII letters are lowered; the byte 0xC9 stays as it is.
TEST(TextStringTest, ToLowerFoldsAsciiOnly) {
    TextString text("KICK_Drum.WAV\xc9");
    EXPECT_EQ(text.toLower(), "kick_drum.wav\xc9");
}

}  // namespace
