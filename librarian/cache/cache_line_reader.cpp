// Cache lines read in blocks from a regular file, bounded per line and per file.
#include "librarian/cache/cache_line_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/os/regular_file.h"
#include "platform/os/regular_file_reader.h"

namespace Tool::Search {
namespace {

// Lines are read in blocks of at most kBlockBytes. A smaller file gets a block
// of its own size (never below kSmallestBlockBytes, should it grow after its
// open): a scan reads every kind's cache, mostly small ones, and a block of
// the largest size for each would cost more than reading it.
constexpr size_t kBlockBytes = 64 * 1024;
constexpr size_t kSmallestBlockBytes = 256;

// Gathers the bytes of one line across blocks; a line that outgrows the bound
// is dropped at once and only remembered as too long until its end.
class LineSplitter {
public:
    LineSplitter(const std::function<bool(const TextString&)>& parse, CacheLineCounts& counts)
        : parse_(parse), counts_(counts) {}

    // False once the item cap is reached.
    bool feed(const char* bytes, size_t count) {
        while (count > 0) {
            const char* end = static_cast<const char*>(std::memchr(bytes, '\n', count));
            const size_t part = end ? static_cast<size_t>(end - bytes) : count;
            take(bytes, part);
            if (!end) return true;
            if (!finishLine()) {
                counts_.cut = count > part + 1;
                return false;
            }
            bytes += part + 1;
            count -= part + 1;
        }
        return true;
    }

    // The last line, when the file does not end with a line end.
    void finish() {
        if (!line_.empty() || tooLong_) finishLine();
    }

private:
    void take(const char* bytes, size_t count) {
        if (tooLong_) return;
        // A CR may still be cut off the end, so one byte more is allowed here.
        if (line_.size() + count > kMaxCacheLineBytes + 1) {
            tooLong_ = true;
            line_.clear();
            return;
        }
        line_.append(bytes, count);
    }

    bool finishLine() {
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        if (tooLong_ || line_.size() > kMaxCacheLineBytes || !parse_(line_)) {
            ++counts_.skipped;
        } else {
            ++counts_.accepted;
        }
        tooLong_ = false;
        line_.clear();
        return counts_.accepted < kMaxCacheItems;
    }

    const std::function<bool(const TextString&)>& parse_;
    CacheLineCounts& counts_;
    TextString line_;
    bool tooLong_ = false;
};

}  // namespace

bool readCacheLines(const char* path, const std::function<bool(const TextString&)>& parse,
                    CacheLineCounts& counts) {
    counts = {};
    vintrel::os::RegularFileReader file;
    if (file.open(path) != vintrel::os::kFileRead) return false;
    LineSplitter lines(parse, counts);
    // Only the bytes a read filled are looked at: the block is not cleared.
    const auto blockBytes =
        static_cast<size_t>(std::clamp<uint64_t>(file.size(), kSmallestBlockBytes, kBlockBytes));
    const auto block = std::make_unique_for_overwrite<char[]>(blockBytes);
    uint64_t offset = 0;
    for (;;) {
        const long long got = file.readAt(offset, block.get(), blockBytes);
        if (got <= 0) break;
        offset += static_cast<uint64_t>(got);
        if (!lines.feed(block.get(), static_cast<size_t>(got))) {
            counts.cut = counts.cut || offset < file.size();
            return true;
        }
    }
    lines.finish();
    return true;
}

}  // namespace Tool::Search
