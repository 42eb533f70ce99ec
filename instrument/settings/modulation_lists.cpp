// The modulation matrix's source and destination names. "Amp Anvelope" is
// spelled as stored programs carry it.
#include "instrument/settings/modulation_lists.h"

namespace {

// One source per row, no older names.
// clang-format off
constexpr const char* kSources[] = {
    "     - - -      ", nullptr,
    "Note played Exp ", nullptr,
    "Note played Lin ", nullptr,
    "Velocity        ", nullptr,
    "Aftertouch      ", nullptr,
    "LFO 1           ", nullptr,
    "LFO 2           ", nullptr,
    "LFO 3           ", nullptr,
    "Pitch Envelope  ", nullptr,
    "Amp Anvelope    ", nullptr,
    "Filter Envelope ", nullptr,
    "Pitch Wheel     ", nullptr,
    "Modulation Wheel", nullptr,
    "BreathController", nullptr,
    "Foot Controller ", nullptr,
    "ExpressionContr ", nullptr,
    "CC16 Controller ", nullptr,
    "CC17 Controller ", nullptr,
    "CC18 Controller ", nullptr,
    "CC19 Controller ", nullptr,
    "Random Unipolar ", nullptr,
    "Random Bipolar  ", nullptr,
    "Alternate       ", nullptr,
    "Const           ", nullptr,
    nullptr,
};

// The shown name, then the two older names accepted when a program is read
// (most rows repeat their shown name there).
constexpr const char* kDestinations[] = {
    "     - - -      ", "Compress. Ratio ", "Compression     ", nullptr,
    "Pitch           ", "Pitch [S]       ", "Pitch [S]       ", nullptr,
    "Pitch [c]       ", "Pitch [c][S]    ", "Pitch [c][S]    ", nullptr,
    "Cutoff          ", "Cutoff          ", "Filter Cutoff   ", nullptr,
    "Cutoff [c]      ", "Cutoff [c]      ", "Cutoff [c]      ", nullptr,
    "Resonance       ", "Resonance       ", "Filter Resonance", nullptr,
    "Resonance [c]   ", "Resonance [c]   ", "Resonance [c]   ", nullptr,
    "Amplitude       ", "Amplitude       ", "Amplitude       ", nullptr,
    "Amplitude [c]   ", "Amplitude [c]   ", "Amplitude [c]   ", nullptr,
    "Pan             ", "Pan             ", "Pan (Stereo Out)", nullptr,
    "Pan [c]         ", "Pan [c]         ", "Pan [c]         ", nullptr,
    "Pitch Level 1[S]", "Pitch Level 1[S]", "Pitch Level 1[S]", nullptr,
    "Pitch Time 1 [S]", "Pitch Time 1 [S]", "Pitch Time 1 [S]", nullptr,
    "Pitch Level 2[S]", "Pitch Level 2[S]", "Pitch Level 2[S]", nullptr,
    "Pitch Time 2 [S]", "Pitch Time 2 [S]", "Pitch Time 2 [S]", nullptr,
    "Amp. Attack [S] ", "Amp. Attack [S] ", "Amp. Attack [S] ", nullptr,
    "Amp. Hold [S]   ", "Amp. Hold [S]   ", "Amp. Hold [S]   ", nullptr,
    "Amp. Decay [S]  ", "Amp. Decay [S]  ", "Amp. Decay [S]  ", nullptr,
    "Amp. Sustain [S]", "Amp. Sustain [S]", "Amp. Sustain [S]", nullptr,
    "Amp. Release [S]", "Amp. Release [S]", "Amp. Release [S]", nullptr,
    "Filter Attack   ", "Filter Attack   ", "Filter Attack   ", nullptr,
    "Filter Hold     ", "Filter Hold     ", "Filter Hold     ", nullptr,
    "Filter Decay    ", "Filter Decay    ", "Filter Decay    ", nullptr,
    "Filter Sustain  ", "Filter Sustain  ", "Filter Sustain  ", nullptr,
    "Filter Release  ", "Filter Release  ", "Filter Release  ", nullptr,
    "Distortion      ", "Distortion      ", "Distortion      ", nullptr,
    "Crusher         ", "Crusher         ", "Crusher         ", nullptr,
    nullptr,
};

// clang-format on

}  // namespace

// Each source is a group of one name closed by nullptr, and a nullptr where a group would begin
// ends the table. A source's position is therefore its group, not its pointer index: "Velocity" is
// group 3 but pointer 6. Every name is padded to sixteen characters, and the 24 groups run from
// the dashed empty source at 0 to "Const" at 23.
const char* const* modulationSourceTable() {
    return kSources;
}

// Each destination is a group of four pointers: its shown name, two accepted names and nullptr. A
// lone nullptr ends the table after 27 groups. Group 0 is the dashed empty destination, which also
// accepts "Compress. Ratio " and "Compression     " from stored programs. All names are stored
// padded to sixteen characters.
const char* const* modulationDestinationTable() {
    return kDestinations;
}
