// A librarian row: its icon boxes, its drawing, and its clicks and drags.
#include "gui/editor/librarian/librarian_gui_item.h"

#include "gui/widgets/base/drop_listener.h"
#include "gui/widgets/lists/browser_container_i.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_draw_context.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/kit_constants.h"

namespace GUI {

namespace {

// Name text colours, normal then selected, handed to setColors with black behind each.
constexpr CColor kNameColor{223, 205, 4, 255};
constexpr CColor kSelectedNameColor{240, 215, 4, 255};
// Pause in milliseconds between passes of the drag loop; each pass then calls doIdleStuff before
// polling the button again.
constexpr int32_t kDragPassMs = 5;

// A missing bitmap counts as zero size, so its box shrinks to a single edge-included point at its
// anchor and still takes clicks there.
int32_t widthOf(const CBitmap* b) {
    return b ? b->getWidth() : 0;
}
int32_t heightOf(const CBitmap* b) {
    return b ? b->getHeight() : 0;
}
// Edges included, as in Box::contains, but for CRect values such as the row's view size and a
// listener's view rect.
bool inside(const CRect& r, CPoint p) {
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}
CRect rectOf(const LibrarianGUIItem_c::Box& b) {
    return CRect(b.left, b.top, b.right, b.bottom);
}

}  // namespace

LibrarianGUIItem_c::LibrarianGUIItem_c(BrowserContainer_i* browser, int32_t index, int32_t x,
                                       int32_t y, int32_t width, CControlListenerVx* listener,
                                       int32_t tag)
    : BrowserItem_i(browser, index, x, y, width, kHeight, listener, tag) {
    // Transparent, so whatever lies behind shows through a vacant or background-less row.
    setTransparency(true);
    setColors(kBlackCColor, kNameColor, kBlackCColor, kSelectedNameColor);
}

void LibrarianGUIItem_c::setBitmaps(CBitmap* background, CBitmap* audition, CBitmap* load,
                                    CBitmap* preview) {
    normal_ = {background, audition, load, preview};
    computeBoxes();
}

void LibrarianGUIItem_c::setSelectedBitmaps(CBitmap* background, CBitmap* audition, CBitmap* load,
                                            CBitmap* preview) {
    selected_ = {background, audition, load, preview};
}

void LibrarianGUIItem_c::setZones(bool auditionOn, bool previewOn) {
    auditionOn_ = auditionOn;
    previewOn_ = previewOn;
}

void LibrarianGUIItem_c::moveTo(int32_t x, int32_t y) {
    BrowserItem_i::moveTo(x, y);
    computeBoxes();
}

// Boxes come from the normal icons only, and the selected icons are drawn into the same boxes.
// Example: view (1, 14, 396, 27) with audition 10x10, load 12x10 and preview 11x10 gives audition
// (6,15,16,25), load (381,15,393,25), and preview right 376, left 365.
void LibrarianGUIItem_c::computeBoxes() {
    const CRect r = getViewSize();
    const int32_t top = r.top + 1;
    audition_ = {r.left + 5, top, r.left + 5 + widthOf(normal_.audition),
                 top + heightOf(normal_.audition)};
    load_ = {r.right - 3 - widthOf(normal_.load), top, r.right - 3, top + heightOf(normal_.load)};
    // The preview icon sits 5 pixels left of the load icon, whether or not preview is on.
    const int32_t previewRight = load_.left - 5;
    preview_ = {previewRight - widthOf(normal_.preview), top, previewRight,
                top + heightOf(normal_.preview)};
}

// The name starts past the audition icon's place even where that icon is off.
CRect LibrarianGUIItem_c::nameRect() const {
    CRect r = getViewSize();
    r.left = r.left + audition_.right + 6;
    return r;
}

void LibrarianGUIItem_c::drawIcon(CDrawContext* context, CBitmap* normal, CBitmap* selected,
                                  const Box& box) {
    // A missing icon for the current state draws nothing; the other state's icon is not used in
    // its place.
    CBitmap* icon = isSelected() ? selected : normal;
    if (icon) icon->draw(context, rectOf(box));
}

BrowserItem_i::NameLook LibrarianGUIItem_c::nameLook() const {
    // Only the area changes, so the base look's colours and alignment stay while the name lands in
    // nameRect.
    NameLook look = BrowserItem_i::nameLook();
    look.area = nameRect();
    return look;
}

void LibrarianGUIItem_c::draw(CDrawContext* context) {
    // The browser marks rows beyond its items vacant; these draw nothing, not even a background.
    if (isVacant()) return;
    BrowserItem_i::draw(context);
    // Background first, then the name, then the icons on top. The load icon is always drawn,
    // audition and preview only when their zones are on.
    CBitmap* background = isSelected() ? selected_.background : normal_.background;
    if (background) background->draw(context, getViewSize());
    drawName(context);
    if (auditionOn_) drawIcon(context, normal_.audition, selected_.audition, audition_);
    if (previewOn_) drawIcon(context, normal_.preview, selected_.preview, preview_);
    drawIcon(context, normal_.load, selected_.load, load_);
}

int32_t LibrarianGUIItem_c::zoneAt(CPoint where, int32_t buttons) const {
    // Only exactly the left button counts: right, middle, or left with any extra bit set gives
    // kNoZone.
    if (buttons != kLButton) return kNoZone;
    // First match wins in audition, preview, load order, which matters only where boxes meet.
    if (auditionOn_ && audition_.contains(where)) return kAuditionZone;
    if (previewOn_ && preview_.contains(where)) return kPreviewZone;
    if (load_.contains(where)) return kLoadZone;
    return kNoZone;
}

void LibrarianGUIItem_c::mouse(CDrawContext* context, CPoint& where, int32_t buttons) {
    // The default -1 means the buttons are read from the context; with no context they are 0, so
    // the press lands in no zone.
    if (buttons == -1) buttons = context ? context->getMouseButtons() : 0;
    // Set before the base handler runs, so anything it calls that asks getClickZone sees this
    // press rather than the last one.
    clickZone_ = zoneAt(where, buttons);
    // Taken before the base handler, so the check below compares against the row's place at the
    // moment of the press.
    BrowserContainer_i* list = getContainer();
    const int32_t index = getIndex();
    BrowserItem_i::mouse(context, where, buttons);
    // A hook that rebuilt the list took this row out: it drags nothing then.
    if (!context || !list || !(buttons & kLButton) || list->getItem(index) != this) return;
    // A drop happens only if the final pass found the pointer over a listener; releasing inside
    // the row drops nothing.
    if (dragWhileHeld(context)) dropOnListeners(context);
}

bool LibrarianGUIItem_c::dragWhileHeld(CDrawContext* context) {
    BrowserContainer_i* list = getContainer();
    bool overListener = false;
    CFrame* frame = getFrame();
    // Polls the live button state and blocks here until release, so no other mouse handling
    // reaches this row meanwhile.
    while (context->getMouseButtons() & kLButton) {
        if (frame) frame->setCursor(kCursorHand);
        overListener = false;
        const CPoint p = context->getMouseLocation();
        // Listeners are consulted only once the pointer has left the row itself.
        if (!inside(getViewSize(), p)) {
            // Every listener whose rect holds the pointer gets dragOver, so more than one can be
            // told in the same pass.
            for (DropListener* listener : list->dropListeners()) {
                // Each listener reports the pointer in its own coordinates, which are then tested
                // against its own view rect.
                const CPoint at = listener->getPointerLocation(context);
                if (!inside(listener->getViewRect(), at)) continue;
                listener->dragOver(at);
                overListener = true;
            }
        }
        sleep(kDragPassMs);
        doIdleStuff();
    }
    // The hand cursor set on every pass is put back once the button is released.
    if (frame) frame->setCursor(kCursorDefault);
    return overListener;
}

void LibrarianGUIItem_c::dropOnListeners(CDrawContext* context) {
    // The pointer is read again here, and every listener under it receives the drop, not only
    // those that saw the last dragOver.
    for (DropListener* listener : getContainer()->dropListeners()) {
        const CPoint at = listener->getPointerLocation(context);
        if (inside(listener->getViewRect(), at)) listener->drop(at);
    }
}

}  // namespace GUI
