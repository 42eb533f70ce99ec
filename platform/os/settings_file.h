// The text form of the settings store: typed values (text, 32-bit integer, byte blob)
// grouped under keys, one value per line, so that a person can read and mend the file.
//
//   # comment
//   format 1
//   key "Software\\Morvask"
//   str "KQVQuickDir" "/home/me/Samples"
//   int "KQVExEditor" 1
//   hex "KQVSysGlo" 007FA5
//
// Names and texts are quoted with C-like escapes (\\ \" \n \r \t \xHH), so any byte,
// newline included, survives a round trip. Blobs are two upper-case hex digits per byte.
// The parser takes outside bytes: it refuses anything it does not fully understand, except
// a line whose type word it does not know. A later build may add value types: such a line
// is not read but kept as it stands, so writing the file again never loses it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel::os {

enum class SettingType { Text, Int, Blob };

struct SettingValue {
    SettingType type = SettingType::Text;
    std::string text;            // Text
    int32_t number = 0;          // Int
    std::vector<uint8_t> bytes;  // Blob

    static SettingValue ofText(std::string_view value);
    static SettingValue ofInt(int32_t value);
    static SettingValue ofBlob(const uint8_t* data, size_t length);
    bool operator==(const SettingValue&) const = default;
};

using SettingsKey = std::map<std::string, SettingValue, std::less<>>;

// Every key of one settings file with its values.
struct SettingsDocument {
    std::map<std::string, SettingsKey, std::less<>> keys;
    // Per key, the lines of value types this build does not know, as they stood.
    std::map<std::string, std::vector<std::string>, std::less<>> unknownLines;

    const SettingValue* find(std::string_view key, std::string_view name) const;
    // Sets the value; a kept line of another type under the same name goes.
    void set(std::string_view key, std::string_view name, SettingValue value);
    bool operator==(const SettingsDocument&) const = default;
};

// The largest settings file read; a larger one counts as damaged.
inline constexpr size_t kMaxSettingsFileSize = 64u * 1024u * 1024u;

// Parses a whole file; nullopt when it is damaged or not a settings file at all.
std::optional<SettingsDocument> parseSettings(std::string_view content);

// The file text for a document; parseSettings gives the same document back.
std::string formatSettings(const SettingsDocument& document);

// Upper-case hex, two digits per byte, high nibble first.
std::string encodeHex(const uint8_t* data, size_t length);

// Strict decoding: an even count of hex digits (either case); nullopt otherwise.
std::optional<std::vector<uint8_t>> decodeHex(std::string_view digits);

}  // namespace vintrel::os
