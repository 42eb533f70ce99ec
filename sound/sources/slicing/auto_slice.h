// The analysis that cuts a loop by itself: its onsets found, each candidate
// rated against the strongest and given a drum class, and at most 64 kept in
// order of position. The loop slicer stores the result as its detected slices
// and lets its threshold choose the ones that play.
#pragma once

#include <vector>

#include "sound/sources/slicing/slice_record.h"

class OnsetDetector_c;
class WaveSample_c;

// Each candidate's relative strength := strength x (1 / the largest strength);
// all 0 when no strength is above 0 (no division by zero).
void rateAgainstStrongest(std::vector<SliceRecord>& candidates);

// One classifier, reset once, classifies the candidates in list order, so
// each sees the class of the one before.
void classifyCandidates(const WaveSample_c& zone, std::vector<SliceRecord>& candidates);

// Up to 64 candidates are kept as the detector gave them. Of more, the 64
// strongest are kept in order of position, joined end to start: the first
// starts at 0, each ends one frame before the next starts and the last ends
// at `sampleLength`.
std::vector<SliceRecord> keepStrongestSlices(std::vector<SliceRecord> candidates, int sampleLength);

// The whole analysis of the zone's sample; empty when no onset is found.
std::vector<SliceRecord> autoSlice(const WaveSample_c& zone, OnsetDetector_c& detector);
