// The drag container's iteration.
#include "platform/gui/c_drag_container.h"

namespace vintrel::gui {

int32_t CDragContainer::getType(int32_t index) const {
    // An index outside 0..count-1 gives kUnknown instead of reading past the vector.
    return index >= 0 && index < getCount() ? items_[size_t(index)].type : kUnknown;
}

const void* CDragContainer::first(int32_t& size, int32_t& type) {
    // Resetting the cursor lets first restart the iteration at any time.
    cursor_ = 0;
    return next(size, type);
}

const void* CDragContainer::next(int32_t& size, int32_t& type) {
    if (cursor_ >= items_.size()) {
        // Past the last item: null, size 0 and kUnknown. Every later next call returns the same.
        size = 0;
        type = kUnknown;
        return nullptr;
    }
    const Item& item = items_[cursor_++];
    // The size counts the string's bytes, without its terminating zero.
    size = int32_t(item.data.size());
    type = item.type;
    return item.data.c_str();
}

}  // namespace vintrel::gui
