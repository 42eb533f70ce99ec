// X11MenuPopup: the window layer's menu chooser. A click on a menu pops up an
// override-redirect window at the pointer with the pointer and the keyboard
// grabbed, and runs a local loop: sub-menus open beside their entry, the
// current entry carries a mark, every level is kept inside the screen. A
// release over an entry (or Return) chooses it; Escape, a click outside or a
// grab that fails closes the pop-up with no choice.
#pragma once

#include <X11/Xlib.h>

#include <functional>

#include "platform/gui/c_option_menu.h"
#include "platform/gui/x11/x11_display.h"

namespace vintrel::gui::x11 {

class X11MenuPopup final : public MenuChooser {
public:
    // `owner` is the window whose frame coordinates choose() gets; events of
    // other windows met while the pop-up runs go to `others`; `closed` runs
    // once the pop-up has given the pointer back.
    X11MenuPopup(X11Display& display, Window owner, std::function<void(XEvent&)> others,
                 std::function<void()> closed);

    bool choose(COptionMenu& menu, CPoint where, COptionMenu*& chosenMenu, int32_t& index) override;

    // With no input for this long the pop-up closes with no choice.
    static constexpr uint32_t kIdleLimitMs = 120000;

private:
    bool run(COptionMenu& menu, CPoint where, COptionMenu*& chosenMenu, int32_t& index);

    X11Display& display_;
    Window owner_;
    std::function<void(XEvent&)> others_;
    std::function<void()> closed_;
};

}  // namespace vintrel::gui::x11
