// The framework editor's factories: each makes or takes a control, binds it
// to a binding index (its tag) and hangs it into its parent. Indices outside
// the table are clamped or refused, never used to index it.
#include <algorithm>

#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_drag_source.h"
#include "gui/widgets/buttons/c_file_dialog_3vx.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "gui/widgets/displays/c_label_vx.h"
#include "gui/widgets/displays/c_var_display.h"
#include "gui/widgets/editor/synth_editor.h"
#include "gui/widgets/menus/c_menu_with_sub.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_option_menu.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

namespace {

// Used by the functions that refuse a binding. They return with no effect for any binding outside
// 0 to kMaxBindings - 1, and never clamp it.
bool inTable(int32_t binding) {
    return binding >= 0 && binding < SynthEditor_c::kMaxBindings;
}

// Text edits pick their font by height.
int32_t textEditFont(int32_t height) {
    // Heights fall into bands: 12 gets kNormalFontSmall and 15 gets kNormalFont. Any height below
    // 8 or above 15 falls through to kNormalFontBig.
    if (height >= 8 && height <= 10) return kNormalFontVerySmall;
    if (height >= 11 && height <= 13) return kNormalFontSmall;
    if (height == 14 || height == 15) return kNormalFont;
    return kNormalFontBig;
}

// Light text gets the dark back: the sum of the font colour's components
// decides, dark from 334 on.
CColor textEditBack(CColor font) {
    // Casting red to int32_t first makes the whole sum an int32_t. For example, (200, 100, 50)
    // sums to 350 and gets the dark back, while (100, 100, 100) sums to 300 and gets the light
    // one.
    const int32_t sum = int32_t(font.red) + font.green + font.blue;
    return sum > 333 ? CColor{20, 20, 40, 255} : CColor{240, 240, 255, 255};
}

// Only a height of exactly 10 gets the very small font. Heights 8 and 9 get kNormalFont here,
// unlike in textEditFont.
int32_t valueDisplayFont(int32_t height) {
    if (height == 10) return kNormalFontVerySmall;
    if (height >= 11 && height <= 13) return kNormalFontSmall;
    return kNormalFont;
}

}  // namespace

// Does nothing unless synth, control and parent are all set. The default comes from the synth's
// normalized default, and the control is refreshed from the binding's value before it joins the
// parent.
void SynthEditor_c::attachControl(CControlVx* control, int32_t binding, CViewContainer* parent) {
    if (!synth_ || !control || !parent) return;
    const int32_t b = clampTable(binding);
    slots_[b].control = control;
    control->setDefaultValue(synth_->getNormalizedParameterDefault(b));
    refreshBinding(b, false);
    parent->addView(control);
}

// The kind is set only after attachControl returns, so the refresh inside it still sees the slot's
// earlier kind.
void SynthEditor_c::attachKnob(CControlVx* control, int32_t binding, CViewContainer* parent) {
    if (!synth_ || !control || !parent) return;
    const int32_t b = clampBinding(binding);
    attachControl(control, b, parent);
    slots_[b].kind = ControlSlot::kKnob;
}

// One control is stored in every listed binding's slot, with value tag i for the i-th binding.
// Each pass overwrites the default, so the last binding's default stays. The control joins the
// parent once, even when n is 0 or less.
void SynthEditor_c::attachControlToBindings(CControlVx* control, const int32_t* list, int32_t n,
                                            CViewContainer* parent) {
    if (!synth_ || !control || !parent || !list) return;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t b = clampTable(list[i]);
        slots_[b].control = control;
        control->setDefaultValue(synth_->getNormalizedParameterDefault(b));
        control->setValueTag(i, b);
        refreshBinding(b, false);
    }
    parent->addView(control);
}

void SynthEditor_c::attachControlToBindingRange(CControlVx* control, int32_t first, int32_t n,
                                                CViewContainer* parent) {
    if (!synth_ || !control || !parent) return;
    // Clamping n keeps the writes inside the local array. The bindings first + i are not checked
    // here; attachControlToBindings bounds each one. For example, first 10 and n 3 bind 10, 11 and
    // 12.
    n = std::clamp(n, 0, kMaxBindings);
    std::array<int32_t, kMaxBindings> list;
    for (int32_t i = 0; i < n; ++i) list[i] = first + i;
    attachControlToBindings(control, list.data(), n, parent);
}

void SynthEditor_c::addMenu(CViewContainer* parent, CColor fontColor, int32_t binding, int32_t x,
                            int32_t y, int32_t width, int32_t height, bool checkStyle,
                            bool drawText, bool spare, CHoriTxtAlign align) {
    // Forwards with stripPrefix false. Note that align moves ahead of the flags in createMenu's
    // parameter order.
    createMenu(parent, fontColor, binding, x, y, width, height, align, false, checkStyle, drawText,
               spare);
}

