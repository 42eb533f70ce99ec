// The onset detector's constants and its one pass over a sample.
#include "sound/sources/slicing/onset_detector.h"

#include <algorithm>
#include <cmath>

#include "sound/sources/samples/wave_sample.h"

namespace {

// e^(-1 / (sr * seconds)), formed in floats.
float decayOver(float sampleRate, float seconds) {
    // At 48000 Hz and 0.00025 s, the envelope moves over 12 samples, giving e^(-1/12), about 0.92
    // per sample.
    return std::exp(-1.0f / (sampleRate * seconds));
}

// Follows `in`: `release` while the envelope is at or above it, else `attack`.
inline float follow(float envelope, float in, float release, float attack) {
    // A coefficient near 1 makes the envelope move slowly. The release applies while the input is
    // at or below the envelope, and the attack while the input is above it.
    return (envelope - in) * (envelope >= in ? release : attack) + in;
}

// The onset and the trackers of how far the two onset functions moved since
// the previous one.
struct Trackers {
    // The minima start at 999 so that the first add always replaces them.
    float maxF = 0.0f, minF = 999.0f, maxG = 0.0f, minG = 999.0f;

    void add(float f, float g) {
        if (f > maxF) maxF = f;
        if (f < minF) minF = f;
        if (g > maxG) maxG = g;
        if (g < minG) minG = g;
    }
    SliceRecord candidate(int start, int end) const {
        // Strength is the sum of both functions' ranges since the previous onset. The relative
        // field set here is overwritten later by rateAgainstStrongest.
        return {start, end, (maxG - minG) + (maxF - minF), (maxF - minF) / maxF,
                SliceRecord::kUnclassified};
    }
};

inline float stepAt(const float* channel, int k) {
    // k must be at least 1, since the frame before it is read.
    return std::fabs(channel[k] - channel[k - 1]);
}

// The frame before the earliest step in i - 32 .. i larger than twice the
// largest step in i - 63 .. i - 33; i itself when there is none.
int movedBack(const float* left, const float* right, int i) {
    // The scan reaches back to frame i - 64, so i must exceed 63. The caller only calls with i >
    // 64.
    float largest = 0.0f;
    for (int k = i - 63; k <= i - 33; ++k) {
        largest = std::max(largest, stepAt(left, k));
        if (right != nullptr) largest = std::max(largest, stepAt(right, k));
    }
    const float limit = largest * 2.0f;
    for (int k = i - 32; k <= i; ++k) {
        if (stepAt(left, k) > limit || (right != nullptr && stepAt(right, k) > limit)) {
            // k - 1 is the frame just before the jump, so the slice starts ahead of the transient.
            return k - 1;
        }
    }
    return i;
}

}  // namespace

void OnsetDetector_c::updateCoefficients(float sr) {
    // The initial rate of -99.9 never matches a real rate, so the first call always computes. The
    // tuning fields are only read here, so changing them takes effect only when the rate changes.
    if (sr == coefficientRate) return;
    coefficientRate = sr;
    // The hold time is in milliseconds, hence the factor 0.001. At 48000 Hz and 10 ms, hold falls
    // to about 0.37 within 480 samples.
    holdDecay = std::exp(-1.0f / (sr * holdDecayTime * 0.001f));
    fastAttack = decayOver(sr, 0.00025f);
    attackScaleG = 0.35f * decayOver(sr, 0.01f);
    slowMainAttack = decayOver(sr, 0.05f);
    fastMainRelease = decayOver(sr, 0.08f);
    slowMainRelease = decayOver(sr, 0.08f);
    decayF = std::exp(-1.0f / (sr * releaseF * 0.001f));
    slowHighAttack = decayOver(sr, 0.15f);
    fastHighRelease = decayOver(sr, 0.03f);
    slowHighRelease = decayOver(sr, 0.03f);
    decayG = std::exp(-1.0f / (sr * releaseG * 0.001f));
    mainBand.design(AnalysisBiquad::Type::HighPass, 150.0f, 0.7142857f, sr);
    highBand.design(AnalysisBiquad::Type::HighPass, 7500.0f, 1.0f, sr);
}

std::vector<SliceRecord> OnsetDetector_c::detectOnsets(const WaveSample_c& zone) {
    updateCoefficients(static_cast<float>(zone.getFormat().sampleRate));
    std::vector<SliceRecord> found;
    const int n = zone.getLength();
    const float* left = zone.getLeft();
    if (n <= 0 || left == nullptr) return found;
    const float* right = zone.getFormat().channels >= 2 ? zone.getRight() : nullptr;

    // Working copies keep the member filters' state untouched and start each pass from silence.
    AnalysisBiquad main = mainBand, high = highBand;
    main.reset();
    high.reset();
    float e1 = 0.0f, e2 = 0.0f, e3 = 0.0f, e4 = 0.0f;
    float f = 0.0f, g = 0.0f, fPrevious = 0.0f, gPrevious = 0.0f, hold = 0.0f;
    Trackers trackers;
    bool pending = false;
    int onset = 0;

    for (int i = 0; i < n; ++i) {
        const float x = right == nullptr ? left[i] : (left[i] + right[i]) * 0.5f;
        const float a = std::fabs(main.run(x));
        const float b = std::fabs(high.run(x));
        e1 = follow(e1, a, fastMainRelease, fastAttack);
        e2 = follow(e2, a, slowMainRelease, slowMainAttack);
        e3 = follow(e3, b, fastHighRelease, fastAttack);
        e4 = follow(e4, b, slowHighRelease, slowHighAttack);
        const float d = std::fabs(e1 - e2) * 2.0f;
        const float e = std::fabs(e3 - e4) * 6.0f;
        f = (f - d) * (f >= d ? decayF : fastAttack) + d;
        // The attack coefficient of g grows with g itself, as g times attackScaleG plus
        // fastAttack, so a large g follows a rise more slowly.
        g = g >= e ? (g - e) * decayG + e : (g - e) * (g * attackScaleG + fastAttack) + e;
        hold = hold * holdDecay;
        // risingF is negative when f has risen above its previous value by more than the hold plus
        // the margin. Setting hold to 1 after a hit raises that bar until hold decays.
        const float risingF = hold + fPrevious + riseMarginF - f;
        // The trackers take the detecting frame's values before the check, so those values count
        // toward the candidate that closes here.
        trackers.add(f, g);
        if (risingF < 0.0f) hold = 1.0f;
        const float risingG = hold + gPrevious + riseMarginG - g;
        if (risingG < 0.0f || risingF < 0.0f) {
            hold = 1.0f;
            // Without 64 frames of history and 8 frames ahead, the onset stays at the detecting
            // frame.
            const int position = (i > 64 && i + 8 < n) ? movedBack(left, right, i) : i;
            // The first detection only opens a candidate, so frames before it belong to none. A
            // closed candidate ends at i - 1, while the next may start up to 33 frames earlier
            // than i, so neighbouring ranges can overlap.
            if (pending) {
                found.push_back(trackers.candidate(onset, i - 1));
                trackers = Trackers();
            } else {
                pending = true;
            }
            onset = position;
        }
        fPrevious = f;
        gPrevious = g;
    }
    // The last open candidate runs to the sample's final frame.
    if (pending) found.push_back(trackers.candidate(onset, n - 1));
    return found;
}
