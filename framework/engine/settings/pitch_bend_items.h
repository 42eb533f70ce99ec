// The items of the two "Pitch Bend Down Amount" lists (synth-global and per
// part): "link" for -1, then 0 .. 24 semitones, four characters each.
#pragma once

inline constexpr const char* kPitchBendDownItems =
    "link"
    "  0 "
    "  1 "
    "  2 "
    "  3 "
    "  4 "
    "  5 "
    "  6 "
    "  7 "
    "  8 "
    "  9 "
    " 10 "
    " 11 "
    " 12 "
    " 13 "
    " 14 "
    " 15 "
    " 16 "
    " 17 "
    " 18 "
    " 19 "
    " 20 "
    " 21 "
    " 22 "
    " 23 "
    " 24 ";
