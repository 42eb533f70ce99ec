// Parser and writer of the settings text form.
#include "platform/os/settings_file.h"

#include <charconv>

namespace vintrel::os {
namespace {

// The first line that is neither empty nor a comment must equal this exactly.
constexpr std::string_view kFormatLine = "format 1";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Either case is accepted; -1 marks a non-hex character, which every caller treats as malformed.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Other control bytes and DEL become \xHH, for example 0x1B gives high nibble 1
                // and low nibble B, so "\x1B"; bytes of 0x80 and above are written raw.
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    out += kHexDigits[c >> 4];
                    out += kHexDigits[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Reads one quoted text from the front of `line`, consuming it; false when malformed.
bool takeQuoted(std::string_view& line, std::string& out) {
    // Reused strings start empty; on failure `out` may hold a partial text.
    out.clear();
    if (line.empty() || line[0] != '"') return false;
    size_t i = 1;
    // An escaped quote is consumed by the switch below, so only an unescaped quote ends the loop.
    while (i < line.size() && line[i] != '"') {
        char c = line[i++];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (i >= line.size()) return false;
        char kind = line[i++];
        switch (kind) {
            case '\\':
                out += '\\';
                break;
            case '"':
                out += '"';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // Exactly two digits must follow: "\x4" followed by the line end fails here.
                if (i + 2 > line.size()) return false;
                int high = hexValue(line[i]);
                int low = hexValue(line[i + 1]);
                if (high < 0 || low < 0) return false;
                out += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    // No closing quote before the line ended; otherwise the closing quote is consumed along with
    // the text.
    if (i >= line.size()) return false;
    line.remove_prefix(i + 1);
    return true;
}

bool takeSpace(std::string_view& line) {
    // Exactly one space separates fields; a second space makes the next field fail to parse.
    if (line.empty() || line[0] != ' ') return false;
    line.remove_prefix(1);
    return true;
}

bool parseInt(std::string_view text, int32_t& out) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed and fit 32 bits: "12a" stops at 'a', "2147483648" gives
    // result_out_of_range, and a leading '+' or space is refused.
    return error == std::errc() && end == text.data() + text.size();
}

// Parses one value line after its type word; false when malformed.
bool parseValueLine(std::string_view type, std::string_view rest, std::string& name,
                    SettingValue& value) {
    // The layout is: type word, space, quoted name, space, value.
    if (!takeSpace(rest) || !takeQuoted(rest, name) || !takeSpace(rest)) return false;
    if (type == "str") {
        value.type = SettingType::Text;
        return takeQuoted(rest, value.text) && rest.empty();
    }
    if (type == "int") {
        value.type = SettingType::Int;
        // The value runs to the line end, so a trailing space makes the number fail.
        return parseInt(rest, value.number);
    }
    if (type == "hex") {
        // An empty value decodes to an empty blob; the type is set only once decoding succeeded.
        auto bytes = decodeHex(rest);
        if (!bytes) return false;
        value.type = SettingType::Blob;
        value.bytes = std::move(*bytes);
        return true;
    }
    return false;
}

// A word that could name a value type of some build: a lower-case letter, then
// lower-case letters and digits.
bool isTypeWord(std::string_view word) {
    if (word.empty() || word[0] < 'a' || word[0] > 'z') return false;
    for (char c : word) {
        if ((c < 'a' || c > 'z') && (c < '0' || c > '9')) return false;
    }
    return true;
}

// A line of another build is kept as it stands; one holding a raw control character (a
// line end, a zero) is no line any build writes, since texts are written escaped.
bool isPlainLine(std::string_view line) {
    for (unsigned char c : line) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool isKnownType(std::string_view word) {
    return word == "str" || word == "int" || word == "hex";
}

// The quoted name after the type word of a value line, when it has one.
bool nameOfLine(std::string_view line, std::string& name) {
    // The first field after the type word must start with a quoted text; a kept line without one
    // has no name and is never removed by set.
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return false;
    std::string_view rest = line.substr(space + 1);
    return takeQuoted(rest, name);
}

std::string_view nextLine(std::string_view& content) {
    size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    // One trailing carriage return is dropped so files with CR LF line ends parse the same; a last
    // line without a newline is taken whole.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

SettingValue SettingValue::ofText(std::string_view value) {
    SettingValue result;
    result.type = SettingType::Text;
    result.text = value;
    return result;
}

SettingValue SettingValue::ofInt(int32_t value) {
    SettingValue result;
    result.type = SettingType::Int;
    result.number = value;
    return result;
}

SettingValue SettingValue::ofBlob(const uint8_t* data, size_t length) {
    SettingValue result;
    result.type = SettingType::Blob;
    // With length 0 `data` is never read, so it may be null.
    if (length > 0) result.bytes.assign(data, data + length);
    return result;
}

const SettingValue* SettingsDocument::find(std::string_view key, std::string_view name) const {
    // The std::less<> comparator lets a string_view be looked up without building a string.
    auto keyAt = keys.find(key);
    if (keyAt == keys.end()) return nullptr;
    auto valueAt = keyAt->second.find(name);
    return valueAt == keyAt->second.end() ? nullptr : &valueAt->second;
}

void SettingsDocument::set(std::string_view key, std::string_view name, SettingValue value) {
    auto keyAt = keys.find(key);
    if (keyAt == keys.end()) keyAt = keys.emplace(std::string(key), SettingsKey()).first;
    keyAt->second.insert_or_assign(std::string(name), std::move(value));
    auto unknownAt = unknownLines.find(key);
    if (unknownAt == unknownLines.end()) return;
    // A kept line of another type with the same name would make the file hold two values for one
    // name.
    std::erase_if(unknownAt->second, [name](const std::string& line) {
        std::string lineName;
        return nameOfLine(line, lineName) && lineName == name;
    });
    // An emptied entry is removed so the document compares equal to one parsed from its own
    // formatted text.
    if (unknownAt->second.empty()) unknownLines.erase(unknownAt);
}

std::optional<SettingsDocument> parseSettings(std::string_view content) {
    // The size is checked before any parsing work.
    if (content.size() > kMaxSettingsFileSize) return std::nullopt;
    SettingsDocument document;
    bool formatSeen = false;
    bool keySeen = false;
    std::string currentKey;
    std::string name;
    while (!content.empty()) {
        std::string_view line = nextLine(content);
        // Blank lines and comments are skipped anywhere, before the format line too.
        if (line.empty() || line[0] == '#') continue;
        if (!formatSeen) {
            if (line != kFormatLine) return std::nullopt;
            formatSeen = true;
            continue;
        }
        // The type word runs to the first space, or is the whole line; rest keeps that space, so
        // `int "a" 5` gives "int" and ` "a" 5`.
        size_t space = line.find(' ');
        std::string_view type = line.substr(0, space);
        std::string_view rest = line.substr(type.size());
        if (type == "key") {
            if (!takeSpace(rest) || !takeQuoted(rest, currentKey) || !rest.empty())
                return std::nullopt;
            // try_emplace records a key even without values, so an empty key survives a round
            // trip, and a repeated key line adds to the same key.
            document.keys.try_emplace(currentKey);
            keySeen = true;
            continue;
        }
        if (!isKnownType(type)) {
            // Another build's value type: not read, but kept under its key.
            if (!isTypeWord(type) || !isPlainLine(line)) return std::nullopt;
            // A line of an unknown type that comes before any key line is dropped.
            if (keySeen) document.unknownLines[currentKey].emplace_back(line);
            continue;
        }
        SettingValue value;
        // A value before any key line is malformed; a later duplicate name replaces the earlier
        // value through set.
        if (!keySeen || !parseValueLine(type, rest, name, value)) return std::nullopt;
        document.set(currentKey, name, std::move(value));
    }
    // Content made only of blank and comment lines is not a settings file.
    if (!formatSeen) return std::nullopt;
    return document;
}

std::string formatSettings(const SettingsDocument& document) {
    std::string out = "# Morvask settings: one typed value per line (str, int, hex)\n";
    out += kFormatLine;
    out += '\n';
    for (const auto& [key, values] : document.keys) {
        out += "key ";
        appendQuoted(out, key);
        out += '\n';
        for (const auto& [name, value] : values) {
            static constexpr const char* kTypeWords[] = {"str ", "int ", "hex "};
            // Indexed by the enum's order: Text, Int, Blob.
            out += kTypeWords[static_cast<int>(value.type)];
            appendQuoted(out, name);
            out += ' ';
            if (value.type == SettingType::Text) appendQuoted(out, value.text);
            if (value.type == SettingType::Int) out += std::to_string(value.number);
            if (value.type == SettingType::Blob)
                out += encodeHex(value.bytes.data(), value.bytes.size());
            out += '\n';
        }
        if (auto unknownAt = document.unknownLines.find(key);
            unknownAt != document.unknownLines.end()) {
            // Kept lines follow the key's known values, which come out sorted by name.
            for (const std::string& line : unknownAt->second) out += line + '\n';
        }
    }
    return out;
}

std::string encodeHex(const uint8_t* data, size_t length) {
    std::string out;
    // Two digits per byte: {0x00, 0x7F} gives "007F".
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        out += kHexDigits[data[i] >> 4];
        out += kHexDigits[data[i] & 15];
    }
    return out;
}

std::optional<std::vector<uint8_t>> decodeHex(std::string_view digits) {
    // An odd count cannot form whole bytes; an empty text decodes to an empty vector.
    if (digits.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes(digits.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        int high = hexValue(digits[2 * i]);
        int low = hexValue(digits[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return bytes;
}

}  // namespace vintrel::os
