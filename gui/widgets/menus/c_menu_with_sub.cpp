// Grouped list menus: plain items, then one sub-menu per shared prefix.
#include "gui/widgets/menus/c_menu_with_sub.h"

#include <algorithm>

namespace vintrel::gui {

// The check style is dropped and fill is false, so the base builds no flat list; the grouped fill
// runs in the body once stripPrefix_ and the other members are set.
CMenuWithSub::CMenuWithSub(const CRect& size, CControlListenerVx* listener, int32_t tag,
                           SynthAccess_i* synth, CColor fontColor, bool drawText,
                           CBitmap* background, CBitmap* backgroundWhenClicked, int32_t style,
                           bool stripPrefix, bool spare, CHoriTxtAlign align)
    : CMenuSimple(size, listener, tag, synth, fontColor, drawText, background,
                  backgroundWhenClicked, style & ~kCheckStyle, false, spare, align),
      editorListener_(listener),
      fontColor_(fontColor),
      align_(align),
      stripPrefix_(stripPrefix) {
    // Choices reach the forwarder first; editorListener_ keeps the editor's listener for it to
    // pass them on.
    setListener(&forwarder_);
    fillEntries();
}

CMenuWithSub::~CMenuWithSub() {
    clearTables();
}

// Each sub-menu gets forget() and every table is emptied, so no lookup reaches a sub-menu of an
// earlier fill.
void CMenuWithSub::clearTables() {
    removeAllEntry();
    for (CSubMenuVx* sub : subMenus_) sub->forget();
    subMenus_.clear();
    itemMenus_.clear();
    itemEntries_.clear();
    entryItems_.clear();
}

void CMenuWithSub::fillEntries() {
    if (!hasItems()) return;
    clearTables();
    const int32_t end = itemRange() + 1;
    // Every item starts as held by this menu with no entry; each addNext call then places one
    // plain item or one whole group.
    itemMenus_.assign(size_t(end), this);
    itemEntries_.assign(size_t(end), -1);
    for (int32_t position = 0; position < end;) addNext(position, end);
    // The instrument's integer value less the minimum is the item index.
    showItem(synth_->getIntParameter(getTag()) - minimum_);
}

void CMenuWithSub::addNext(int32_t& position, int32_t end) {
    // The last item, or one whose successor lacks its prefix, becomes a plain entry, numbered by
    // the count of plain items placed so far.
    if (position == end - 1 || !sharesPrefix(position, end)) {
        const int32_t entry = int32_t(entryItems_.size());
        addItem(this, position, entry);
        itemMenus_[size_t(position)] = this;
        itemEntries_[size_t(position)] = entry;
        entryItems_.push_back(position);
        ++position;
        return;
    }
    // A group: buildSubMenu moves position past all its items, and the top-level entry opening it
    // is titled with the prefix.
    const int32_t first = position;
    const int32_t length = prefixLength(first);
    buildSubMenu(position, end, length, stripPrefix_);
    CSubMenuVx* sub = subMenus_.back();
    sub->setTitle(subMenuTitle(getSubMenuCount() - 1, first, length));
    addEntry(sub, sub->getTitle().c_str());
}

int32_t CMenuWithSub::prefixLength(int32_t item) const {
    // Example: "Bass$Deep" gives 4, the length of "Bass".
    const size_t dollar = rawItem(item).find('$');
    return dollar == std::string::npos ? 0 : int32_t(dollar);
}

std::string CMenuWithSub::subMenuTitle(int32_t, int32_t item, int32_t length) {
    // The sub-menu index is not used here; the title keeps at most 79 characters, as setTitle
    // does.
    return rawItem(item).substr(0, size_t(std::clamp(length, 0, 79)));
}

bool CMenuWithSub::sharesPrefix(int32_t item, int32_t end) const {
    if (item + 1 >= end) return false;
    const std::string text = rawItem(item);
    const size_t dollar = text.find('$');
    if (dollar == std::string::npos || dollar == 0) return false;
    // Only the next item's first characters are compared, up to this item's "$"; a leading "$"
    // gives an empty prefix and groups nothing.
    return rawItem(item + 1).compare(0, dollar, text, 0, dollar) == 0;
}

void CMenuWithSub::buildSubMenu(int32_t& position, int32_t end, int32_t length, bool strip) {
    // The sub-menu takes this menu's view size and tag, answers to the forwarder, and keeps its
    // first item and the whole range n, so its value is item / n over the whole list.
    auto* sub =
        new CSubMenuVx(getViewSize(), &forwarder_, getTag(), getBackground(),
                       getBackgroundWhenClicked(), fontColor_, getStyle(), position, itemRange());
    sub->setHoriAlign(align_);
    const int32_t first = position;
    bool more = true;
    // Each pass adds the current item, then goes on only while it shares its prefix with the next.
    // With strip, "Bass$Deep" (length 4) skips 5 characters and shows "Deep"; grouped items keep
    // itemEntries_ at -1.
    while (position < end && more) {
        addItemText(sub, position, position - first, strip ? length + 1 : 0);
        itemMenus_[size_t(position)] = sub;
        more = sharesPrefix(position, end);
        ++position;
    }
    subMenus_.push_back(sub);
}

CSubMenuVx* CMenuWithSub::getSubMenuAt(int32_t index) const {
    return index >= 0 && index < getSubMenuCount() ? subMenus_[size_t(index)] : nullptr;
}

COptionMenu* CMenuWithSub::menuOfItem(int32_t item) const {
    return item >= 0 && size_t(item) < itemMenus_.size() ? itemMenus_[size_t(item)] : nullptr;
}

float CMenuWithSub::getValue() const {
    const int32_t entry = getCurrent();
    const int32_t n = itemRange();
    // The top-level entry maps back to its item; an entry not in entryItems_ gives 0.
    if (n <= 0 || entry < 0 || size_t(entry) >= entryItems_.size()) return 0;
    return float(entryItems_[size_t(entry)]) / float(n);
}

int32_t CMenuWithSub::markedEntry() const {
    // For an item in a sub-menu, the top-level entry is the one that opens that sub-menu; a null
    // holder gives -1.
    const COptionMenu* holder = menuOfItem(currentItem_);
    if (holder == this) return itemEntries_[size_t(currentItem_)];
    for (int32_t entry = 0; holder && entry < getNbEntries(); ++entry)
        if (getSubMenu(entry) == holder) return entry;
    return -1;
}

void CMenuWithSub::setCurrentItem(int32_t item) {
    currentItem_ = item;
    const COptionMenu* holder = menuOfItem(item);
    for (CSubMenuVx* sub : subMenus_) sub->setHoldsChoice(sub == holder);
}

COptionMenu* CMenuWithSub::showItem(int32_t item) {
    COptionMenu* holder = menuOfItem(item);
    if (!holder) return nullptr;
    setCurrentItem(item);
    // A plain item sets this menu's entry; an item in a sub-menu sets only that sub-menu's entry,
    // item less its first item (item 7 with first 5 gives entry 2).
    if (holder == this)
        setCurrent(itemEntries_[size_t(item)]);
    else
        holder->setCurrent(item - static_cast<CSubMenuVx*>(holder)->getFirstItem());
    return holder;
}

void CMenuWithSub::setNormalizedValue(float x) {
    // Marked dirty before the range check, so even an empty list redraws.
    setDirty(true);
    if (itemRange() <= 0) return;
    showItem(itemOfValue(x));
}

bool CMenuWithSub::onWheel(CDrawContext* context, const CPoint&, float distance) {
    // Any positive distance moves one item on, any negative one back; zero reports the current
    // item again.
    const int32_t step = distance > 0 ? 1 : (distance < 0 ? -1 : 0);
    const int32_t item = std::clamp(currentItem_ + step, 0, std::max(itemRange(), 0));
    beginEdit();
    COptionMenu* holder = showItem(item);
    // The holder is reported, so the listener reads the value of whichever menu now shows the
    // item.
    if (holder && editorListener_) editorListener_->valueChanged(context, holder);
    endEdit();
    return true;
}

void CMenuWithSub::draw(CDrawContext* context) {
    if (drawText_) {
        COptionMenu* holder = menuOfItem(currentItem_);
        // A sub-menu holding the current item has this menu's view size, so it draws its chosen
        // entry in this menu's place.
        if (holder && holder != this)
            holder->draw(context);
        else
            CMenuSimple::draw(context);
    } else {
        drawControlFace(context, size_, face_);
    }
    setDirty(false);
}

void CMenuWithSub::setFontColor(CColor color) {
    CMenuSimple::setFontColor(color);
    fontColor_ = color;
    for (CSubMenuVx* sub : subMenus_) sub->setFontColor(color);
}

void CMenuWithSub::setHoriAlign(CHoriTxtAlign align) {
    CMenuSimple::setHoriAlign(align);
    align_ = align;
    for (CSubMenuVx* sub : subMenus_) sub->setHoriAlign(align);
}

void CMenuWithSub::ChoiceForwarder::valueChanged(CDrawContext* context, CControl* control) {
    auto* chosen = static_cast<COptionMenu*>(control);
    // A choice here names a top-level entry, which maps to its item; one from a sub-menu gives its
    // first item plus its entry.
    if (chosen == &menu_) {
        const int32_t entry = menu_.getCurrent();
        if (entry >= 0 && size_t(entry) < menu_.entryItems_.size())
            menu_.setCurrentItem(menu_.entryItems_[size_t(entry)]);
    } else {
        menu_.setCurrentItem(static_cast<CSubMenuVx*>(chosen)->getFirstItem() +
                             chosen->getCurrent());
    }
    if (menu_.editorListener_) menu_.editorListener_->valueChanged(context, control);
}

}  // namespace vintrel::gui
