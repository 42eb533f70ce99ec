// Where each control's caption goes on the background of the frame that holds
// it: above, below or beside the control, inside the frame's edges, clear of
// every view the frame may show (its controls and the frames that pages put
// into it) and a little apart from the captions placed before, so that two
// never read as one. The musician reads a knob's or a touch area's name next
// to it; nothing a caption covers can be clicked or be drawn over by a
// control. Where no form of a caption finds room, a smaller size of the same
// font may.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/c_rect.h"

namespace vintrel::gui {

// Which side of its controls a caption keeps to: any, under them only (over
// or beside them it would stand by another control and read as its name),
// or over them only (a table's column heading, on the headings' line).
enum class KeptSide { kAny, kUnder, kOver };

// A control to caption (or several captioned as one: their bounding
// rectangle): its rectangle in the frame and the texts it may show, the full
// one first, then shorter forms for a crowded place.
struct CaptionRequest {
    CRect control;
    std::vector<std::string> texts;
    // Served before all others: a control that shows nothing of its own.
    bool first = false;
    // One of a row of headings over a grid's columns: served left to right,
    // each leaving room for the next.
    bool heading = false;
    // A slider, whose handle may stand anywhere along it, or a wide menu
    // showing its value in its middle: however long, its caption reads best
    // over or under its middle, not before it as a field's.
    bool slider = false;
    KeptSide kept = KeptSide::kAny;
    // Like controls side by side (or stacked) share a row number (-1:
    // none): their captions stand on one side of them, all above, below,
    // left or right, in one size, as one kind of caption reads best placed
    // one way.
    int32_t row = -1;
    // The controls of one block (a filter's knobs round its cutoff knob)
    // share a block number (-1: none): their captions stand on one side of
    // them wherever the room allows it, so the block reads one way, and
    // each of the others where it finds room.
    int32_t block = -1;
};

// A caption in frame coordinates, in the font of that size; an empty box
// where none found room.
struct PlacedCaption {
    CRect box;
    std::string text;
    int32_t fontSize = 0;
    // One of a row of headings, which reads as columns, not as one line.
    bool heading = false;
    // The rectangle of the control it names.
    CRect control = {};
    bool placed() const { return !box.isEmpty(); }
};

// The frame's own rectangle (from 0, 0), the margin its drawn edges take,
// every rectangle no caption may touch, and the controls' rectangles: a
// caption never stands nearer another control than its own, where it would
// read as the other's.
struct CaptionArea {
    CRect frame;
    int32_t margin = 2;
    std::vector<CRect> obstacles;
    std::vector<CRect> controls;
    // The clear pixels a caption's ink keeps from every obstacle (its own
    // control's too) and from the margin: a word that meets a line, a rim or
    // another word reads as one with it. A caption takes every font with
    // them before it stands nearer in any.
    int32_t clear = 0;
};

// A size of the caption font (0 for its own): the width of a text in it and
// the height of a caption's box.
struct CaptionFont {
    std::function<int32_t(std::string_view)> width;
    int32_t height = 9;
    int32_t size = 0;
    // The pixels a text inks in its box (its width and a pixel each side,
    // the font's height), from the box's top left; without it, the box.
    std::function<CRect(std::string_view)> ink = {};
    // The clear pixels its ink keeps round it in this font (the search sets
    // it from the area's).
    int32_t clear = 0;
};

// Pixels kept free between two captions side by side, and one above the
// other. Two captions on one line, one of several words (or two words
// not each over its own control), stand farther apart than the words of
// one, else "Pitch Env Decay" and "Pitch Mod Amount" read as one text; two
// in one column keep a clear line between them, else the upper reads as
// the first line of the lower.
constexpr int32_t kCaptionGap = 4;
constexpr int32_t kCaptionLineGap = 3;
constexpr int32_t kPhraseGap = 10;
// Two captions one over the other, the middle of one over the other, read
// as one name of two lines closer than this ("Feedback" beside its knob over
// "Filter" over its own), unless each is a form's label, level beside its
// own control.
constexpr int32_t kCaptionColumnGap = 5;

// Whether two captions stand too close. Two words on one line read as one
// caption ("Group Sends") unless each stands over (or each under) the
// middle of its own control, as the captions of a row of knobs do; two in
// one column read as one name of two lines.
bool captionsMeet(const PlacedCaption& a, const PlacedCaption& b);

// One result per request, in request order. Requests marked first are
// served first; then controls with the fewest free places, so that a roomy
// control does not take the only place a crowded one had. Each request tries
// its forms in the first font, then in the next ones.
std::vector<PlacedCaption> placeCaptions(const CaptionArea& area,
                                         std::span<const CaptionRequest> requests,
                                         std::span<const CaptionFont> fonts);
std::vector<PlacedCaption> placeCaptions(const CaptionArea& area,
                                         std::span<const CaptionRequest> requests,
                                         const CaptionFont& font);

}  // namespace vintrel::gui
