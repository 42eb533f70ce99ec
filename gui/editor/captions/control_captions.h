// What the editor's controls say they are where their parameters' names do
// not say it (many are unnamed, others are the librarian's internal criteria
// names): a caption per binding, the words on a radio grid's cells, the face
// of a switch or a text-less menu, and the controls one caption names
// together (a search row's comparison menu with its field, a column of a
// table).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/editor/captions/caption_layout.h"
#include "gui/widgets/base/control_face.h"

namespace vintrel::gui {

// The caption of a binding and its shorter forms; empty where its
// parameter's name serves.
std::vector<std::string> bindingCaption(int32_t binding);

// The words on the cells of a binding's radio grid, in cell order, and the
// height from each cell's top they are centred in (0 for the whole cell);
// no words for a grid without them.
struct RadioWords {
    std::vector<std::string> words;
    int32_t band = 0;
};
RadioWords radioWords(int32_t binding);

// Whether a binding's radio grid shows each option's shape in its picture,
// which then takes no words.
bool picturesItsCells(int32_t binding);

// The face of a binding's switch, menu, drag or file button: a word or a
// symbol; an empty face for one that draws none.
ControlFace bindingFace(int32_t binding);
// The words a binding's face may show, the full one first, then a shorter
// form for a face too small for it; none for a face without a word.
std::vector<std::string> bindingFaceWords(int32_t binding);

// Controls captioned as one: the bindings, the caption and its shorter
// forms, and the controls it stands by without naming them (an envelope
// stage's curve knob, over the time slider its column's caption names).
struct CaptionGroup {
    std::vector<int32_t> bindings;
    std::vector<std::string> texts;
    std::vector<int32_t> alongside = {};
    // One of a row of headings over a grid's columns, served before the
    // other captions.
    bool heading = false;
    // The side a caption keeps to, where it keeps to one: served before the
    // captions that may stand anywhere.
    KeptSide kept = KeptSide::kAny;
};
const std::vector<CaptionGroup>& captionGroups();

// The block a binding's control stands in, whose captions stand on one
// side of its controls where the room allows it: the pad's and the loop
// slice's filter knobs round their cutoff knob; -1 for none.
int32_t captionBlock(int32_t binding);

// A pad cell's or the slice inspector's send knob or route menu: each knob
// stands right over its route menu, whose word ("Snd1") names the send the
// knob feeds, and neither the band between the cell rows nor the inspector's
// top row has room for a caption over them all beside its neighbours'.
// Neither takes a caption.
bool saidByItsRouteWord(int32_t binding);

// The kit frame's unload buttons: each stands at the end of the field whose
// kit or groove it unloads, its cross saying so beside the field and its
// caption; the frame has no room for their words clear of its edges and of
// the buttons under them. They take no caption.
bool saidByItsField(int32_t binding);

// A pad cell's name field, whose text is the name it holds: the cell has no
// room for a caption beside it.
bool showsItsName(int32_t binding);

}  // namespace vintrel::gui
