// CMenuWithSub: a list parameter's menu whose items sharing a prefix (the
// text before an item's first "$") gather into sub-menus titled with it. The
// plain items come first, in item order, the sub-menus after them. Every
// bookkeeping table is sized from the parameter's items, however many.
#pragma once

#include <vector>

#include "gui/widgets/menus/c_menu_simple.h"

namespace vintrel::gui {

class CMenuWithSub : public CMenuSimple {
public:
    CMenuWithSub(const CRect& size, CControlListenerVx* listener, int32_t tag, SynthAccess_i* synth,
                 CColor fontColor, bool drawText, CBitmap* background,
                 CBitmap* backgroundWhenClicked, int32_t style, bool stripPrefix, bool spare,
                 CHoriTxtAlign align);

    void draw(CDrawContext* context) override;
    // One item up or down, kept within the items, reported through the menu
    // that holds it.
    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;
    // Item / n of the current top-level entry.
    float getValue() const override;
    // The entry on the way to the current item: its own entry, or the entry
    // of the sub-menu that holds it; that sub-menu marks the item, no other
    // level marks anything, so the pop-up shows one choice.
    int32_t markedEntry() const override;
    void setFontColor(CColor color) override;
    void setHoriAlign(CHoriTxtAlign align) override;
    void setNormalizedValue(float x) override;
    void fillEntries() override;

    virtual int32_t reservedMenuQuery() { return 0; }
    // Position of item i's first "$"; 0 without one.
    virtual int32_t prefixLength(int32_t item) const;
    virtual std::string subMenuTitle(int32_t subMenu, int32_t item, int32_t length);
    // Item i has a prefix and item i + 1 (before `end`) begins with it.
    virtual bool sharesPrefix(int32_t item, int32_t end) const;
    virtual void buildSubMenu(int32_t& position, int32_t end, int32_t length, bool strip);
    virtual void addNext(int32_t& position, int32_t end);

    int32_t getCurrentItem() const { return currentItem_; }
    int32_t getSubMenuCount() const { return int32_t(subMenus_.size()); }
    CSubMenuVx* getSubMenuAt(int32_t index) const;
    // The menu holding item i (this one or a sub-menu); null outside the items.
    COptionMenu* menuOfItem(int32_t item) const;

protected:
    ~CMenuWithSub() override;

private:
    // Hears the choices made in this menu and its sub-menus, keeps the
    // current item and passes them on to the editor.
    class ChoiceForwarder : public CControlListenerVx {
    public:
        explicit ChoiceForwarder(CMenuWithSub& menu) : menu_(menu) {}
        void valueChanged(CDrawContext* context, CControl* control) override;
        void controlClicked(CDrawContext*, CControl*, bool) override {}

    private:
        CMenuWithSub& menu_;
    };

    // Shows item i through the menu that holds it.
    COptionMenu* showItem(int32_t item);
    // The current item becomes i; only the sub-menu holding it marks it.
    void setCurrentItem(int32_t item);
    void clearTables();

    ChoiceForwarder forwarder_{*this};
    CControlListenerVx* editorListener_;
    std::vector<CSubMenuVx*> subMenus_;
    std::vector<COptionMenu*> itemMenus_;  // per item
    std::vector<int32_t> itemEntries_;     // per item: its top-level entry, or -1
    std::vector<int32_t> entryItems_;      // per top-level entry: its item
    CColor fontColor_;
    CHoriTxtAlign align_;
    bool stripPrefix_;
    int32_t currentItem_ = 0;
};

}  // namespace vintrel::gui
