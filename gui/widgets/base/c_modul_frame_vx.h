// CModulFrameVx: the named container of every page and panel of the editor.
#pragma once

#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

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

private:
    const char* name_;
};

}  // namespace vintrel::gui
