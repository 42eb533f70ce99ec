// The text/uri-list a drag between programs carries: reading the local file
// paths out of one (drops onto the editor) and writing one for a file (drags
// out of it). Only file:// URIs of this machine name files here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel::gui {

constexpr size_t kMaxUriListBytes = size_t(1) << 20;
constexpr size_t kMaxUriListItems = 4096;

// The paths of the list's file:// URIs whose host is empty, "localhost" or
// `localHost`, percent escapes decoded, in order. Comment lines (#) and blank
// lines are skipped; an item with another scheme or host, a bad escape, a
// NUL or a relative path is left out. `paths` becomes what was found. A list over kMaxUriListBytes
// or kMaxUriListItems is refused whole: false, and `paths` is left as it was.
bool parseUriList(std::string_view data, std::string_view localHost,
                  std::vector<std::string>& paths);

// The file:// URI of an absolute path, with every byte outside the unreserved
// set and "/" percent-escaped, ended by CR LF as a list line.
std::string fileUriLine(std::string_view path);

}  // namespace vintrel::gui
