// GUI::LibrarianGUIItem_c: one 13-pixel row of a librarian result list. It
// shows the item's name after the audition icon's place, and up to three icons
// (audition, preview, load) whose boxes decide what a left click means; a held
// left button drags the row towards the list's drop listeners.
#pragma once

#include <cstdint>

#include "gui/widgets/lists/browser_item_i.h"

namespace GUI {

class LibrarianGUIItem_c : public BrowserItem_i {
public:
    static constexpr int32_t kHeight = 13;
    // Where the last press landed.
    enum Zone : int32_t { kNoZone = 0, kAuditionZone = 1, kPreviewZone = 2, kLoadZone = 3 };
    // Edges included.
    struct Box {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        bool contains(CPoint p) const {
            return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
        }
    };
    // The icons of one state (normal or selected), any of them none.
    struct Bitmaps {
        CBitmap* background = nullptr;
        CBitmap* audition = nullptr;
        CBitmap* load = nullptr;
        CBitmap* preview = nullptr;
    };

    LibrarianGUIItem_c(BrowserContainer_i* browser, int32_t index, int32_t x, int32_t y,
                       int32_t width, CControlListenerVx* listener, int32_t tag);

    // The normal set; the boxes follow its icon sizes.
    void setBitmaps(CBitmap* background, CBitmap* audition, CBitmap* load, CBitmap* preview);
    void setSelectedBitmaps(CBitmap* background, CBitmap* audition, CBitmap* load,
                            CBitmap* preview);
    void setZones(bool auditionOn, bool previewOn);

    void moveTo(int32_t x, int32_t y) override;
    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;

    int32_t getClickZone() const { return clickZone_; }
    const Box& auditionBox() const { return audition_; }
    const Box& previewBox() const { return preview_; }
    const Box& loadBox() const { return load_; }
    // The rectangle the name is drawn in.
    CRect nameRect() const;
    NameLook nameLook() const override;

protected:
    ~LibrarianGUIItem_c() override = default;

private:
    void computeBoxes();
    int32_t zoneAt(CPoint where, int32_t buttons) const;
    // Follows the pointer while the left button is held; true when the last
    // pass found it over one of the list's drop listeners.
    bool dragWhileHeld(CDrawContext* context);
    void dropOnListeners(CDrawContext* context);
    void drawIcon(CDrawContext* context, CBitmap* normal, CBitmap* selected, const Box& box);

    Box audition_, preview_, load_;
    Bitmaps normal_, selected_;
    int32_t clickZone_ = kNoZone;
    bool previewOn_ = false;
    bool auditionOn_ = false;
};

}  // namespace GUI
