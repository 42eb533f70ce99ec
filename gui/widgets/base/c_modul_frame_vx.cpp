// The editor's named page and panel container.
#include "gui/widgets/base/c_modul_frame_vx.h"

namespace vintrel::gui {

CModulFrameVx::CModulFrameVx(int32_t x, int32_t y, int32_t width, int32_t height, CFrame* frame,
                             CBitmap* background, const char* name)
    : CViewContainer(CRect(x, y, x + width, y + height), frame, background), name_(name) {}

void CModulFrameVx::addView(CView* view) {
    if (view) CViewContainer::addView(view);
}

bool CModulFrameVx::hasAncestor(const CView* view) const {
    const CView* child = this;
    while (const CViewContainer* parent = child->getParentView()) {
        // A parent that does not list its child breaks the chain.
        if (!parent->isChild(child)) return false;
        if (parent == view) return true;
        child = parent;
    }
    return false;
}

}  // namespace vintrel::gui
