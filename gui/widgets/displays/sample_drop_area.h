// SampleDropArea: a layer row's name field that takes sample files dragged
// from the desktop's file manager. The dropped paths go, in the order the
// drag carried them, to the instrument's editor-data entry as one
// DraggedFilePath_c; the instrument keeps the sample files among them and
// fills consecutive layers from the row's. While files hover over the area it
// shows its highlight picture behind the text.
#pragma once

#include <cstdint>

#include "gui/widgets/base/c_control_vx.h"

namespace vintrel::gui {

class CBitmap;

class SampleDropArea : public CControlVx {
public:
    static constexpr const char* kViewName = "SampleDropArea";

    // Alignment 1 centres the text, 2 sets it right, anything else left.
    SampleDropArea(const CRect& size, CControlListenerVx* listener, int32_t tag, int32_t fontId,
                   CColor fontColor, int32_t alignment);
    ~SampleDropArea() override;

    // Marks the area dirty only when the state changes.
    virtual void setHighlight(bool on);
    bool isHighlighted() const { return highlighted_; }
    // The picture shown while files hover (held while set; none at first).
    void setHighlightBitmap(CBitmap* bitmap);
    CBitmap* getHighlightBitmap() const { return highlightBitmap_; }

    void draw(CDrawContext* context) override;
    void onDragEnter(CDrawContext* context, CDragContainer* drag, const CPoint& where) override;
    void onDragLeave(CDrawContext* context, CDragContainer* drag, const CPoint& where) override;
    // True when a message went to the instrument: the drag held at least one
    // file path. The paths are passed as the file manager gave them; the
    // drop leaves the highlight to the drag-leave that follows every drop.
    bool onDrop(CDrawContext* context, CDragContainer* drag, const CPoint& where) override;

private:
    int32_t fontId_;
    int32_t alignment_;
    CBitmap* highlightBitmap_ = nullptr;
    bool highlighted_ = false;
};

}  // namespace vintrel::gui
