// CMenuBase: the kit's pop-up menu as the editor's controls use it: it keeps
// the button of the last gesture and tells the click listener once the menu
// was used (the editor's controller learn starts there). A menu that shows no
// text draws its face instead.
#pragma once

#include "gui/widgets/base/c_control_listener_vx.h"
#include "gui/widgets/base/control_face.h"
#include "platform/gui/c_option_menu.h"

namespace vintrel::gui {

class CMenuBase : public COptionMenu {
public:
    CMenuBase(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* background,
              CBitmap* backgroundWhenClicked, int32_t style);

    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    bool isRightButtonGesture() const { return rightButton_; }
    int32_t getFirstItem() const { return firstItem_; }
    void setFace(ControlFace face);
    const ControlFace& face() const { return face_; }

protected:
    ControlFace face_;
    int32_t firstItem_ = 0;
    bool rightButton_ = false;
    CControlListenerVx* clickListener_;
};

// A sub-menu of a grouped list: it reports the value of its chosen item in
// the whole list.
class CSubMenuVx : public CMenuBase {
public:
    CSubMenuVx(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* background,
               CBitmap* backgroundWhenClicked, CColor fontColor, int32_t style, int32_t firstItem,
               int32_t itemRange);

    // (first item + current entry) / n; 0 when n < 1.
    float getValue() const override;
    void setTitle(const std::string& title) { title_ = title.substr(0, 79); }
    const std::string& getTitle() const { return title_; }
    // Whether the list's chosen item is one of this sub-menu's: only then
    // does its pop-up mark its current entry.
    void setHoldsChoice(bool holds) { holdsChoice_ = holds; }
    int32_t markedEntry() const override { return holdsChoice_ ? getCurrent() : -1; }

private:
    std::string title_;
    int32_t itemRange_;
    bool holdsChoice_ = true;
};

}  // namespace vintrel::gui
