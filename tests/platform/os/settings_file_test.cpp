// The settings text form: round trips of every type and awkward text, and refusal of
// anything damaged or foreign.
#include "platform/os/settings_file.h"

#include <gtest/gtest.h>

using namespace vintrel::os;

namespace {

// Holds one backslash in memory; backslash is the escape character of the text form, so this key
// also exercises quoting.
constexpr const char* kKey = "Software\\Morvask";

// Covers each type, the lowest int, an empty blob made from a null pointer, and one name under two
// keys; -2147483647 - 1 spells the lowest 32-bit int because 2147483648 alone does not fit an int.
TEST(SettingsFileTest, EveryTypeRoundTrips) {
    SettingsDocument document;
    const uint8_t bytes[] = {0x00, 0x7F, 0xA5};
    document.set(kKey, "KQVQuickDir", SettingValue::ofText("/home/me/Samples"));
    document.set(kKey, "KQVExEditor", SettingValue::ofInt(-2147483647 - 1));
    document.set(kKey, "KQVSysGlo", SettingValue::ofBlob(bytes, 3));
    document.set(kKey, "Empty", SettingValue::ofBlob(nullptr, 0));
    document.set("Other\\Key", "KQVExEditor", SettingValue::ofInt(7));
    auto parsed = parseSettings(formatSettings(document));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, document);
}

// Two digits per byte with leading zeros kept: 0x00, 0x7F, 0xA5 give 007FA5, on a line of type
// word hex, quoted name, digits.
TEST(SettingsFileTest, BlobIsStoredAsUpperCaseHex) {
    SettingsDocument document;
    const uint8_t bytes[] = {0x00, 0x7F, 0xA5};
    document.set(kKey, "Blob", SettingValue::ofBlob(bytes, 3));
    EXPECT_NE(formatSettings(document).find("hex \"Blob\" 007FA5\n"), std::string::npos);
}

TEST(SettingsFileTest, AwkwardTextsRoundTrip) {
    // Each text serves as both name and value, so names take the same quoting as values; the list
    // holds an embedded NUL kept by the length-10 constructor, bytes that are not valid UTF-8, and
    // a literal backslash, x, 4, 1 that must come back as four characters.
    const std::string texts[] = {
        "",
        "line one\nline two\r\n",
        "quote \" and backslash \\ and \\x41",
        "tab\tbell\a del\x7f",
        std::string("nul\0inside", 10),
        "caf\xc3\xa9 UTF-8 and \xff raw",
        "\"",
        "trailing backslash\\",
    };
    for (const std::string& text : texts) {
        SettingsDocument document;
        document.set(kKey, text, SettingValue::ofText(text));
        auto parsed = parseSettings(formatSettings(document));
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, document) << text;
    }
}

TEST(SettingsFileTest, DamagedOrForeignContentIsRefused) {
    // Each entry breaks one rule: no format line, a foreign layout, an unknown format number, a
    // value before the format line or before any key, a bad or short escape, text after the value,
    // an int with letters, one past the 32-bit maximum or empty, odd or bad hex digits, a
    // capitalised or missing type word, two carriage returns, a doubled space, an unquoted key,
    // binary bytes.
    const char* contents[] = {
        "",
        "[Software\\Morvask]\nKQVExEditor=1\n",
        "format 2\n",
        "str \"a\" \"b\"\nformat 1\n",
        "format 1\nstr \"a\" \"b\"\n",
        "format 1\nkey \"k\"\nstr \"a\" \"unterminated\n",
        "format 1\nkey \"k\"\nstr \"a\" \"bad escape \\q\"\n",
        "format 1\nkey \"k\"\nstr \"a\" \"short \\x4\"\n",
        "format 1\nkey \"k\"\nstr \"a\" \"b\" trailing\n",
        "format 1\nkey \"k\"\nint \"a\" 12x\n",
        "format 1\nkey \"k\"\nint \"a\" 2147483648\n",
        "format 1\nkey \"k\"\nint \"a\" \n",
        "format 1\nkey \"k\"\nhex \"a\" ABC\n",
        "format 1\nkey \"k\"\nhex \"a\" 0G\n",
        "format 1\nkey \"k\"\nFlt \"a\" 1.5\n",
        "format 1\nkey \"k\"\n\"a\" 1.5\n",
        "format 1\nkey \"k\"\nflt \"a\" 1.5\r\r\n",
        "format 1\nkey \"k\"\nstr  \"a\" \"b\"\n",
        "format 1\nkey k\n",
        "\x89PNG\r\n\x1a\n",
    };
    for (const char* content : contents) {
        EXPECT_FALSE(parseSettings(content).has_value()) << content;
    }
}

