// The drum classifier's band sums and scores.
#include "sound/sources/slicing/drum_classifier.h"

#include <algorithm>
#include <cmath>

#include "sound/sources/samples/wave_sample.h"

// Each k is 1 / (2 Q): 0.71428573 is Q 0.7, 0.41666666 is Q 1.2, 0.25 is Q 2 and 0.13157895 is Q
// 3.8. The filters are redesigned on every call, with no check of the rate.
void DrumClassifier_c::updateCoefficients(float sr) {
    using Type = AnalysisBiquad::Type;
    lowCut.design(Type::HighPass, 25.0f, 0.71428573f, sr);
    body.design(Type::LowPass, 200.0f, 0.41666666f, sr);
    mid.design(Type::BandPass, 650.0f, 0.25f, sr);
    presence.design(Type::BandPass, 3200.0f, 0.13157895f, sr);
    air.design(Type::HighPass, 9000.0f, 0.41666666f, sr);
}

void DrumClassifier_c::reset() {
    for (AnalysisBiquad* filter : {&lowCut, &body, &mid, &presence, &air}) filter->reset();
}

void DrumClassifier_c::classifySlice(const WaveSample_c& zone, SliceRecord& candidate) {
    // Every candidate gets freshly designed and cleared filters, so no filter history passes from
    // one slice to the next; only previousClass does.
    updateCoefficients(static_cast<float>(zone.getFormat().sampleRate));
    reset();
    const float* left = zone.getLeft();
    const float* right = zone.getFormat().channels >= 2 ? zone.getRight() : nullptr;
    // The candidate's frames, kept inside the sample.
    const int s = std::max(candidate.startFrame, 0);
    const int e = std::min(candidate.endFrame, zone.getLength() - 1);
    auto mono = [&](int k) { return right == nullptr ? left[k] : (left[k] + right[k]) * 0.5f; };

    float peak = 0.0f;
    // A null left channel leaves the peak at 0, so the second loop, which reads left without a
    // check, is never reached then.
    for (int k = s; k <= e && left != nullptr; ++k) peak = std::max(peak, std::fabs(mono(k)));
    if (peak == 0.0f) {
        // Nothing to weigh: no class rather than a division by zero.
        candidate.drumClass = previousClass = SliceRecord::kUnclassified;
        return;
    }

    // Normalising to a peak of 1 makes the band sums independent of the slice's level.
    const float scale = 1.0f / peak;
    float total = 0.0f, s200 = 0.0f, s650 = 0.0f, s3200 = 0.0f, s9000 = 0.0f;
    for (int k = s; k <= e; ++k) {
        const float h = lowCut.run(mono(k) * scale);
        total += std::fabs(h);
        s200 += std::fabs(body.run(h));
        s650 += std::fabs(mid.run(h));
        s3200 += std::fabs(presence.run(h));
        s9000 += std::fabs(air.run(h));
    }
    // q turns each band sum into a percentage of the high-passed total before the fixed weights
    // are applied.
    const float q = 100.0f / total;
    s650 = s650 * (q * 3.2f);
    s200 = s200 * (q * 1.55f);
    s9000 = s9000 * (q * 2.0f);
    s3200 = s3200 * (q * 4.3f);

    float kick = s650 * 0.09f + s200 - s9000 * 0.1f - s3200;
    float snare =
        static_cast<float>((double(s3200) * 1.9 + double(s650) * 1.6) * 0.5 + double(s9000) * 0.3);
    float hat = s3200 * 0.7f + s9000 * 1.25f - s200 * 0.1f + s650 * 0.05f;

    const float strength = candidate.strength;
    // r2 is about 1 at strength 0.6, where the weighting starts. At strength 0.3, r2 is about
    // 0.25: after a kick, the kick score is quartered and the snare score is scaled by 0.675.
    const float r = static_cast<float>(double(strength) * 1.66667);
    const float r2 = r * r;
    if (previousClass == SliceRecord::kKick && double(strength) < 0.6) {
        kick = kick * r2;
        snare = snare * (r2 * 0.3f + 0.6f);
    } else if (previousClass == SliceRecord::kSnare && double(strength) < 0.6) {
        kick = kick * r2;
        snare = snare * (r2 * 0.5f + 0.4f);
    } else if (strength > 1.0f) {
        // At strength 1.5 the hat score is scaled by 0.4, at 1.9 it becomes 0, and above that it
        // turns negative.
        hat = hat * (1.9f - strength);
    }

    // Dividing by scale multiplies by the peak, so density is the mean absolute high-passed level
    // in the sample's own units. The divisor e - s is one less than the frame count.
    const float density = total / (static_cast<float>(e - s) * scale);
    // Below 0.04 the factor lies between 1.2 and 2: a density of 0.02 scales hat by 1.6, so sparse
    // slices lean toward hi-hat.
    if (!(density >= 0.04f)) hat = hat * ((1.0f - density * 10.0f) * 2.0f);

    // A kick that only ties the snare falls to the snare branch, and any tie with the hat goes to
    // hi-hat.
    const int32_t cls = kick > snare ? (kick > hat ? SliceRecord::kKick : SliceRecord::kHiHat)
                                     : (snare > hat ? SliceRecord::kSnare : SliceRecord::kHiHat);
    candidate.drumClass = previousClass = cls;
}
