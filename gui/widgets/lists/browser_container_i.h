// GUI::BrowserContainer_i: the base of every scrolling list of the editor. It
// owns its rows and a narrow scroll bar, lays the rows out from a scroll
// offset, scrolls by steps and pages, and turns clicks on rows into a
// selection; derived lists decide what rows show and what a selection, a
// double click or a right click means. Window thread only.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "gui/widgets/base/c_control_listener_vx.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/base/drop_listener.h"

namespace GUI {

using namespace vintrel::gui;

class BrowserItem_i;

class BrowserContainer_i : public CModulFrameVx {
public:
    class VScrollBar_c;

    // Every row is this many pixels high; scrolling steps by one row.
    static constexpr int32_t kRowHeight = 13;
    static constexpr int32_t kScrollBarWidth = 11;

    // Transparent without a background; the scroll bar along the right edge.
    BrowserContainer_i(int32_t x, int32_t y, int32_t width, int32_t height, CFrame* frame,
                       CBitmap* background, CControlListenerVx* listener, int32_t tag);
    BrowserContainer_i(const BrowserContainer_i&) = delete;
    BrowserContainer_i& operator=(const BrowserContainer_i&) = delete;

    void setScrollBarColor(CColor color);
    // Selection changes made by the list itself: no hook runs.
    void selectItem(int32_t index);
    void deselectItem(int32_t index);
    void clearSelection();
    // Single selection again, nothing selected.
    void resetSelection();
    // Takes every row out of the list and frees it; rows taken out while a
    // click hook runs are freed at the next idle, as the row that called the
    // hook may still be on the stack.
    void deleteItems();
    // Frees the rows that deleteItems retired inside a hook.
    void freeRetiredItems();
    // The selection a click on row `index` makes (left button).
    void clickItem(int32_t index, int32_t buttons);
    // Runs the right-click or double-click hook for a row.
    void rightClickItem(int32_t index, int32_t buttons);
    void doubleClickItem(int32_t index, int32_t buttons);

    // Hooks for the derived lists. itemSelected's true makes the list forget
    // the anchor row.
    virtual bool itemSelected(int32_t /*index*/, int32_t /*buttons*/) { return false; }
    virtual void itemRightClicked(int32_t /*index*/, int32_t /*buttons*/) {}
    virtual void itemDoubleClicked(int32_t /*index*/, int32_t /*buttons*/) {}
    // Creates or refreshes the rows for the list's content.
    virtual void rebuildItems() = 0;
    // Places the rows from the scroll offset; only rows whose top lies in the
    // view are shown, and a vacant row ends the layout.
    virtual void layoutItems();

    int32_t onKeyDown(VstKeyCode&) override { return -1; }
    int32_t onKeyUp(VstKeyCode&) override { return -1; }
    // Steps towards the start for a positive distance, else towards the end.
    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;
    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& update) override;

    // Adds a row at the end of the list (the list takes it over).
    void appendItem(BrowserItem_i* item);
    int32_t getItemCount() const { return int32_t(items_.size()); }
    BrowserItem_i* getItem(int32_t index) const;
    int32_t getAnchor() const { return anchor_; }
    const std::set<int32_t>& getSelection() const { return selection_; }
    bool isMultipleSelection() const { return multipleSelection_; }
    void setMultipleSelection(bool on) { multipleSelection_ = on; }
    int32_t getScrollOffset() const { return scrollOffset_; }
    void setScrollOffset(int32_t offset) { scrollOffset_ = offset > 0 ? 0 : offset; }
    VScrollBar_c* getScrollBar() const { return scrollBar_; }
    std::set<DropListener*>& dropListeners() { return dropListeners_; }
    CControlListenerVx* getListener() const { return listener_; }
    int32_t getTag() const { return tag_; }

protected:
    // Frees the rows that are no longer child views (the kit releases the others).
    ~BrowserContainer_i() override;

    std::vector<BrowserItem_i*>& items() { return items_; }

private:
    // Counts the hooks running, so that rows are not freed under their feet.
    struct HookScope;

    int32_t anchor_ = -1;
    int32_t scrollOffset_ = 0;
    CControlListenerVx* listener_;
    int32_t tag_;
    bool multipleSelection_ = false;
    std::set<int32_t> selection_;
    std::vector<BrowserItem_i*> items_;
    VScrollBar_c* scrollBar_ = nullptr;
    std::set<DropListener*> dropListeners_;
    std::vector<BrowserItem_i*> retired_;
    int32_t hooksRunning_ = 0;
};

}  // namespace GUI