void SynthEditor_c::createMenu(CViewContainer* parent, CColor fontColor, int32_t binding, int32_t x,
                               int32_t y, int32_t width, int32_t height, CHoriTxtAlign align,
                               bool stripPrefix, bool checkStyle, bool drawText, bool spare) {
    if (!synth_ || !parent) return;
    const int32_t b = clampTable(binding);
    auto* menu =
        new CMenuWithSub(CRect(x, y, x + width, y + height), this, b, synth_, fontColor, drawText,
                         nullptr, nullptr, checkStyle ? kCheckStyle : 0, stripPrefix, spare, align);
    // A menu goes into valueControl, not control. Its kind is set before the refresh, unlike a
    // knob's.
    slots_[b].valueControl = menu;
    menu->setDefaultValue(synth_->getNormalizedParameterDefault(b));
    slots_[b].kind = ControlSlot::kMenu;
    refreshBinding(b, false);
    parent->addView(menu);
}

void SynthEditor_c::addTextEdit(CViewContainer* parent, int32_t binding, int32_t x, int32_t y,
                                int32_t width, int32_t height, CColor fontColor, int32_t face,
                                CHoriTxtAlign align, bool stringFlag, bool plain) {
    // Unlike the clamping factories, a binding outside the table or an empty size makes no edit at
    // all.
    if (!synth_ || !parent || width <= 0 || height <= 0 || !inTable(binding)) return;
    auto* edit = new CTextEdit(CRect(x, y, x + width, y + height), this, binding, "",
                               plain ? nullptr : parent->getBackground());
    // A plain edit has no background bitmap, so it is made transparent instead.
    if (plain) edit->setTransparency(true);
    slots_[binding].valueControl = edit;
    slots_[binding].kind = stringFlag ? ControlSlot::kStringEdit : ControlSlot::kTextEdit;
    // The binding is refreshed before the styling below and before the display text is set.
    refreshBinding(binding, false);
    parent->addView(edit);
    edit->setTxtFace(face);
    edit->setFont(textEditFont(height));
    edit->setFontColor(fontColor);
    edit->setBackColor(textEditBack(fontColor));
    edit->setFieldBox(kFieldBoxFill, kFieldBoxRim);
    edit->setHoriAlign(align);
    edit->setBackOffset(CPoint(x, y));
    // The buffer is zeroed so the edit shows empty text if the synth writes nothing into it.
    char text[320] = {};
    synth_->getParameterDisplayText(binding, text, 320);
    edit->setText(text);
}

void SynthEditor_c::addValueDisplay(CViewContainer* parent, int32_t binding, int32_t x, int32_t y,
                                    int32_t width, int32_t height, CColor colour) {
    if (!synth_ || !parent || width <= 0 || height <= 0 || !inTable(binding)) return;
    auto* display = new CVarDisplay(CRect(x, y, x + width, y + height), this, binding, synth_,
                                    parent->getBackground());
    // The display is stored as the slot's control through attachControl. Its kind is overwritten
    // afterwards.
    attachControl(display, binding, parent);
    display->setFont(valueDisplayFont(height));
    display->setColor(colour);
    display->setHoriAlign(kCenterText);
    slots_[binding].kind = ControlSlot::kValueDisplay;
}

// A range below one state makes no button.
void SynthEditor_c::addMultiStateButton(CViewContainer* parent, int32_t binding, int32_t x,
                                        int32_t y, CBitmap* bitmap, bool /*flag*/) {
    // The trailing flag is ignored.
    if (!synth_ || !parent || !bitmap || !inTable(binding)) return;
    // The bitmap stacks one frame per state vertically. For example, min 0 and max 3 give 4
    // states, so a 120-pixel-high bitmap makes a button 30 pixels high.
    const int32_t states = synth_->getParameterMax(binding) - synth_->getParameterMin(binding) + 1;
    // Stops when max is below min, which also keeps the division below from being by zero.
    if (states < 1) return;
    const CRect size(x, y, x + bitmap->getWidth(), y + bitmap->getHeight() / states);
    auto* button = new COnOffButtonVx(size, this, binding, bitmap, states);
    attachControl(button, binding, parent);
    button->setWheelMode(kWheelOnOffButton);
    slots_[binding].kind = ControlSlot::kMultiState;
}

void SynthEditor_c::addRadioButtons(CViewContainer* parent, int32_t binding, int32_t x, int32_t y,
                                    int32_t columns, int32_t rows, CBitmap* bitmap, bool rowMajor) {
    // Only the binding is checked here. synth_, parent and bitmap are passed on as they are.
    if (!inTable(binding)) return;
    edits_[binding].setupRadioButtons(binding, this, synth_, parent, x, y, columns, rows, bitmap,
                                      rowMajor);
}

void SynthEditor_c::addModDepthDisplay(CViewContainer* parent, int32_t binding, int32_t x,
                                       int32_t y, int32_t width, int32_t height) {
    if (!inTable(binding) || !parent || !synth_) return;
    // The display takes the editor's current controlColor_.
    edits_[binding].setupModDepthDisplay(binding, this, synth_, parent,
                                         CRect(x, y, x + width, y + height), controlColor_);
    slots_[binding].kind = ControlSlot::kModDepth;
}

