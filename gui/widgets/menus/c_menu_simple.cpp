// List parameter menus from the instrument's item table.
#include "gui/widgets/menus/c_menu_simple.h"

#include <algorithm>
#include <cmath>

namespace vintrel::gui {

CMenuSimple::CMenuSimple(const CRect& size, CControlListenerVx* listener, int32_t tag,
                         SynthAccess_i* synth, CColor fontColor, bool drawText, CBitmap* background,
                         CBitmap* backgroundWhenClicked, int32_t style, bool fill, bool spare,
                         CHoriTxtAlign align)
    : CMenuBase(size, listener, tag, background, backgroundWhenClicked, style),
      drawText_(drawText),
      spare_(spare),
      synth_(synth) {
    // Without an instrument the range, width and table stay empty, so hasItems is false and no
    // entry is ever added.
    if (synth_) {
        minimum_ = synth_->getParameterMin(tag);
        maximum_ = synth_->getParameterMax(tag);
        // Only the low 16 bits of this value give the item width.
        itemWidth_ = synth_->getParameterDecimals(tag) & 0xFFFF;
        items_ = synth_->getParameterItemText(tag);
    }
    setFont(kNormalFontSmall);
    setFontColor(fontColor);
    setHoriAlign(align);
    // With fill false a subclass can lay out the entries itself after construction, as
    // CMenuWithSub does.
    if (fill) fillEntries();
}

void CMenuSimple::draw(CDrawContext* context) {
    if (drawText_)
        COptionMenu::draw(context);
    else
        drawControlFace(context, size_, face_);
    setDirty(false);
}

float CMenuSimple::getValue() const {
    const int32_t n = itemRange();
    // Example: entry 3 of n = 6 gives 0.5.
    return n <= 0 ? 0.0f : float(getCurrent()) / float(n);
}

int32_t CMenuSimple::itemOfValue(float x) const {
    const int32_t n = std::max(itemRange(), 0);
    // The 0.1 absorbs rounding from the value's own division: n = 3 and x = 0.333 give
    // floor(1.099) = 1, where floor(0.999) alone would give 0. Negative x lands on 0, x above 1 on
    // n.
    const float item = std::floor(float(n) * x + 0.1f);
    return item > 0 ? int32_t(std::min(item, float(n))) : 0;
}

void CMenuSimple::setNormalizedValue(float x) {
    setCurrent(itemOfValue(x));
}

bool CMenuSimple::hasItems() const {
    return synth_ && items_ && itemWidth_ > 0 && itemWidth_ < kMaxItemWidth && itemRange() >= 0;
}

std::string CMenuSimple::rawItem(int32_t item, int32_t skip) const {
    if (!hasItems() || item < 0 || item > itemRange()) return {};
    // Item i starts i times w characters into the table; the range check above keeps i within the
    // n + 1 items.
    const char* start = items_ + size_t(item) * size_t(itemWidth_);
    std::string text(start, size_t(itemWidth_));
    // A NUL inside the width ends the item early.
    text.resize(std::min(text.find('\0'), text.size()));
    // A skip at or past the item's length gives an empty text.
    return skip >= 0 && size_t(skip) < text.size() ? text.substr(size_t(skip)) : std::string();
}

void CMenuSimple::addItemText(COptionMenu* target, int32_t item, int32_t index, int32_t skip) {
    if (!target || item < 0 || index < 0 || item > itemRange() || !hasItems()) return;
    std::string text = rawItem(item, skip);
    // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the text is
    // emptied.
    text.erase(text.find_last_not_of(' ') + 1);
    if (const size_t dollar = text.find('$'); dollar != std::string::npos) text[dollar] = ' ';
    target->addEntry(text.c_str(), index);
}

void CMenuSimple::fillEntries() {
    if (!hasItems()) return;
    removeAllEntry();
    // Items 0..n become entries 0..n in order, so entry and item index agree here.
    for (int32_t i = 0; i <= itemRange(); ++i) addItem(this, i, i);
    // The pop-up marks the current entry, wherever later choices move it.
    setCurrent(synth_->getIntParameter(getTag()) - minimum_);
}

}  // namespace vintrel::gui
