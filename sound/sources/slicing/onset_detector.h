// OnsetDetector_c: finds where the hits of a loop begin. It follows two bands
// of the sample (above 150 Hz and above 7500 Hz) with fast and slow envelopes,
// turns their difference into two onset functions, and reports a hit where
// either function rises faster than a decaying hold allows. Each hit is moved
// back to just before the first large step of the raw samples, so that a
// slice starts before its transient, not inside it. The candidates it gives
// run from one hit to the frame before the next one's detection.
//
// All arithmetic is in 32-bit floats, in the order written, so that the same
// sample always gives the same slices.
#pragma once

#include <vector>

#include "sound/sources/slicing/analysis_biquad.h"
#include "sound/sources/slicing/slice_record.h"

class WaveSample_c;

class OnsetDetector_c {
public:
    OnsetDetector_c() = default;

    // Computes the rate-dependent constants; nothing when they already
    // belong to `sampleRate`.
    void updateCoefficients(float sampleRate);
    // The candidates of the zone's sample in order of position, class 3;
    // none for an empty zone.
    std::vector<SliceRecord> detectOnsets(const WaveSample_c& zone);

    // The tuning of the detector.
    float releaseG = 27.0f;       // ms, high-band onset function
    float releaseF = 35.0f;       // ms, main-band onset function
    float holdDecayTime = 10.0f;  // ms
    float riseMarginF = 0.0003f;
    float riseMarginG = 0.0001f;

    // Computed for `coefficientRate`.
    float holdDecay = 0.0f;        // kH
    float fastAttack = 0.0f;       // kA
    float attackScaleG = 0.0f;     // kS
    float slowMainAttack = 0.0f;   // kMa
    float fastMainRelease = 0.0f;  // kMf
    float slowMainRelease = 0.0f;  // kMs
    float decayF = 0.0f;           // kF
    float slowHighAttack = 0.0f;   // kHa
    float fastHighRelease = 0.0f;  // kHf
    float slowHighRelease = 0.0f;  // kHs
    float decayG = 0.0f;           // kG
    AnalysisBiquad mainBand;       // high-pass 150 Hz, Q 0.7
    AnalysisBiquad highBand;       // high-pass 7500 Hz, Q 0.5
    float coefficientRate = -99.9f;
};
