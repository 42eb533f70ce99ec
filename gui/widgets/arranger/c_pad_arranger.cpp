// The pad arranger: key exchanges and auditions on a grid of pads.
#include "gui/widgets/arranger/c_pad_arranger.h"

#include <cctype>
#include <cstdio>

#include "framework/base/parts/note.h"

namespace vintrel::gui {

namespace {

// The grid has three banks side by side. Each bank is kBankColumns cells across and kRows down, so
// it holds kPadsPerBank pads, and together the banks fill kColumns = 12 columns.
constexpr int32_t kBankColumns = 4;
constexpr int32_t kColumns = 12;
constexpr int32_t kRows = 4;
constexpr int32_t kPadsPerBank = 16;
constexpr int32_t kTextLength = 32;

}  // namespace

// Cells are square, each a twelfth of the control's width. count_ is read back from the base,
// which sized its entries from count.
CPadArranger::CPadArranger(const CRect& size, CControlListenerVx* listener, int32_t tag,
                           int32_t gateParameter, CBitmap* background, SynthAccess_i* synth,
                           int32_t count, CColor textColor)
    : CControlVx(size, listener, tag, count),
      background_(background),
      synth_(synth),
      gateParameter_(gateParameter),
      count_(getEntryCount()),
      textColor_(textColor),
      cellSize_(size.width() / kColumns) {
    // onWheel returns true at once in this mode, so the wheel is taken without any value change.
    wheelMode_ = kWheelIgnored;
}

bool CPadArranger::active() const {
    return synth_ && synth_->getIntParameter(gateParameter_) >= 0;
}

int32_t CPadArranger::keyOf(int32_t pad) const {
    return int32_t(getEntryValue(pad) * 127.4f);
}

// Worked through with s = 20 and a point at (95, 30) from the corner: bankWidth is 80, 95 % 80 /
// 20 = column 0, 30 / 20 = row 1, and 95 / 80 = bank 1, so the pad is 0 + 4 + 16 = 20.
int32_t CPadArranger::padAt(CPoint where) const {
    const int32_t s = cellSize_;
    const int32_t x = where.x - size_.left, y = where.y - size_.top;
    if (s <= 0 || x < 0 || y < 0 || x >= kColumns * s || y >= kRows * s) return -1;
    const int32_t bankWidth = kBankColumns * s;
    const int32_t pad =
        (x % bankWidth) / s + kBankColumns * (y / s) + kPadsPerBank * (x / bankWidth);
    return pad < count_ ? pad : -1;
}

// The inverse of padAt. Pad 20 lies in bank 1, column 0, row 1, so its cell starts 4 cells right
// of the left edge and 1 cell down. The pad is not range-checked.
CRect CPadArranger::cellRect(int32_t pad) const {
    const int32_t bank = pad / kPadsPerBank;
    const int32_t column = pad % kBankColumns, row = (pad % kPadsPerBank) / kBankColumns;
    return CRect(
        {size_.left + cellSize_ * (column + kBankColumns * bank), size_.top + cellSize_ * row},
        cellSize_, cellSize_);
}

std::string CPadArranger::displayText(int32_t id) const {
    // The buffer starts zeroed, and its last byte is forced to 0, so the string ends within
    // kTextLength even if the synth fills every byte.
    char text[kTextLength] = {};
    synth_->getParameterDisplayText(id, text, kTextLength);
    text[kTextLength - 1] = 0;
    return text;
}

// The choice rests on the display text of entry 0's tag. It is kNone while inactive, kNumbers if
// the text starts with a digit, and kNames if it is empty or starts with anything else.
CPadArranger::CellLabels CPadArranger::cellLabels() const {
    if (!active()) return CellLabels::kNone;
    const std::string first = displayText(getTag());
    if (first.empty() || !std::isdigit(static_cast<unsigned char>(first[0])))
        return CellLabels::kNames;
    return CellLabels::kNumbers;
}

std::string CPadArranger::cellText(int32_t pad, CellLabels labels) const {
    if (labels == CellLabels::kNone) return "--";
    // Names are read from consecutive parameter ids: pad 5 reads getTag() + 5.
    if (labels == CellLabels::kNames) return displayText(getTag() + pad);
    return std::to_string(keyOf(pad));
}

std::string CPadArranger::cellText(int32_t pad) const {
    return cellText(pad, cellLabels());
}

void CPadArranger::draw(CDrawContext* context) {
    // The base draw records every entry as drawn and clears the dirty flag before the picture is
    // painted.
    CControlVx::draw(context);
    if (!context) return;
    // The arranger's own picture, not a piece of the page's.
    if (background_) background_->draw(context, size_);
    if (!synth_) return;
    context->setFontColor(textColor_);
    context->setFont(kNormalFontSmall);
    // The label kind is fetched once per draw rather than once per cell.
    const CellLabels labels = cellLabels();
    for (int32_t pad = 0; pad < count_; ++pad)
        context->drawString(cellText(pad, labels), cellRect(pad), false, kCenterText);
}

// This replaces the base mouse loop, so there are no controlClicked, double-click or gesture
// calls. It waits out the press, then compares the cells under the press and under the release.
void CPadArranger::mouse(CDrawContext* context, CPoint& where, int32_t) {
    if (!context || !active()) return;
    // Every entry starts the gesture as the parameters hold it, so an
    // exchange is never taken for unchanged and no stale entry is reported.
    markReported();
    for (ValueEntry& e : entries_) e.edited = e.current;
    pressedCell_ = padAt(where);
    idleWhileHeld(context);
    // The release point is read only after every button is up.
    releasedCell_ = padAt(context->getMouseLocation());
    if (pressedCell_ < 0 || releasedCell_ < 0) return;
    if (pressedCell_ == releasedCell_)
        audition(pressedCell_);
    else
        exchange(context, pressedCell_, releasedCell_);
}

// Both keys are read before either write. Each setEntryValue sets only the edited value and calls
// the listener, so the listener hears two changes. Key 60 is stored as 60/127, which keyOf turns
// back into 60.
void CPadArranger::exchange(CDrawContext* context, int32_t a, int32_t b) {
    const int32_t keyA = keyOf(a), keyB = keyOf(b);
    setEntryValue(context, a, float(keyB) / 127.0f);
    setEntryValue(context, b, float(keyA) / 127.0f);
}

// A note on at kAuditionVelocity is sent to the pad's entry tag. The handler then blocks for
// kAuditionMs and sends the same opcode with velocity 0 to end the note.
void CPadArranger::audition(int32_t pad) {
    NoteC_c note(keyOf(pad), kAuditionVelocity, 0);
    const int32_t tag = getEntryTag(pad);
    synth_->handleOpcode(kAuditionOpcode, tag, 0, &note);
    sleep(kAuditionMs);
    note.velocity = 0;
    synth_->handleOpcode(kAuditionOpcode, tag, 0, &note);
}

}  // namespace vintrel::gui
