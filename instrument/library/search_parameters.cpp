// The four kinds' tables of search parameters, and the builders and writers
// over them.
#include "instrument/library/search_parameters.h"

#include "instrument/grooves/midi_player.h"
#include "instrument/library/search_parameter_table.h"
#include "instrument/settings/kit_glo.h"
#include "sound/sources/slicing/wave_slicer.h"

namespace search_fields {

namespace {

using Tool::Search::LibrarianKitItem_c;
using Tool::Search::LibrarianLoopItem_c;
using Tool::Search::LibrarianMidiItem_c;
using Tool::Search::LibrarianPadItem_c;

using PadTable = SearchParameterTable<LibrarianPadItem_c, LibrarianPadCriteria_c>;
using LoopTable = SearchParameterTable<LibrarianLoopItem_c, LibrarianLoopCriteria_c>;
using KitTable = SearchParameterTable<LibrarianKitItem_c, LibrarianKitCriteria_c>;
using MidiTable = SearchParameterTable<LibrarianMidiItem_c, LibrarianMidiCriteria_c>;

// The search block of the per-sound part.
enum PadSearchParameter : int {
    // The pad search block is 25 consecutive parameter ids of the per-sound part; each is read and
    // written in the program slot of the sound being loaded.
    kPadSName = 88,
    kPadSType = 89,
    kPadSDescription = 90,
    kPadSGenerator = 91,
    kPadSSoundLength = 92,
    kPadSSampleRate = 93,
    kPadSBitDepth = 94,
    kPadSChannels = 95,
    kPadSRating = 96,
    // Four user text fields, 97..100, reached in padTable as kPadSUser1 + 0..3.
    kPadSUser1 = 97,  // .. 100
    kPadNameCriteria = 101,
    kPadDescriptionCriteria = 102,
    kPadSoundLengthCriteria = 103,
    kPadSampleRateCriteria = 104,
    kPadBitDepthCriteria = 105,
    kPadChannelsCriteria = 106,
    kPadRatingCriteria = 107,
    // Their four operators, 108..111, in the same order.
    kPadUser1Criteria = 108,  // .. 111
    kPadCriteriaMode = 112,
};

// Built once, on the first call, and kept for the process; the brace groups follow the table's
// member order: texts, integer texts, decimal texts, plain values, operators, then the mode
// parameter.
const PadTable& padTable() {
    using P = LibrarianPadItem_c;
    using C = LibrarianPadCriteria_c;
    // Type and generator sit among the plain values, so they pass as numbers through getValue and
    // setValue, not as typed texts; sound length is written back with six decimals, 2.5 as
    // "2.500000", and an unset length below 0 as an empty field.
    static const PadTable table{
        {{kPadSName, &P::name},
         {kPadSDescription, &P::description},
         {kPadSUser1, &P::user1},
         {kPadSUser1 + 1, &P::user2},
         {kPadSUser1 + 2, &P::user3},
         {kPadSUser1 + 3, &P::user4}},
        {{kPadSSampleRate, &P::sampleRate}, {kPadSBitDepth, &P::bitDepth}},
        {{kPadSSoundLength, &P::soundLength, PadTable::DecimalStyle::kSixDecimals}},
        {{kPadSChannels, &P::channels},
         {kPadSRating, &P::rating},
         {kPadSType, &P::type},
         {kPadSGenerator, &P::generator}},
        {{kPadNameCriteria, &C::nameOperator},
         {kPadDescriptionCriteria, &C::descriptionOperator},
         {kPadUser1Criteria, &C::user1Operator},
         {kPadUser1Criteria + 1, &C::user2Operator},
         {kPadUser1Criteria + 2, &C::user3Operator},
         {kPadUser1Criteria + 3, &C::user4Operator},
         {kPadSoundLengthCriteria, &C::soundLengthOperator},
         {kPadSampleRateCriteria, &C::sampleRateOperator},
         {kPadBitDepthCriteria, &C::bitDepthOperator},
         {kPadChannelsCriteria, &C::channelsOperator},
         {kPadRatingCriteria, &C::ratingOperator}},
        kPadCriteriaMode,
    };
    // A reference to the static table, valid for the process.
    return table;
}

// The loop ids come from the slicer itself, so the table needs no block of its own.
const LoopTable& loopTable() {
    using P = LibrarianLoopItem_c;
    using C = LibrarianLoopCriteria_c;
    using S = WaveSlicer_c;
    // Tempo is written back whole: a typed 127.9 is rewritten as "127" after a load, so its
    // fraction is lost; bars, slices, sample rate and bit depth are integer texts.
    static const LoopTable table{
        {{S::kSName, &P::name},
         {S::kSLoopDescription, &P::description},
         {S::kSUser1, &P::user1},
         {S::kSUser2, &P::user2},
         {S::kSUser3, &P::user3},
         {S::kSUser4, &P::user4}},
        {{S::kSLength, &P::bars},
         {S::kSSlices, &P::slices},
         {S::kSSampleRate, &P::sampleRate},
         {S::kSBitDepth, &P::bitDepth}},
        {{S::kSTempo, &P::tempo, LoopTable::DecimalStyle::kWhole}},
        {{S::kSRating, &P::rating}, {S::kSChannels, &P::channels}},
        {{S::kLoopNameCriteria, &C::nameOperator},
         {S::kLoopDescCriteria, &C::descriptionOperator},
         {S::kUser1Criteria, &C::user1Operator},
         {S::kUser2Criteria, &C::user2Operator},
         {S::kUser3Criteria, &C::user3Operator},
         {S::kUser4Criteria, &C::user4Operator},
         {S::kBarsCriteria, &C::barsOperator},
         {S::kSlicesCriteria, &C::slicesOperator},
         {S::kTempoCriteria, &C::tempoOperator},
         {S::kSampleRateCriteria, &C::sampleRateOperator},
         {S::kBitDepthCriteria, &C::bitDepthOperator},
         {S::kChannelsCriteria, &C::channelsOperator},
         {S::kRatingCriteria, &C::ratingOperator}},
        S::kCriteriaMode,
    };
    return table;
}

const KitTable& kitTable() {
    using P = LibrarianKitItem_c;
    using C = LibrarianKitCriteria_c;
    using K = KitGlo_c;
    // The kit has no number texts, so both of those groups are empty; type, multisampled and
    // rating pass as plain values.
    static const KitTable table{
        {{K::kSearchName, &P::name},
         {K::kSearchStyle, &P::style},
         {K::kSearchUser, &P::user1},
         {K::kSearchUser + 1, &P::user2},
         {K::kSearchUser + 2, &P::user3},
         {K::kSearchUser + 3, &P::user4}},
        {},
        {},
        {{K::kSearchType, &P::type},
         {K::kSearchMultisampled, &P::multisampled},
         {K::kSearchRating, &P::rating}},
        {{K::kNameCriteria, &C::nameOperator},
         {K::kStyleCriteria, &C::styleOperator},
         {K::kUserCriteria, &C::user1Operator},
         {K::kUserCriteria + 1, &C::user2Operator},
         {K::kUserCriteria + 2, &C::user3Operator},
         {K::kUserCriteria + 3, &C::user4Operator},
         {K::kRatingCriteria, &C::ratingOperator}},
        K::kCriteriaMode,
    };
    return table;
}

const MidiTable& midiTable() {
    using P = LibrarianMidiItem_c;
    using C = LibrarianMidiCriteria_c;
    using M = MIDIPlayer_c;
    // A groove's category is read from and written to the style search parameter; only name and
    // tempo have operators, and tempo is an integer text.
    static const MidiTable table{
        {{M::kSearchName, &P::name}},
        {{M::kSearchTempo, &P::tempo}},
        {},
        {{M::kSearchStyle, &P::category}},
        {{M::kNameCriteria, &C::nameOperator}, {M::kTempoCriteria, &C::tempoOperator}},
        M::kCriteriaMode,
    };
    return table;
}

}  // namespace

// The caller must pass a valid program slot; loadPadFromLibrary checks the range first.
LibrarianPadCriteria_c padCriteriaFromParameters(const Part_c& soundPart, int sound) {
    return criteriaFromParameters(soundPart, sound, padTable());
}

void padCriteriaToParameters(Part_c& soundPart, int sound, const LibrarianPadCriteria_c& criteria) {
    // Every row is written through the part's setters, texts first and the mode last, so each
    // field is reported as a parameter change.
    criteriaToParameters(soundPart, sound, criteria, padTable());
}

// The loop, kit and groove fields each live in slot 0 of their own part.
LibrarianLoopCriteria_c loopCriteriaFromParameters(const Part_c& slicer) {
    return criteriaFromParameters(slicer, 0, loopTable());
}

void loopCriteriaToParameters(Part_c& slicer, const LibrarianLoopCriteria_c& criteria) {
    criteriaToParameters(slicer, 0, criteria, loopTable());
}

LibrarianKitCriteria_c kitCriteriaFromParameters(const Part_c& kitPart) {
    return criteriaFromParameters(kitPart, 0, kitTable());
}

void kitCriteriaToParameters(Part_c& kitPart, const LibrarianKitCriteria_c& criteria) {
    criteriaToParameters(kitPart, 0, criteria, kitTable());
}

// A blank integer text reads as -1, not set, and is written back as an empty field.
LibrarianMidiCriteria_c midiCriteriaFromParameters(const Part_c& groovePlayer) {
    return criteriaFromParameters(groovePlayer, 0, midiTable());
}

void midiCriteriaToParameters(Part_c& groovePlayer, const LibrarianMidiCriteria_c& criteria) {
    // The groove fields belong to the player passed in, which the loaders give as groove player 0.
    criteriaToParameters(groovePlayer, 0, criteria, midiTable());
}

}  // namespace search_fields
