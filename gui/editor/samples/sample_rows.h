// The rows of the sample folder list and the sample file list: 13 pixels,
// transparent, the name in the second colour on the row background, or in
// the fourth on the selected background. A file row also draws the play icon
// and remembers whether its last left click landed on it.
#pragma once

#include "gui/widgets/lists/browser_item_i.h"
#include "platform/gui/c_bitmap.h"

namespace GUI {

// Backgrounds and icons shared by the rows of one list (none may be null).
struct SampleRowLook {
    CBitmap* row = nullptr;
    CBitmap* selectedRow = nullptr;
    CBitmap* playIcon = nullptr;
    CBitmap* selectedPlayIcon = nullptr;
};

class DirGUIItem_c : public BrowserItem_i {
public:
    DirGUIItem_c(BrowserContainer_i* list, int32_t index, int32_t width, const SampleRowLook& look);
    void draw(CDrawContext* context) override;

protected:
    ~DirGUIItem_c() override = default;
    // The background for the selected state, then the name.
    void drawRow(CDrawContext* context);

    SampleRowLook look_;
};

class SampleGUIItem_c : public DirGUIItem_c {
public:
    SampleGUIItem_c(BrowserContainer_i* list, int32_t index, int32_t width,
                    const SampleRowLook& look);
    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    void moveTo(int32_t x, int32_t y) override;
    NameLook nameLook() const override;

    void setFolder(bool folder) { folder_ = folder; }
    bool isFolder() const { return folder_; }
    bool clickedOnIcon() const { return clickedOnIcon_; }
    const CRect& iconBox() const { return iconBox_; }

protected:
    ~SampleGUIItem_c() override = default;

private:
    void placeIcon();

    CRect iconBox_;
    bool clickedOnIcon_ = false;
    bool folder_ = false;
};

}  // namespace GUI
