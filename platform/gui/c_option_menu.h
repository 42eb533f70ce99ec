// COptionMenu: a pop-up list of entries, some of them sub-menus. It shows the
// current entry's text; a click lets the frame's menu chooser pick an entry
// (the window shows a real pop-up; tests script the choice), which becomes
// current in the menu that holds it, and that menu's listener is told.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/c_param_display.h"

namespace vintrel::gui {

class COptionMenu;

// Picks an entry of a menu shown at a point: the menu holding it (the menu
// itself or one of its sub-menus) and its index; false when nothing was picked.
class MenuChooser {
public:
    virtual ~MenuChooser() = default;
    virtual bool choose(COptionMenu& menu, CPoint where, COptionMenu*& chosenMenu,
                        int32_t& index) = 0;
};

enum : int32_t { kCheckStyle = 0x400 };

class COptionMenu : public CParamDisplay {
public:
    static constexpr int32_t kMaxEntries = 1024;

    COptionMenu(const CRect& size, CControlListener* listener, int32_t tag,
                CBitmap* background = nullptr, CBitmap* backgroundWhenClicked = nullptr,
                int32_t style = 0);

    // Inserts before `index` when it is below the count, else appends; false
    // when the menu is full.
    bool addEntry(const char* text, int32_t index = -1);
    // A sub-menu entry (the menu remembers the sub-menu).
    bool addEntry(COptionMenu* subMenu, const char* title);
    void removeAllEntry();
    int32_t getNbEntries() const { return int32_t(entries_.size()); }
    // The entry's text; empty beyond the entries.
    std::string getEntry(int32_t index) const;
    COptionMenu* getSubMenu(int32_t index) const;
    bool setCurrent(int32_t index);
    int32_t getCurrent() const { return current_; }
    bool checkEntry(int32_t index, bool checked);
    bool isChecked(int32_t index) const;
    // The entry the pop-up marks as this level's choice: the current one; -1
    // for a level that holds no choice.
    virtual int32_t markedEntry() const { return current_; }
    int32_t getStyle() const { return style_; }
    CBitmap* getBackgroundWhenClicked() const { return backgroundWhenClicked_; }

    void setValue(float value) override;
    float getValue() const override { return float(current_); }

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;

protected:
    ~COptionMenu() override;

private:
    struct Entry {
        std::string text;
        COptionMenu* subMenu = nullptr;
        bool checked = false;
    };
    bool validIndex(int32_t index) const { return index >= 0 && index < getNbEntries(); }

    std::vector<Entry> entries_;
    int32_t current_ = 0;
    int32_t style_;
    CBitmap* backgroundWhenClicked_;
};

}  // namespace vintrel::gui
