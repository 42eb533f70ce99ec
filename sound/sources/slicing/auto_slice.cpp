// The steps of the automatic slicing of a loop.
#include "sound/sources/slicing/auto_slice.h"

#include <algorithm>

#include "sound/sources/samples/wave_sample.h"
#include "sound/sources/slicing/drum_classifier.h"
#include "sound/sources/slicing/onset_detector.h"

// Each strength is multiplied by the reciprocal of the largest rather than divided by it:
// strengths 0.5, 2.0 and 1.0 give a scale of 0.5 and relative strengths 0.25, 1.0 and 0.5.
void rateAgainstStrongest(std::vector<SliceRecord>& candidates) {
    float strongest = 0.0f;
    for (const SliceRecord& c : candidates) strongest = std::max(strongest, c.strength);
    const float scale = strongest > 0.0f ? 1.0f / strongest : 0.0f;
    for (SliceRecord& c : candidates) c.relativeStrength = c.strength * scale;
}

void classifyCandidates(const WaveSample_c& zone, std::vector<SliceRecord>& candidates) {
    DrumClassifier_c classifier;
    classifier.reset();
    for (SliceRecord& c : candidates) classifier.classifySlice(zone, c);
}

std::vector<SliceRecord> keepStrongestSlices(std::vector<SliceRecord> candidates,
                                             int sampleLength) {
    // At exactly 64 candidates nothing is sorted or rejoined, so the frame ranges stay as the
    // detector gave them.
    if (candidates.size() <= static_cast<size_t>(kMaxSlices)) return candidates;
    // Equal strengths keep the detector's order, so a result never depends on
    // the sort's whims.
    std::stable_sort(candidates.begin(), candidates.end(), byStrengthDescending);
    candidates.resize(kMaxSlices);
    // The trimmed list must be back in position order before rejoining, because each end is taken
    // from the next kept start.
    std::stable_sort(candidates.begin(), candidates.end(), byStartFrame);
    // Forcing the first start to 0 gives the frames before the earliest kept onset to the first
    // slice.
    candidates.front().startFrame = 0;
    for (size_t i = 0; i + 1 < candidates.size(); ++i) {
        candidates[i].endFrame = candidates[i + 1].startFrame - 1;
    }
    candidates.back().endFrame = sampleLength;
    return candidates;
}

std::vector<SliceRecord> autoSlice(const WaveSample_c& zone, OnsetDetector_c& detector) {
    std::vector<SliceRecord> candidates = detector.detectOnsets(zone);
    if (candidates.empty()) return candidates;
    rateAgainstStrongest(candidates);
    // Classification runs on the full list before trimming, so a kept slice's class may have been
    // weighed against a neighbour that is then dropped, and it used the detector's frame range
    // rather than the rejoined one.
    classifyCandidates(zone, candidates);
    return keepStrongestSlices(std::move(candidates), zone.getLength());
}
