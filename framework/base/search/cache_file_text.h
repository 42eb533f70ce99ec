// The text of a librarian cache file and its one way to disk. Every writer of
// a cache (the content scan and the store at unload) goes through here, so
// both write the same bytes: each item's cache line ended by CR LF, as the
// readers of older caches expect, and a whole new file renamed over the old one.
#pragma once

#include <string>

#include "framework/base/files/path.h"
#include "framework/base/search/search_item.h"

namespace Tool::Search {

inline constexpr const char* kCacheLineEnd = "\r\n";

// Appends the item's cache line and the line end.
void appendCacheFileLine(std::string& text, const Item_i& item);

// Replaces the cache file whole with `text`: written beside it and renamed
// over it, so a failed write leaves the old cache as it was. A cache that is
// a link stays one when it leads to a regular file (or nothing yet) inside
// its library folder, the cache path's folder: that file is replaced. A link
// leading anywhere else, or a cache path that names a folder, pipe or device,
// is refused and traced, and left as it is. True when written.
bool replaceCacheFile(const Tool::Disk::Path_c& cachePath, const std::string& text);

}  // namespace Tool::Search
