// Menu entries and the choice through the frame's chooser.
#include "platform/gui/c_option_menu.h"

#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_frame.h"

namespace vintrel::gui {

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, int32_t tag,
                         CBitmap* background, CBitmap* backgroundWhenClicked, int32_t style)
    : CParamDisplay(size, listener, tag, background),
      style_(style),
      backgroundWhenClicked_(backgroundWhenClicked) {
    // With no background bitmap the menu is transparent, so drawText fills no back colour behind
    // the text.
    if (!background) setTransparency(true);
    // Remembered here and forgotten in the destructor, so the menu holds one reference to this
    // bitmap while it lives.
    if (backgroundWhenClicked_) backgroundWhenClicked_->remember();
}

COptionMenu::~COptionMenu() {
    // Releases the reference taken on each sub-menu by addEntry.
    removeAllEntry();
    if (backgroundWhenClicked_) backgroundWhenClicked_->forget();
}

bool COptionMenu::addEntry(const char* text, int32_t index) {
    if (getNbEntries() >= kMaxEntries) return false;
    Entry entry{text ? text : "", nullptr, false};
    // Any index outside [0, count) appends: with three entries, index 1 inserts before the second
    // entry, while -1 or 3 appends.
    if (validIndex(index))
        entries_.insert(entries_.begin() + index, std::move(entry));
    else
        entries_.push_back(std::move(entry));
    // The maximum follows the last index: three entries give 2, so setValue's range covers exactly
    // the entries.
    setMax(float(getNbEntries() - 1));
    setDirty(true);
    return true;
}

bool COptionMenu::addEntry(COptionMenu* subMenu, const char* title) {
    // A full menu fails here before remember, so a refused sub-menu gains no reference; the titled
    // entry is the one appended last.
    if (!subMenu || subMenu == this || !addEntry(title)) return false;
    subMenu->remember();
    entries_.back().subMenu = subMenu;
    return true;
}

void COptionMenu::removeAllEntry() {
    for (Entry& entry : entries_)
        if (entry.subMenu) entry.subMenu->forget();
    entries_.clear();
    // Current falls back to 0 even when no entry is left; getEntry then returns empty text.
    current_ = 0;
    setDirty(true);
}

std::string COptionMenu::getEntry(int32_t index) const {
    return validIndex(index) ? entries_[size_t(index)].text : std::string();
}

COptionMenu* COptionMenu::getSubMenu(int32_t index) const {
    return validIndex(index) ? entries_[size_t(index)].subMenu : nullptr;
}

bool COptionMenu::setCurrent(int32_t index) {
    if (!validIndex(index)) return false;
    current_ = index;
    // With the check style, the current entry is the only checked one.
    if (style_ & kCheckStyle) {
        for (Entry& entry : entries_) entry.checked = false;
        entries_[size_t(index)].checked = true;
    }
    setDirty(true);
    return true;
}

bool COptionMenu::checkEntry(int32_t index, bool checked) {
    if (!validIndex(index)) return false;
    entries_[size_t(index)].checked = checked;
    return true;
}

bool COptionMenu::isChecked(int32_t index) const {
    return validIndex(index) && entries_[size_t(index)].checked;
}

void COptionMenu::setValue(float value) {
    // The conversion truncates toward zero, so 1.9 selects entry 1; a value outside the entries
    // leaves the current entry unchanged.
    setCurrent(int32_t(value));
}

void COptionMenu::draw(CDrawContext* context) {
    drawText(context, getEntry(current_));
    setDirty(false);
}

void COptionMenu::mouse(CDrawContext* context, CPoint& where, int32_t) {
    CFrame* frame = getFrame();
    MenuChooser* chooser = frame ? frame->getMenuChooser() : nullptr;
    if (!chooser || getNbEntries() == 0) return;
    COptionMenu* chosen = nullptr;
    int32_t index = -1;
    // The chooser gets the click in frame coordinates, and `chosen` may be a sub-menu: that menu
    // becomes current and its listener is told, not this one's.
    if (!chooser->choose(*this, localToFrame(where), chosen, index) || !chosen) return;
    if (!chosen->setCurrent(index)) return;
    if (CControlListener* listener = chosen->getListener()) listener->valueChanged(context, chosen);
}

}  // namespace vintrel::gui
