// CControlListenerVx: the editor's listener of its controls. Beyond the kit's
// value changes it hears where every mouse gesture starts (and with which
// button), which the editor needs for controller learn.
#pragma once

#include "platform/gui/c_control.h"

namespace vintrel::gui {

class CControlListenerVx : public CControlListener {
public:
    // A gesture on the control starts (controls) or a menu was used (menus).
    virtual void controlClicked(CDrawContext* context, CControl* control, bool rightButton) = 0;
};

}  // namespace vintrel::gui
