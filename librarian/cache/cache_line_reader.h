// readCacheLines: the lines of a cache file, handed one by one to a parser.
// The file comes from disk and may be damaged or not a file at all: only a
// regular file is opened (a pipe, folder or device reads as missing, without
// waiting), a line longer than kMaxCacheLineBytes is skipped without ever being
// held whole, and reading stops after kMaxCacheItems accepted lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "framework/base/text/text_string.h"

namespace Tool::Search {

inline constexpr size_t kMaxCacheLineBytes = 64 * 1024;
inline constexpr uint32_t kMaxCacheItems = 1000000;

struct CacheLineCounts {
    uint32_t accepted = 0;
    uint32_t skipped = 0;  // too long, or refused by the parser
    bool cut = false;      // lines were left unread at the item cap
};

// Lines end at LF, a CR before it dropped; a last line without its end counts
// too. `parse` answers whether it took the line. False only when the file
// could not be opened; a read error ends the lines read so far.
bool readCacheLines(const char* path, const std::function<bool(const TextString&)>& parse,
                    CacheLineCounts& counts);

}  // namespace Tool::Search
