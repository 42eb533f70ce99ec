// The editor's borrowed skin images.
#include "gui/editor/skin_bitmaps.h"

#include <algorithm>

#include "gui/widgets/base/shared_bitmap_table.h"
#include "platform/gui/c_bitmap.h"
#include "platform/os/trace.h"

namespace vintrel::gui {

bool SkinBitmaps::expected(int32_t id) {
    // True only for ids in 2..131 that kAbsent does not list.
    return id >= kFirst && id <= kLast &&
           std::find(kAbsent.begin(), kAbsent.end(), id) == kAbsent.end();
}

void SkinBitmaps::fetch() {
    SharedBitmapTable& table = SharedBitmapTable::instance();
    for (int32_t id = kFirst; id <= kLast; ++id) {
        // Ids that are not expected are stored as null, and so is an empty bitmap from the table.
        // get never traces the first kind.
        CBitmap* bitmap = expected(id) ? table.getBitmap(id) : nullptr;
        // The table makes an empty bitmap for an id the skin lacks.
        bitmaps_[id] = bitmap && bitmap->getWidth() > 0 ? bitmap : nullptr;
    }
}

CBitmap* SkinBitmaps::get(int32_t id) {
    // Ids 0 and 1 pass this check and return their null entries, as fetch starts at 2.
    if (id < 0 || id > kLast) return nullptr;
    // traced_ makes each missing id trace once per object, however often it is asked for.
    if (!bitmaps_[id] && expected(id) && !traced_[id]) {
        traced_[id] = true;
        vintrel::os::trace("editor: skin image %d is missing", int(id));
    }
    return bitmaps_[id];
}

int32_t SkinBitmaps::present() const {
    // Equals kCount when the skin has every expected image.
    return int32_t(std::count_if(bitmaps_.begin(), bitmaps_.end(),
                                 [](const CBitmap* b) { return b != nullptr; }));
}

}  // namespace vintrel::gui
