// Cache file lines and their replacing write.
#include "framework/base/search/cache_file_text.h"

#include "platform/os/file_system.h"

namespace Tool::Search {
namespace {

// Cache files are shared content, readable by the user's other programs.
constexpr unsigned kCacheFileMode = 0644;

}  // namespace

void appendCacheFileLine(std::string& text, const Item_i& item) {
    text += item.toCacheLine();
    text += kCacheLineEnd;
}

bool replaceCacheFile(const Tool::Disk::Path_c& cachePath, const std::string& text) {
    if (cachePath.isEmpty()) return false;
    const std::string target = vintrel::os::linkTarget(cachePath.getText());
    return vintrel::os::replaceFile(target, text, kCacheFileMode);
}

}  // namespace Tool::Search
