// EditorPostBox: what reaches the editor off its window thread - host
// automation, the engine's timer and the audio thread - waits here until the
// editor's idle takes it. Bindings go into a bounded ring that several
// threads push into without locks or allocation; an overflow, a full refresh,
// a colour, a back-frame swap and the note displays only set atomic words.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace vintrel::gui {

class EditorPostBox {
public:
    static constexpr uint32_t kCapacity = 256;
    static constexpr int32_t kNoteDisplays = 3;

    EditorPostBox();

    // Any thread. A binding that finds the ring full turns into a full refresh.
    void postBinding(int32_t binding);
    void postFullRefresh() { full_.store(true); }
    void postColor() { color_.store(true); }
    void postBackFrameSwap() { backFrameSwaps_.fetch_add(1); }
    // The note (key, velocity) for display d, or the reset of every display.
    void postNote(int32_t display, int32_t key, int32_t velocity);
    void postNoteReset() { noteReset_.store(true); }

    // Window thread only: takes the oldest binding; false when none.
    bool takeBinding(int32_t& binding);
    bool takeFullRefresh() { return full_.exchange(false); }
    bool takeColor() { return color_.exchange(false); }
    int32_t takeBackFrameSwaps() { return backFrameSwaps_.exchange(0); }
    // The note posted for display d as key << 8 | velocity, or -1 when none.
    int32_t takeNote(int32_t display);
    bool takeNoteReset() { return noteReset_.exchange(false); }
    // Forgets everything posted.
    void clear();

private:
    struct Cell {
        std::atomic<uint32_t> sequence;
        int32_t binding;
    };
    std::array<Cell, kCapacity> cells_;
    std::atomic<uint32_t> pushed_{0};
    uint32_t taken_ = 0;
    std::atomic<bool> full_{false};
    std::atomic<bool> color_{false};
    std::atomic<int32_t> backFrameSwaps_{0};
    std::atomic<bool> noteReset_{false};
    std::array<std::atomic<int32_t>, kNoteDisplays> notes_;
};

}  // namespace vintrel::gui
