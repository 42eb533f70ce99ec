// The editor's window-thread refresh queue.
#include "gui/widgets/editor/editor_refresh_queue.h"

#include <algorithm>

namespace vintrel::gui {

void EditorRefreshQueue::add(int32_t binding) {
    // A full queue drops the binding and raises one full refresh instead, so the request still
    // takes effect.
    if (count >= kCapacity) {
        fullRefresh = true;
        return;
    }
    const auto end = bindings.begin() + count;
    // A binding already queued is skipped, so each entry stays distinct.
    if (std::find(bindings.begin(), end, binding) == end) bindings[count++] = binding;
}

void EditorRefreshQueue::clear() {
    count = 0;
    fullRefresh = false;
    refreshing = false;
}

}  // namespace vintrel::gui
