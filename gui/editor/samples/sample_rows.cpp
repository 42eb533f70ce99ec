// Drawing and clicks of the sample list rows.
#include "gui/editor/samples/sample_rows.h"

#include "gui/widgets/lists/browser_container_i.h"
#include "platform/gui/c_draw_context.h"

namespace GUI {
namespace {

// Handed to setColors in this order by every row built here.
constexpr CColor kRowColors[4] = {
    {0, 0, 0, 255}, {223, 205, 4, 255}, {0, 0, 0, 255}, {240, 215, 4, 255}};

}  // namespace

// The index alone places the row at x 1 and y 1 + kRowHeight * index; row 2, for example, starts
// at y 1 + 2 * kRowHeight.
DirGUIItem_c::DirGUIItem_c(BrowserContainer_i* list, int32_t index, int32_t width,
                           const SampleRowLook& look)
    : BrowserItem_i(list, index, 1, 1 + BrowserContainer_i::kRowHeight * index, width,
                    BrowserContainer_i::kRowHeight, list->getListener(), list->getTag()),
      look_(look) {
    setTransparency(true);
    setColors(kRowColors[0], kRowColors[1], kRowColors[2], kRowColors[3]);
}

// A vacant folder row draws nothing at all, not even the base control.
void DirGUIItem_c::draw(CDrawContext* context) {
    if (isVacant()) return;
    drawRow(context);
}

// The base control draws first, then the background bitmap over the whole view, then the name, so
// the name ends up on top of the bitmap.
void DirGUIItem_c::drawRow(CDrawContext* context) {
    CControlVx::draw(context);
    CBitmap* background = isSelected() ? look_.selectedRow : look_.row;
    if (background) background->draw(context, getViewSize());
    drawName(context);
}

SampleGUIItem_c::SampleGUIItem_c(BrowserContainer_i* list, int32_t index, int32_t width,
                                 const SampleRowLook& look)
    : DirGUIItem_c(list, index, width, look) {
    placeIcon();
}

// The box sits 3 pixels in from the left and 2 down from the top, sized to the play icon, and is
// empty without one. It is in view coordinates, so moveTo recomputes it.
void SampleGUIItem_c::placeIcon() {
    const CRect size = getViewSize();
    const int32_t width = look_.playIcon ? look_.playIcon->getWidth() : 0;
    const int32_t height = look_.playIcon ? look_.playIcon->getHeight() : 0;
    iconBox_ = CRect(size.left + 3, size.top + 2, size.left + 3 + width, size.top + 2 + height);
}

void SampleGUIItem_c::moveTo(int32_t x, int32_t y) {
    BrowserItem_i::moveTo(x, y);
    placeIcon();
}

// A file's name starts past its play icon; a folder's, which has none, as
// the folder list's.
BrowserItem_i::NameLook SampleGUIItem_c::nameLook() const {
    NameLook look = DirGUIItem_c::nameLook();
    if (!folder_ && look_.playIcon) look.area.left += look_.playIcon->getWidth();
    return look;
}

// Unlike a folder row, a vacant file row still draws the base control.
void SampleGUIItem_c::draw(CDrawContext* context) {
    if (isVacant()) {
        CControlVx::draw(context);
        return;
    }
    drawRow(context);
    if (folder_) return;
    CBitmap* icon = isSelected() ? look_.selectedPlayIcon : look_.playIcon;
    if (icon) icon->drawTransparent(context, iconBox_);
}

// A buttons value of -1 means the buttons are read from the context, or none when there is no
// context. The icon hit counts its edges and is recorded before the base handler, so anything that
// handler sets off sees it.
void SampleGUIItem_c::mouse(CDrawContext* context, CPoint& where, int32_t buttons) {
    if (buttons == -1) buttons = context ? context->getMouseButtons() : 0;
    clickedOnIcon_ = (buttons & kLButton) && where.x >= iconBox_.left &&
                     where.x <= iconBox_.right && where.y >= iconBox_.top &&
                     where.y <= iconBox_.bottom;
    BrowserItem_i::mouse(context, where, buttons);
}

}  // namespace GUI
