// The skin's table: every image of the editor by id, with its size, how many
// images it stacks (filmstrip frames, button states) and what kind of picture
// it is. The generator draws from it and the tests check the embedded images
// against it. Ids 1 to 128 exist but for the eleven listed as absent; 129
// is the knob movement switch, whose two states say what they do.
#pragma once

#include <cstdint>
#include <span>

namespace vintrel::skin {

enum class SkinKind : uint8_t {
    kPanel,           // a page or frame background: a dark panel
    kKnob,            // a filmstrip of a turning knob
    kWaveKnob,        // a three-way knob, frame k showing the wave it chooses
    kNumberDial,      // a strip of small boxes, frame k showing the number k
    kButton,          // states stacked top to bottom, dark to lit
    kDragModeSwitch,  // knob dragging: a turning arrow (circular), an up-down arrow (linear)
    kPlainButton,     // a button without its centre mark, for a letter drawn on it
    kStackedButton,   // a plain button whose last rows (`rows` of them) a view below covers
    kCellFrame,       // a cell's selection: a rim that lights round a clear inside
    kPad,             // a trigger pad, off and lit
    kRadio,           // a grid of cells: all off above, all lit below
    kRadioPerCell,    // one image per cell, that cell lit
    kRating,          // a strip of segments filling frame by frame
    kHandle,          // a slider handle
    kMarker,          // a small range or slice marker
    kRow,             // a list row's background
    kDropMark,        // a list row with the line that marks where a drop goes
    kIcon,            // a small row icon
    kOverlay,         // a display's frame over a clear inside, drawn over what it shows
};

struct SkinImage {
    int32_t id;
    int32_t width;
    int32_t height;
    int32_t frames;  // images stacked vertically, each height / frames high
    SkinKind kind;
    int32_t columns;      // radio grids: cells across and down
    int32_t rows;         // (a stacked button: the rows a view below covers)
    const char* sizedBy;  // what the size follows
};

std::span<const SkinImage> skinTable();
// The row of an id, or null for an absent id.
const SkinImage* findSkinImage(int32_t id);

constexpr int32_t kFirstSkinId = 1;
constexpr int32_t kLastSkinId = 131;
constexpr int32_t kAbsentSkinIds[] = {49, 89, 103, 115, 117, 119, 120, 122, 123, 125, 126};

}  // namespace vintrel::skin
