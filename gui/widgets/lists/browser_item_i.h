// GUI::BrowserItem_i: the base of one row of a scrolling list. A row knows its
// place in the list, its name, colours and selected state; a left click asks
// the list for the selection (and for a double click when two plain clicks
// come within kDoubleClickMs), a right click runs the list's right-click hook.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/base/c_control_vx.h"
#include "platform/gui/font_table.h"

namespace GUI {

using namespace vintrel::gui;

class BrowserContainer_i;

class BrowserItem_i : public CControlVx {
public:
    // Takes no part in the editor's tracking of the control under the pointer.
    BrowserItem_i(BrowserContainer_i* container, int32_t index, int32_t x, int32_t y, int32_t width,
                  int32_t height, CControlListenerVx* listener, int32_t tag);
    BrowserItem_i(const BrowserItem_i&) = delete;
    BrowserItem_i& operator=(const BrowserItem_i&) = delete;

    // Moves the row keeping its size; the mouseable area follows.
    virtual void moveTo(int32_t x, int32_t y);
    virtual void setName(const std::string& name);
    virtual void select();
    virtual void deselect();
    virtual void toggleSelection();
    virtual void setColors(CColor first, CColor second, CColor third, CColor fourth);

    // The row reads the clock before it calls the list and touches nothing of
    // itself afterwards: a hook may take the row out of the list.
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    // The list scrolls.
    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;

    int32_t getIndex() const { return index_; }
    const std::string& getName() const { return name_; }
    bool isSelected() const { return selected_; }
    bool isVacant() const { return vacant_; }
    void setVacant(bool on) { vacant_ = on; }
    CColor getColor(int32_t n) const { return colors_[n < 0 ? 0 : (n > 3 ? 3 : n)]; }

    // How the row draws its name: left-aligned in `area`, in `font` and
    // `colour`.
    struct NameLook {
        CRect area;
        FontRequest font;
        CColor colour;
    };
    // The lists' own look: bold in the list font, larger and in the fourth
    // colour when selected, else in the second, a few pixels in from the
    // row's left.
    virtual NameLook nameLook() const;
    BrowserContainer_i* getContainer() const { return container_; }
    uint32_t getLastClickTime() const { return lastClickMs_; }

protected:
    ~BrowserItem_i() override = default;
    // Draws the name as nameLook says, leaving the context's font and colour
    // as they were.
    void drawName(CDrawContext* context) const;

private:
    uint32_t now() const;

    int32_t index_;
    std::string name_;
    CColor colors_[4] = {kBlackCColor, kWhiteCColor, kWhiteCColor, kBlackCColor};
    bool selected_ = false;
    BrowserContainer_i* container_;
    bool vacant_ = false;
    uint32_t lastClickMs_ = 0;
};

}  // namespace GUI
