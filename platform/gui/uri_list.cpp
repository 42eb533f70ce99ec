// Reading and writing text/uri-list.
#include "platform/gui/uri_list.h"

#include <algorithm>

namespace vintrel::gui {

namespace {

// The prefix every accepted URI begins with and every written one starts with; matching ignores
// the case of its letters only.
constexpr std::string_view kFileScheme = "file://";

// The value of one hex digit of either case, or -1 for any other character, which decodePercent
// takes as a bad escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool schemeIsFile(std::string_view uri) {
    if (uri.size() < kFileScheme.size()) return false;
    for (size_t i = 0; i < kFileScheme.size(); ++i) {
        const char c = uri[i];
        const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        if (lower != kFileScheme[i]) return false;
    }
    return true;
}

// The decoded path, or false for a bad escape or a NUL.
bool decodePercent(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // A '%' needs two hex digits after it: "a%20b" gives "a b", while "%2" at the end or
            // "%G1" fails the whole item.
            const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) return false;
            c = char(high * 16 + low);
            i += 2;
        }
        // A NUL, whether written or escaped as "%00", would cut the path short as a C string, so
        // the item is refused.
        if (c == '\0') return false;
        out.push_back(c);
    }
    return true;
}

bool localPath(std::string_view uri, std::string_view localHost, std::string& path) {
    if (!schemeIsFile(uri)) return false;
    const std::string_view rest = uri.substr(kFileScheme.size());
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return false;
    const std::string_view host = rest.substr(0, slash);
    if (!(host.empty() || host == "localhost" || (!localHost.empty() && host == localHost))) {
        return false;
    }
    // The slash that ends the host is kept as the path's first character.
    return decodePercent(rest.substr(slash), path) && !path.empty() && path.front() == '/';
}

std::string_view trimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

}  // namespace

bool parseUriList(std::string_view data, std::string_view localHost,
                  std::vector<std::string>& paths) {
    if (data.size() > kMaxUriListBytes) return false;
    std::vector<std::string> found;
    size_t items = 0;
    size_t start = 0;
    // "<=" lets the text after the last '\n' be read as a final line, which is empty when the data
    // ends in one; empty data gives one empty line and an empty result.
    while (start <= data.size()) {
        // With no further '\n', find gives npos and min makes the line run to the end, so start
        // becomes size() + 1 and the loop ends.
        const size_t end = std::min(data.find('\n', start), data.size());
        const std::string_view line = trimmedLine(data.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        // Only comment and blank lines are free: every other line counts toward the limit, even
        // one that is then left out.
        if (++items > kMaxUriListItems) return false;
        std::string path;
        if (localPath(line, localHost, path)) found.push_back(std::move(path));
    }
    // `paths` is assigned only once the whole list has passed both limits.
    paths = std::move(found);
    return true;
}

std::string fileUriLine(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri(kFileScheme);
    for (const char c : path) {
        // Bytes are taken unsigned so that those from 0x80 up index kHex by their real nibbles:
        // 0xC3 becomes "%C3", a space "%20".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~' || byte == '/';
        if (plain) {
            uri.push_back(c);
        } else {
            uri.push_back('%');
            uri.push_back(kHex[byte >> 4]);
            uri.push_back(kHex[byte & 15]);
        }
    }
    uri += "\r\n";
    return uri;
}

}  // namespace vintrel::gui
