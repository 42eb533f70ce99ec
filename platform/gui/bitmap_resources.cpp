// The installed lookup, read by any thread that creates a bitmap.
#include "platform/gui/bitmap_resources.h"

#include <atomic>

namespace vintrel::gui {

namespace {

std::atomic<BitmapResourceLookup> installedLookup{nullptr};

}  // namespace

void setBitmapResourceLookup(BitmapResourceLookup lookup) {
    installedLookup.store(lookup);
}

ResourceBytes findBitmapResource(int32_t id) {
    const BitmapResourceLookup lookup = installedLookup.load();
    return lookup ? lookup(id) : ResourceBytes{};
}

}  // namespace vintrel::gui
