// CMenuSimple: a pop-up menu of a list parameter's items, read from the
// instrument's fixed-width item table (n + 1 items of w characters, blank
// padded; n = maximum - minimum). Item i stands for the value i / n.
#pragma once

#include <string>

#include "gui/widgets/base/synth_access.h"
#include "gui/widgets/menus/c_menu_base.h"

namespace vintrel::gui {

// Item widths a table may have: 1..319 characters.
constexpr int32_t kMaxItemWidth = 320;

class CMenuSimple : public CMenuBase {
public:
    CMenuSimple(const CRect& size, CControlListenerVx* listener, int32_t tag, SynthAccess_i* synth,
                CColor fontColor, bool drawText, CBitmap* background,
                CBitmap* backgroundWhenClicked, int32_t style, bool fill, bool spare,
                CHoriTxtAlign align);

    // The current entry's text with the draw-text flag, else its face.
    void draw(CDrawContext* context) override;
    // Current entry / n; 0 for n <= 0.
    float getValue() const override;

    // The current entry becomes int(n x + 0.1), kept within the items.
    virtual void setNormalizedValue(float x);
    // Item i from character `skip` on (trailing blanks gone, its first "$"
    // shown as a blank) as entry `index` of `target`; nothing for an item or
    // index outside the table.
    virtual void addItemText(COptionMenu* target, int32_t item, int32_t index, int32_t skip);
    virtual void addItem(COptionMenu* target, int32_t item, int32_t index) {
        addItemText(target, item, index, 0);
    }
    virtual void fillEntries();

    int32_t itemRange() const { return maximum_ - minimum_; }
    // Whether the chosen entry's text is drawn, rather than the face.
    bool drawsText() const { return drawText_; }

protected:
    // A table to read: an instrument, items, a width of 1..319 and a range of 0 or more.
    bool hasItems() const;
    // Item i's characters from `skip` on, as stored (padding included).
    std::string rawItem(int32_t item, int32_t skip = 0) const;
    // The item of a normalized value: int(n x + 0.1), kept within 0..n.
    int32_t itemOfValue(float x) const;

    bool drawText_;
    bool spare_;
    SynthAccess_i* synth_;
    int32_t minimum_ = 0;
    int32_t maximum_ = 0;
    int32_t itemWidth_ = 0;
    const char* items_ = nullptr;
};

}  // namespace vintrel::gui
