// CModulFrameVx: the named container of every page and panel of the editor.
// Its background may carry captions, texts that name the controls beside
// them, drawn over the background image and under every child.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/c_view_container.h"
#include "platform/gui/font_table.h"

namespace vintrel::gui {

// A text on a frame's background, its box in the frame's own coordinates,
// naming the controls with these tags (a row's or a column's together).
struct FrameCaption {
    CRect box;
    std::string text;
    std::vector<int32_t> tags;
    // Pixels; 0 for the frame's caption font as it is.
    int32_t fontSize = 0;

    bool names(int32_t tag) const;
};

class CModulFrameVx : public CViewContainer {
public:
    // The container on (x, y, x + width, y + height); the name is kept, not copied.
    CModulFrameVx(int32_t x, int32_t y, int32_t width, int32_t height, CFrame* frame,
                  CBitmap* background, const char* name);

    // A missing view is ignored.
    void addView(CView* view) override;
    using CViewContainer::addView;
    // True when `view` is reached by following the parent links from here;
    // false when a link is missing or a parent does not hold its child.
    virtual bool hasAncestor(const CView* view) const;
    const char* getName() const { return name_; }

    // The captions drawn from now on, centred in their boxes, each in the
    // caption font at its own size.
    void setCaptions(std::vector<FrameCaption> captions, CColor colour, FontRequest font);
    const std::vector<FrameCaption>& captions() const { return captions_; }
    CColor captionColour() const { return captionColour_; }
    const FontRequest& captionFont() const { return captionFont_; }

    void drawRect(CDrawContext* context, const CRect& update) override;

private:
    void drawCaptions(CDrawContext* context, const CRect& update);

    const char* name_;
    std::vector<FrameCaption> captions_;
    CColor captionColour_;
    FontRequest captionFont_;
};

}  // namespace vintrel::gui
