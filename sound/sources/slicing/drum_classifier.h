// DrumClassifier_c: guesses whether a slice of a loop is a kick, a snare or a
// hi-hat from how its energy spreads over five bands (a 25 Hz high-pass feeding
// a 200 Hz low-pass, band-passes at 650 Hz and 3200 Hz and a 9000 Hz
// high-pass), weighted by the slice's onset strength and by the class of the
// slice before it: a weak hit right after a kick or a snare is more likely
// its echo than a hi-hat. Built for one analysis run; arithmetic in 32-bit
// floats except where noted.
#pragma once

#include <cstdint>

#include "sound/sources/slicing/analysis_biquad.h"
#include "sound/sources/slicing/slice_record.h"

class WaveSample_c;

class DrumClassifier_c {
public:
    void updateCoefficients(float sampleRate);
    // Clears the filter states (not the previous class).
    void reset();
    // Sets the candidate's drum class and remembers it as the previous one. A
    // candidate whose frames are all silent is unclassified (class 3).
    void classifySlice(const WaveSample_c& zone, SliceRecord& candidate);

    int32_t getPreviousClass() const { return previousClass; }
    void setPreviousClass(int32_t cls) { previousClass = cls; }

private:
    AnalysisBiquad lowCut;    // high-pass 25 Hz
    AnalysisBiquad body;      // low-pass 200 Hz
    AnalysisBiquad mid;       // band-pass 650 Hz
    AnalysisBiquad presence;  // band-pass 3200 Hz
    AnalysisBiquad air;       // high-pass 9000 Hz
    // Unclassified before the first candidate, so that it takes the neutral
    // weighting rather than that of an imagined kick.
    int32_t previousClass = SliceRecord::kUnclassified;
};
