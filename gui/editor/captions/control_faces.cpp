// Faces for the built controls, from the touch area names and the caption
// tables.
#include "gui/editor/captions/control_faces.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/editor/captions/caption_widths.h"
#include "gui/editor/captions/control_captions.h"
#include "gui/editor/captions/page_captions.h"
#include "gui/editor/captions/touch_area_names.h"
#include "gui/editor/editor_colours.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/base/synth_access.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "gui/widgets/menus/c_menu_with_sub.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_view_container.h"
#include "platform/gui/text_painter.h"

namespace vintrel::gui {

namespace {

// Faces at least this large both ways get a rim, as a button has.
constexpr int32_t kRimmedSize = 11;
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
constexpr int32_t kFaceSizes[] = {0, kSmallCaptionSize, kSmallestFaceSize};
// The clear pixels a word keeps inside its rim or plate: a word that meets
// a line reads as cut.
constexpr int32_t kWordClear = 2;

// Whether a word drawn centred on `area` in a size keeps `keep` pixels
// from each of its edges.
bool wordFits(const std::string& word, int32_t size, const CRect& area, int32_t keep) {
    const CRect ink = captionTextInk(word, size, area.width(), area.height());
    return !ink.isEmpty() && ink.left >= keep && ink.top >= keep &&
           ink.right <= area.width() - keep && ink.bottom <= area.height() - keep;
}

// The clear rows at the top of a picture's rectangle (its first image, or a
// cell of it), taken as the clear round its rim on every side.
int32_t clearRound(const PixelBuffer& pixels, const CRect& image) {
    for (int32_t by = 0; by < image.height() / 2; ++by)
        for (int32_t x = image.left; x < image.right; ++x)
            if ((pixels.at(x, image.top + by) >> 24) != 0) return by;
    return 0;
}

// The clear pixels a word keeps inside the plate a low button draws: the
// plate has no line for the word to run into, only its filled edge.
constexpr int32_t kPlateClear = 1;

// How far inside a control's face its word keeps: within the rim of its
// picture or its face, or the plate a low button draws.
int32_t wordInset(const CControl& control, const CRect& area, bool rim) {
    if (rim)
        return area.height() < TextPainter::lineHeight(kCaptionFont) + 2 ? kPlateClear
                                                                         : 1 + kWordClear;
    const auto* button = dynamic_cast<const COnOffButtonVx*>(&control);
    const CBitmap* bitmap = button ? button->getBitmap() : nullptr;
    if (!bitmap) return kWordClear;
    const CRect image(0, 0, bitmap->getWidth(), control.getViewSize().height());
    return clearRound(bitmap->pixels(), image) + 1 + kWordClear;
}

// The first name that fits on the area, its ink clear of the rim, in the
// caption font, else in its smaller size, else in the smallest size a face
// takes, with the font that fits; empty where none does. A shorter name in
// the caption font beats a longer one in a smaller size: a word smaller than
// its neighbours reads as less important. Sizes above `largest` are not
// tried.
std::string fittingName(const std::vector<std::string>& names, const CRect& area, int32_t keep,
                        FontRequest& font, int32_t largest = 0) {
    for (int32_t size : kFaceSizes) {
        if (largest && (size == 0 || size > largest)) continue;
        for (const std::string& name : names)
            if (wordFits(name, size, area, keep)) {
                font = kCaptionFont;
                font.size = size;
                return name;
            }
    }
    return {};
}

// The pixel size of a face's word.
int32_t sizeOf(const FontRequest& font) {
    return fontLookFor(font).pixelSize;
}

CRect faceArea(const CControl& control) {
    CRect area = control.getMouseableArea();
    area.bound(control.getViewSize());
    return area;
}

// The pixels of its frame a rim leaves by each edge: the frame's two edge
// lines and a clear pixel inside them.
constexpr int32_t kEdgeClear = 3;

// A rimmed face that would stand on or right by its frame's edge lines
// leaves the pixels by them clear; the area its word fits in shrinks with
// it.
void keepClearOfEdges(ControlFace& face, CRect& area, const CRect& frame) {
    if (!face.rim) return;
    face.clear = {std::max(kEdgeClear - area.left, 0), std::max(kEdgeClear - area.top, 0),
                  std::max(area.right - (frame.width() - kEdgeClear), 0),
                  std::max(area.bottom - (frame.height() - kEdgeClear), 0)};
    area = face.within(area);
}

std::vector<std::string> namesOf(const CTouchAreaVx& area) {
    return touchAreaNames(area.command(), area.secondArgument());
}

void dressTouchArea(CTouchAreaVx& area, const CRect& frame) {
    CRect r = faceArea(area);
    ControlFace face = plainFace();
    face.rim = r.width() >= kRimmedSize && r.height() >= kRimmedSize;
    keepClearOfEdges(face, r, frame);
    face.label = fittingName(namesOf(area), r, wordInset(area, r, true), face.font);
    if (!face.label.empty())
        face.rim = true;
    else
        face.symbol = touchAreaSymbol(area.command(), area.secondArgument());
    area.setFace(std::move(face));
}

void dressByBinding(CControl& control, const CRect& frame) {
    ControlFace face = bindingFace(control.getTag());
    if (isHelperMenu(control)) face.symbol = FaceSymbol::kMenu;
    if (face.empty()) return;
    ControlFace dressed = plainFace();
    CRect area = faceArea(control);
    // A menu's word is rimmed, as a button's: a press on it opens the menu.
    dressed.rim = !face.label.empty() && dynamic_cast<CMenuBase*>(&control) != nullptr;
    keepClearOfEdges(dressed, area, frame);
    if (!face.label.empty())
        dressed.label = fittingName(bindingFaceWords(control.getTag()), area,
                                    wordInset(control, area, dressed.rim), dressed.font);
    // A word that found no room leaves the symbol, if any, with no rim.
    if (dressed.label.empty()) {
        dressed.rim = false;
        dressed.clear = {};
        dressed.symbol = face.symbol;
    }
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

// How far inside a radio cell's word area its word keeps: within the rim
// its picture draws round the cell.
int32_t cellInset(const CRadioButtonVx& radio) {
    const CBitmap* bitmap = radio.getBitmap();
    if (!bitmap || radio.cellCount() == 0) return kWordClear;
    const CRect cell = radio.cellRect(0);
    const CRect size = radio.getViewSize();
    const CRect image(cell.left - size.left, cell.top - size.top, cell.right - size.left,
                      cell.bottom - size.top);
    return clearRound(bitmap->pixels(), image) + 1 + kWordClear;
}

// The caption font, or the first smaller size in which every word fits its
// cell clear of the cell's rim: small cells show their words smaller.
FontRequest cellFont(const CRadioButtonVx& radio, const std::vector<std::string>& words) {
    FontRequest font = kCaptionFont;
    const int32_t keep = cellInset(radio);
    for (int32_t size : kFaceSizes) {
        font.size = size;
        bool fits = true;
        for (size_t k = 0; k < words.size() && fits; ++k) {
            const CRect area = radio.labelRect(int32_t(k));
            fits = wordFits(words[k], size, CRect(0, 0, area.width(), area.height()), keep);
        }
        if (fits) return font;
    }
    return font;
}

// Touch areas of one height side by side, their tops level (within a pixel
// or two: the librarian's close button stands a pixel below its row), or
// of one size stacked in a column, their lefts level: one row of buttons,
// whose words read in one size.
bool oneRowOfButtons(const CControl& a, const CControl& b) {
    constexpr int32_t kRowGap = 40;
    constexpr int32_t kLevel = 2;
    const CRect ra = a.getViewSize(), rb = b.getViewSize();
    const int32_t gap = std::max(ra.left - rb.right, rb.left - ra.right);
    const int32_t down = std::max(ra.top - rb.bottom, rb.top - ra.bottom);
    const bool row = std::abs(ra.top - rb.top) <= kLevel && gap <= kRowGap;
    const bool column = ra.left == rb.left && ra.width() == rb.width() && down <= kRowGap;
    return ra.height() == rb.height() && (row || column);
}

// Each row of worded buttons takes the size its smallest word needed, and
// each button its first name that fits in that size; a button lowered may
// lower its other neighbours in turn.
void evenRows(CModulFrameVx& frame) {
    std::vector<CTouchAreaVx*> worded;
    for (int32_t i = 0; i < frame.getNbViews(); ++i)
        if (auto* area = dynamic_cast<CTouchAreaVx*>(frame.getView(i));
            area && !area->face().label.empty())
            worded.push_back(area);
    for (bool lowered = true; lowered;) {
        lowered = false;
        for (CTouchAreaVx* area : worded) {
            int32_t smallest = sizeOf(area->face().font);
            for (CTouchAreaVx* other : worded)
                if (oneRowOfButtons(*area, *other))
                    smallest = std::min(smallest, sizeOf(other->face().font));
            if (smallest >= sizeOf(area->face().font)) continue;
            ControlFace face = area->face();
            const CRect r = face.within(faceArea(*area));
            face.label =
                fittingName(namesOf(*area), r, wordInset(*area, r, true), face.font, smallest);
            if (face.label.empty()) continue;
            area->setFace(std::move(face));
            lowered = true;
        }
    }
}

void dressRadio(const SynthAccess_i* synth, CRadioButtonVx& radio) {
    if (picturesItsCells(radio.getTag())) return;
    RadioWords words = radioWords(radio.getTag());
    if (words.words.empty() && synth) words.words = itemWords(*synth, radio);
    if (words.words.empty()) return;
    const FontRequest font = cellFont(radio, words.words);
    radio.setCellLabels({std::move(words.words), words.band, font, colours::kControl, kLitInk});
}

// A list or frame that begins under a touch area's last rows (the
// performance set's list under its load and save buttons, the sample
// browser's lists under its buttons) covers them: the button takes presses
// and shows its face above it, where it shows.
void keepAboveCoveringViews(CModulFrameVx& frame) {
    for (int32_t i = 0; i < frame.getNbViews(); ++i) {
        auto* area = dynamic_cast<CTouchAreaVx*>(frame.getView(i));
        if (!area) continue;
        CRect shown = area->getViewSize();
        for (int32_t j = 0; j < frame.getNbViews(); ++j) {
            const CView* other = frame.getView(j);
            const CRect r = other->getViewSize();
            if (dynamic_cast<const CViewContainer*>(other) && r.rectOverlap(shown) &&
                r.top > shown.top)
                shown.bottom = r.top;
        }
        if (!(shown == area->getViewSize())) area->setMouseableArea(shown);
    }
}

}  // namespace

void dressControls(const SynthAccess_i* synth, CModulFrameVx& frame) {
    keepAboveCoveringViews(frame);
    for (int32_t i = 0; i < frame.getNbViews(); ++i) {
        auto* control = dynamic_cast<CControl*>(frame.getView(i));
        if (!control) continue;
        if (auto* area = dynamic_cast<CTouchAreaVx*>(control))
            dressTouchArea(*area, frame.getViewSize());
        else if (auto* radio = dynamic_cast<CRadioButtonVx*>(control))
            dressRadio(synth, *radio);
        else
            dressByBinding(*control, frame.getViewSize());
    }
    evenRows(frame);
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
