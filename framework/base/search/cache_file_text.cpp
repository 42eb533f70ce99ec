// Cache file lines and their replacing write.
#include "framework/base/search/cache_file_text.h"

#include "platform/os/file_system.h"
#include "platform/os/trace.h"

namespace Tool::Search {
namespace {

// Cache files are shared content, readable by the user's other programs.
constexpr unsigned kCacheFileMode = 0644;

}  // namespace

void appendCacheFileLine(std::string& text, const Item_i& item) {
    text += item.toCacheLine();
    text += kCacheLineEnd;
}

// Library folders come from shared installs, copies and downloads: a cache
// that is a link is followed only to a regular file inside its own library
// folder. Anything else is refused, the link and what it names left alone.
bool replaceCacheFile(const Tool::Disk::Path_c& cachePath, const std::string& text) {
    if (cachePath.isEmpty()) return false;
    const std::string path = cachePath.getText();
    const std::string target =
        vintrel::os::replaceableWithin(path, cachePath.getParent().getText());
    if (target.empty()) {
        vintrel::os::trace("cache %s leads out of its library folder or to no regular file",
                           path.c_str());
        return false;
    }
    return vintrel::os::replaceFile(target, text, kCacheFileMode);
}

}  // namespace Tool::Search
