// The editor's menu base and the sub-menus of grouped lists.
#include "gui/widgets/menus/c_menu_base.h"

#include <utility>

namespace vintrel::gui {

// The listener is kept apart from the menu's own, so a subclass that puts another listener on the
// menu, as CMenuWithSub does with its forwarder, still reports clicks to the editor.
CMenuBase::CMenuBase(const CRect& size, CControlListenerVx* listener, int32_t tag,
                     CBitmap* background, CBitmap* backgroundWhenClicked, int32_t style)
    : COptionMenu(size, listener, tag, background, backgroundWhenClicked, style),
      clickListener_(listener) {}

void CMenuBase::setFace(ControlFace face) {
    face_ = std::move(face);
    setDirty();
}

void CMenuBase::mouse(CDrawContext* context, CPoint& where, int32_t buttons) {
    // Recorded before the kit's menu runs; the default -1 carries no button.
    rightButton_ = buttons >= 0 && (buttons & kRButton);
    COptionMenu::mouse(context, where, buttons);
    if (!clickListener_) return;
    // Read after the kit's menu has returned, so it reports the buttons held now, not those of the
    // press; without a context no right button is reported.
    const int32_t now = context ? context->getMouseButtons() : 0;
    clickListener_->controlClicked(context, this, (now & kRButton) != 0);
}

CSubMenuVx::CSubMenuVx(const CRect& size, CControlListenerVx* listener, int32_t tag,
                       CBitmap* background, CBitmap* backgroundWhenClicked, CColor fontColor,
                       int32_t style, int32_t firstItem, int32_t itemRange)
    : CMenuBase(size, listener, tag, background, backgroundWhenClicked, style),
      itemRange_(itemRange) {
    firstItem_ = firstItem;
    setFont(kNormalFontSmall);
    setFontColor(fontColor);
}

// Example: first item 4, current entry 2 and a range of 10 give 0.6.
float CSubMenuVx::getValue() const {
    if (itemRange_ < 1) return 0;
    return float(firstItem_ + getCurrent()) / float(itemRange_);
}

}  // namespace vintrel::gui