TEST(SettingsFileTest, ValueOfAnUnknownTypeIsSkippedButKeptForTheNextWrite) {
    // Lines of types this parser does not read, flt and vec3, give no value to find, yet are
    // written back word for word under the key they came from, and reading the written text again
    // gives the same document.
    const std::string newer =
        "format 1\nkey \"k\"\nint \"a\" 5\nflt \"b\" 1.5\nvec3 \"c\" 1 2 3\n"
        "key \"other\"\nflt \"d\" 2.5\n";
    auto parsed = parseSettings(newer);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed->find("k", "a"), SettingValue::ofInt(5));
    EXPECT_EQ(parsed->find("k", "b"), nullptr);
    EXPECT_EQ(parsed->find("other", "d"), nullptr);

    parsed->set("k", "e", SettingValue::ofText("new"));
    const std::string written = formatSettings(*parsed);
    for (const char* kept : {"flt \"b\" 1.5\n", "vec3 \"c\" 1 2 3\n", "flt \"d\" 2.5\n"}) {
        EXPECT_NE(written.find(kept), std::string::npos) << kept;
    }
    EXPECT_EQ(parseSettings(written), parsed);
    // "d" stays under its own key.
    EXPECT_LT(written.find("key \"other\""), written.find("flt \"d\""));
}

TEST(SettingsFileTest, ValueSetOverAnUnknownTypeReplacesIt) {
    // Setting a known value on a name held by an unknown line drops that line while other unknown
    // lines stay; setting c then drops the key's last unknown line.
    auto parsed = parseSettings("format 1\nkey \"k\"\nflt \"b\" 1.5\nflt \"c\" 2\n");
    ASSERT_TRUE(parsed.has_value());
    parsed->set("k", "b", SettingValue::ofInt(7));
    const std::string written = formatSettings(*parsed);
    EXPECT_EQ(written.find("flt \"b\""), std::string::npos);
    EXPECT_NE(written.find("flt \"c\" 2"), std::string::npos);
    EXPECT_EQ(*parseSettings(written)->find("k", "b"), SettingValue::ofInt(7));
    parsed->set("k", "c", SettingValue::ofInt(8));  // the last kept line goes
    EXPECT_EQ(parseSettings(formatSettings(*parsed)), parsed);
}

TEST(SettingsFileTest, CommentsBlankLinesAndCrLfAreAccepted) {
    auto parsed = parseSettings("# made by hand\r\n\r\nformat 1\r\nkey \"k\"\r\nint \"a\" 5\r\n");
    ASSERT_TRUE(parsed.has_value());
    const SettingValue* value = parsed->find("k", "a");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, SettingValue::ofInt(5));
}

// The later line replaces the earlier one even though its type differs.
TEST(SettingsFileTest, LaterLineOfTheSameNameWins) {
    auto parsed = parseSettings("format 1\nkey \"k\"\nint \"a\" 5\nstr \"a\" \"x\"\n");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed->find("k", "a"), SettingValue::ofText("x"));
}

// decodeHex takes empty input as zero bytes and either letter case, and refuses an odd digit
// count, a non-hex character and a leading space; encodeHex writes upper case, so 0x0A, 0xFF give
// 0AFF.
TEST(SettingsFileTest, HexDecodingIsStrict) {
    struct Case {
        const char* digits;
        bool valid;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"", true, {}},
        {"007FA5", true, {0x00, 0x7F, 0xA5}},
        {"0aff", true, {0x0A, 0xFF}},
        {"ABC", false, {}},
        {"0x", false, {}},
        {" 0", false, {}},
    };
    for (const Case& c : cases) {
        auto bytes = decodeHex(c.digits);
        EXPECT_EQ(bytes.has_value(), c.valid) << c.digits;
        if (bytes) {
            EXPECT_EQ(*bytes, c.bytes) << c.digits;
        }
    }
    const uint8_t sample[] = {0x0A, 0xFF};
    EXPECT_EQ(encodeHex(sample, 2), "0AFF");
}

}  // namespace
