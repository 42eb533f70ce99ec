// EditorRefreshQueue: the bindings waiting for the editor's next idle, on the
// window thread. It holds 64 distinct bindings; more turn into one full
// refresh, so no request is lost and nothing is allocated.
#pragma once

#include <array>
#include <cstdint>

namespace vintrel::gui {

struct EditorRefreshQueue {
    static constexpr int32_t kCapacity = 64;

    // Appends the binding unless it is queued already; a full queue sets the
    // full-refresh flag instead.
    void add(int32_t binding);
    void clear();

    std::array<int32_t, kCapacity> bindings{};
    int32_t count = 0;
    bool fullRefresh = false;
    // Up while idle works through the queue; the teardown waits for it.
    bool refreshing = false;
};

}  // namespace vintrel::gui
