// SharedBitmapTable: the skin's bitmaps shared by every editor of the process.
// Each image is made once, on first use, and handed to every editor as the
// same object; the table keeps one reference on each and drops them all when
// the last editor goes, so a later editor loads the images afresh. Editors of
// several instances live on several host threads: every access runs under the
// process-wide bitmap-table lock.
#pragma once

#include <array>
#include <cstdint>

namespace vintrel::gui {

class CBitmap;

class SharedBitmapTable {
public:
    static constexpr int32_t kSlots = 601;
    static constexpr uint32_t kReleaseWaitMs = 250;
    // How a going editor waits: the system's sleep unless a test program
    // puts in its own.
    using Sleep = void (*)(uint32_t milliseconds);
    static void setReleaseSleep(Sleep sleep);

    // The process's one table.
    static SharedBitmapTable& instance();

    // An editor was made: the first one starts with every slot empty. False
    // when the lock is gone (the editor then takes no bitmaps).
    bool addEditor();
    // An editor went: after the release wait, the last one releases every
    // bitmap.
    void removeEditor();
    // The bitmap of a skin id, made on first use; null for an id outside
    // 0..600 (the table is not touched) or without the lock.
    CBitmap* getBitmap(int32_t id);
    int32_t editorCount();

private:
    SharedBitmapTable() = default;
    void releaseAll();

    std::array<CBitmap*, kSlots> bitmaps_{};
    int32_t editorCount_ = 0;
};

}  // namespace vintrel::gui
