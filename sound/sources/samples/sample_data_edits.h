// SampleDataEdits_c: what every holder of sample data has, part or not: the
// in-place edits applied to float sample arrays after a load (offset removal
// with ramped edges, running sums, peak scaling, trimming leading silence) and
// the four hooks by which zones that share one file's data tell their pool of
// changes. The edits work on the arrays they are given and use no state of the
// object; each is a single pass (two for the peak operations) without
// allocation, and does nothing for a null array or a count of 0 or less.
#pragma once

#include "sound/sources/samples/sample_info.h"

class SampleDataEdits_c {
public:
    virtual ~SampleDataEdits_c() = default;

    // Subtracts an offset of sum / (count - w) from the array, ramped in over
    // the first w samples and out over the last w, and scales the result so
    // that it keeps within the old range. Nothing for 40 samples or fewer.
    virtual void removeOffset(float* data, int count, double sum);
    // removeOffset with the sum of all samples: removes the DC offset.
    virtual void removeDcOffset(float* data, int count);
    // Running sum in place: x[i] += x[i - 1].
    virtual void integrate(float* data, int count);
    // First difference in place; undoes integrate.
    virtual void differentiate(float* data, int count);
    // Scales the array so that its peak becomes 1, only when it lies beyond 1.
    virtual void limitPeak(float* data, int count);
    // Scales both channels by one factor so that their common peak becomes 1.
    // Nothing when either array is null.
    virtual void normalizeStereo(float* left, float* right, int count);
    // Scales the array so that its peak becomes 1, unless it is within 1 %.
    virtual void normalize(float* data, int count);
    // Moves the samples from the first one above thresholdDb to the front and
    // answers how many samples were dropped (0 when none exceeds it).
    virtual int trimLeadingSilence(float* data, int count, float thresholdDb);

    // Sharing hooks. The pool hears of a zone whose shared or borrowed data are
    // about to change (it receives a copy of the zone's record) ...
    virtual void sharingChanged(const SampleInfo_c& /*record*/) {}
    // ... a zone gives up sharing before its arrays change or go ...
    virtual void releaseSharing() {}
    // ... the borrowers of a departing zone take its data over ...
    virtual void handOverSharedData(const SampleInfo_c& /*record*/) {}
    // ... and a borrowing zone makes a copy of its own.
    virtual void makeDataPrivate(const SampleInfo_c& /*record*/) {}
};
