// The editor's lock-free post box. The ring is a bounded queue of cells with
// sequence numbers: a producer claims a position by compare-and-swap and
// publishes the cell by storing its sequence, so the window thread never sees
// a half-written cell and no producer ever waits for another.
#include "gui/widgets/editor/editor_post_box.h"

namespace vintrel::gui {

EditorPostBox::EditorPostBox() {
    for (uint32_t i = 0; i < kCapacity; ++i) cells_[i].sequence.store(i);
    for (auto& note : notes_) note.store(-1);
}

void EditorPostBox::postBinding(int32_t binding) {
    uint32_t position = pushed_.load(std::memory_order_relaxed);
    for (;;) {
        Cell& cell = cells_[position % kCapacity];
        const uint32_t sequence = cell.sequence.load(std::memory_order_acquire);
        const int32_t lead = int32_t(sequence - position);
        if (lead == 0) {
            if (pushed_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                cell.binding = binding;
                cell.sequence.store(position + 1, std::memory_order_release);
                return;
            }
        } else if (lead < 0) {
            full_.store(true);
            return;
        } else {
            position = pushed_.load(std::memory_order_relaxed);
        }
    }
}

bool EditorPostBox::takeBinding(int32_t& binding) {
    Cell& cell = cells_[taken_ % kCapacity];
    const uint32_t sequence = cell.sequence.load(std::memory_order_acquire);
    if (sequence != taken_ + 1) return false;
    binding = cell.binding;
    cell.sequence.store(taken_ + kCapacity, std::memory_order_release);
    ++taken_;
    return true;
}

void EditorPostBox::postNote(int32_t display, int32_t key, int32_t velocity) {
    if (display < 0 || display >= kNoteDisplays) return;
    notes_[display].store((key & 0x7f) << 8 | (velocity & 0x7f));
}

int32_t EditorPostBox::takeNote(int32_t display) {
    if (display < 0 || display >= kNoteDisplays) return -1;
    return notes_[display].exchange(-1);
}

void EditorPostBox::clear() {
    int32_t binding;
    while (takeBinding(binding)) {
    }
    takeFullRefresh();
    takeColor();
    takeBackFrameSwaps();
    takeNoteReset();
    for (int32_t d = 0; d < kNoteDisplays; ++d) takeNote(d);
}

}  // namespace vintrel::gui
