// GUI::PerfGUIItem_c: one row of the performance-set list. A click selects it;
// holding the button and moving onto another row marks that row as the place
// the entry will go, and the release asks the instrument for the move.
#pragma once

#include <cstdint>

#include "gui/widgets/lists/browser_item_i.h"

namespace GUI {

class PerformanceSet_c;

class PerfGUIItem_c : public BrowserItem_i {
public:
    struct Bitmaps {
        CBitmap* normal = nullptr;
        CBitmap* selected = nullptr;
        CBitmap* markBelow = nullptr;
        CBitmap* markAbove = nullptr;
    };
    static constexpr uint32_t kAutoScrollMs = 8;

    PerfGUIItem_c(PerformanceSet_c* list, int32_t index, int32_t width, const Bitmaps& bitmaps,
                  CControlListenerVx* listener, int32_t tag);

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    // Files from the operating system are taken and left alone.
    bool onDrop(CDrawContext*, CDragContainer*, const CPoint&) override { return true; }

    // Which drop mark the row shows, if any.
    enum class Mark { none, above, below };
    void showMark(Mark mark);
    CBitmap* currentMark() const { return mark_; }

protected:
    ~PerfGUIItem_c() override = default;

private:
    // One turn of the drag loop: the target row follows the pointer.
    void followPointer(CDrawContext* context, int32_t& target);
    void markTarget(int32_t& target, int32_t row, Mark mark);

    PerformanceSet_c* list_;
    Bitmaps bitmaps_;
    CBitmap* mark_ = nullptr;
};

}  // namespace GUI
