// Faces for the built controls, from the touch area names and the caption
// tables.
#include "gui/editor/captions/control_faces.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gui/editor/captions/caption_widths.h"
#include "gui/editor/captions/control_captions.h"
#include "gui/editor/captions/page_captions.h"
#include "gui/editor/captions/touch_area_names.h"
#include "gui/editor/editor_colours.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/base/synth_access.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "gui/widgets/menus/c_menu_with_sub.h"

namespace vintrel::gui {

namespace {

// Faces at least this large both ways get a rim, as a button has.
constexpr int32_t kRimmedSize = 11;
// Pixels between a face's word and its rim.
constexpr int32_t kWordMargin = 2;
// Dark ink on a lit picture.
constexpr CColor kLitInk{30, 30, 30, 255};

ControlFace plainFace() {
    ControlFace face;
    face.font = kCaptionFont;
    face.ink = colours::kControl;
    face.litInk = kLitInk;
    return face;
}

// The smallest size a face's word takes.
constexpr int32_t kSmallestFaceSize = 7;

// The first name that fits on the area (within a rim, where it has one) in
// the caption font, else in its smaller size, else in the smallest size a
// face takes, with the font that fits; empty where none does. A shorter
// name in the caption font beats a longer one in a smaller size: the
// buttons of a row show their words in one size, and a word smaller than
// its neighbours reads as less important.
std::string fittingName(const std::vector<std::string>& names, const CRect& area, bool rim,
                        FontRequest& font) {
    const int32_t room = area.width() - (rim ? 2 * kWordMargin : 0);
    auto fits = [&](const std::string& name, int32_t size) {
        FontRequest f = kCaptionFont;
        f.size = size;
        if (fontLookFor(f).pixelSize > area.height() || captionTextWidth(name, size) > room)
            return false;
        font = f;
        return true;
    };
    for (int32_t size : {int32_t(0), kSmallCaptionSize, kSmallestFaceSize})
        for (const std::string& name : names)
            if (fits(name, size)) return name;
    return {};
}

void dressTouchArea(CTouchAreaVx& area) {
    const CRect r = area.getViewSize();
    ControlFace face = plainFace();
    face.rim = r.width() >= kRimmedSize && r.height() >= kRimmedSize;
    face.label =
        fittingName(touchAreaNames(area.command(), area.secondArgument()), r, true, face.font);
    if (!face.label.empty())
        face.rim = true;
    else
        face.symbol = touchAreaSymbol(area.command(), area.secondArgument());
    area.setFace(std::move(face));
}

void dressByBinding(CControl& control) {
    ControlFace face = bindingFace(control.getTag());
    if (isHelperMenu(control)) face.symbol = FaceSymbol::kMenu;
    if (face.empty()) return;
    ControlFace dressed = plainFace();
    if (!face.label.empty())
        dressed.label = fittingName({face.label}, control.getViewSize(), false, dressed.font);
    dressed.symbol = face.symbol;
    if (auto* vx = dynamic_cast<CControlVx*>(&control)) vx->setFace(std::move(dressed));
    if (auto* menu = dynamic_cast<CMenuBase*>(&control)) menu->setFace(std::move(dressed));
}

// The items of a list parameter, one per cell, where each fits its cell.
std::vector<std::string> itemWords(const SynthAccess_i& synth, const CRadioButtonVx& radio) {
    const int32_t tag = radio.getTag();
    const char* items = synth.getParameterItemText(tag);
    const int32_t width = synth.getParameterDecimals(tag) & 0xFFFF;
    const int32_t count = synth.getParameterMax(tag) - synth.getParameterMin(tag) + 1;
    if (!items || width <= 0 || count != radio.cellCount()) return {};
    std::vector<std::string> words;
    for (int32_t i = 0; i < count; ++i) {
        std::string word(items + size_t(i) * size_t(width), size_t(width));
        word.resize(std::min(word.find('\0'), word.size()));
        while (!word.empty() && word.back() == ' ') word.pop_back();
        if (word.empty() || captionTextWidth(word, 0) > radio.cellRect(i).width() - 2) return {};
        words.push_back(std::move(word));
    }
    return words;
}

// The caption font, or the first smaller size in which every word fits its
// cell: small cells (a filter type row's) show their words smaller.
FontRequest cellFont(const CRadioButtonVx& radio, const std::vector<std::string>& words) {
    FontRequest font = kCaptionFont;
    for (int32_t size : {int32_t(0), kSmallCaptionSize, kSmallestFaceSize}) {
        font.size = size;
        bool fits = true;
        for (size_t k = 0; k < words.size() && fits; ++k)
            fits = captionTextWidth(words[k], size) <= radio.cellRect(int32_t(k)).width() - 2;
        if (fits) return font;
    }
    return font;
}

void dressRadio(const SynthAccess_i* synth, CRadioButtonVx& radio) {
    if (picturesItsCells(radio.getTag())) return;
    RadioWords words = radioWords(radio.getTag());
    if (words.words.empty() && synth) words.words = itemWords(*synth, radio);
    if (words.words.empty()) return;
    const FontRequest font = cellFont(radio, words.words);
    radio.setCellLabels({std::move(words.words), words.band, font, colours::kControl, kLitInk});
}

}  // namespace

void dressControls(const SynthAccess_i* synth, CModulFrameVx& frame) {
    for (int32_t i = 0; i < frame.getNbViews(); ++i) {
        auto* control = dynamic_cast<CControl*>(frame.getView(i));
        if (!control) continue;
        if (auto* area = dynamic_cast<CTouchAreaVx*>(control))
            dressTouchArea(*area);
        else if (auto* radio = dynamic_cast<CRadioButtonVx*>(control))
            dressRadio(synth, *radio);
        else
            dressByBinding(*control);
    }
}

bool isHelperMenu(const CControl& control) {
    return dynamic_cast<const CMenuSimple*>(&control) &&
           !dynamic_cast<const CMenuWithSub*>(&control);
}

ControlFace faceOf(const CControl& control) {
    if (const auto* vx = dynamic_cast<const CControlVx*>(&control)) return vx->face();
    if (const auto* menu = dynamic_cast<const CMenuBase*>(&control)) return menu->face();
    return {};
}

bool faceSaysWhatItIs(const ControlFace& face) {
    return !face.label.empty() ||
           (face.symbol != FaceSymbol::kNone && face.symbol != FaceSymbol::kMenu);
}

}  // namespace vintrel::gui