void SynthEditor_c::addParameterLabel(CViewContainer* parent, int32_t binding, int32_t x, int32_t y,
                                      int32_t width, int32_t height, CColor colour) {
    if (!synth_ || !parent || width <= 0 || height <= 0 || !inTable(binding)) return;
    CBitmap* background = parent->getBackground();
    // A label needs the parent's background bitmap and is not made without one.
    if (!background) return;
    auto* label = new CLabelVx(CRect(x, y, x + width, y + height), this, binding, background,
                               kNormalFontSmall, colour, kCenterText);
    char text[320] = {};
    synth_->getParameterDisplayText(binding, text, 320);
    label->setText(text);
    // The label only shows text and takes no mouse input. It is still attached to its binding's
    // slot.
    label->setMouseEnabled(false);
    attachControl(label, binding, parent);
}

// The handle's rectangle is centred on (handle x, handle y); a wide track
// takes the handle's extra height, a tall one its extra width.
void SynthEditor_c::addSlider(int32_t binding, int32_t x, int32_t y, int32_t width, int32_t height,
                              int32_t handleX, int32_t handleY, int32_t extraWidth,
                              int32_t extraHeight, CBitmap* background, CBitmap* handle,
                              CViewContainer* parent) {
    if (!synth_ || !parent || !handle) return;
    const bool wide = width > height;
    // With a wide track and a 20×30 handle with extraHeight 4: hx = 9 and hy = 13, so the knob
    // spans 18 wide and 9 + 9, 13 + 13 + 4 = 30 high.
    const int32_t hx = wide ? (handle->getWidth() - 2) / 2 : (handle->getWidth() - extraWidth) / 2;
    const int32_t hy =
        wide ? (handle->getHeight() - extraHeight) / 2 : (handle->getHeight() - 2) / 2;
    const CRect track(x, y, x + width, y + height);
    const CRect knob(handleX - hx, handleY - hy, handleX + hx + extraWidth,
                     handleY + hy + extraHeight);
    // clampBinding is applied once for the control's tag and again for the slot, both to the same
    // argument.
    attachControl(new CSliderVx(track, knob, this, clampBinding(binding), handle, background),
                  clampBinding(binding), parent);
}

void SynthEditor_c::addTouchArea(CViewContainer* parent, int32_t binding, int32_t command,
                                 int32_t first, int32_t second, int32_t x, int32_t y, int32_t width,
                                 int32_t height, bool repeat) {
    if (!synth_ || !parent) return;
    const int32_t b = clampBinding(binding);
    // command, first, second and repeat go to the touch area unchanged. The binding is clamped
    // first.
    attachControl(new CTouchAreaVx(CRect(x, y, x + width, y + height), this, b, synth_, command,
                                   first, second, repeat),
                  b, parent);
}

void SynthEditor_c::addDragSource(CViewContainer* parent, int32_t binding, int32_t x, int32_t y,
                                  int32_t width, int32_t height, int32_t player) {
    if (!synth_ || !parent) return;
    const int32_t b = clampBinding(binding);
    // The player number selects which transport part the drag source works on.
    attachControl(new CDragSource(CRect(x, y, x + width, y + height), this, b,
                                  synth_->getTransportPart(player)),
                  b, parent);
}

void SynthEditor_c::addFileDialogButton(CViewContainer* parent, int32_t binding, const char* title,
                                        const char* filterName, const char* const* patterns,
                                        const char* registryName, int32_t mode, int32_t x,
                                        int32_t y, int32_t width, int32_t height) {
    if (!synth_ || !parent) return;
    FileDialogSettings settings;
    // Null strings become empty strings, so the settings never hold a null.
    settings.title = title ? title : "";
    settings.filterName = filterName ? filterName : "";
    // Patterns are copied until a null entry or until kMaxPatterns; a null list copies none.
    for (int32_t i = 0; patterns && i < FileDialog_c::kMaxPatterns && patterns[i]; ++i)
        settings.patterns.emplace_back(patterns[i]);
    settings.registryName = registryName ? registryName : "";
    settings.mode = mode;
    // The binding is not clamped here; attachControl bounds it. Every file dialog button is handed
    // the same dialogOwner_.
    attachControl(new CFileDialog3Vx(CRect(x, y, x + width, y + height), this, binding,
                                     &dialogOwner_, settings),
                  binding, parent);
}

void SynthEditor_c::bindParameter(int32_t binding) {
    if (!inTable(binding)) return;
    // The parameter is set up against frontFrame_ as its frame.
    edits_[binding].setup(binding, this, synth_, frontFrame_);
}

void SynthEditor_c::enableBinding(int32_t binding, bool enabled) {
    if (!inTable(binding)) return;
    // Either pointer may be null; each one that is set gets the same enabled state.
    if (slots_[binding].control) slots_[binding].control->setMouseEnabled(enabled);
    if (slots_[binding].valueControl) slots_[binding].valueControl->setMouseEnabled(enabled);
}

}  // namespace vintrel::gui
