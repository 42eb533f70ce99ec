// The reverb network's block loops and the predelay's length changes.
#include "sound/processors/effects/reverb/reverb_network.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "sound/processors/effects/ring_sizes.h"
#include "sound/processors/safe_limits.h"

namespace reverb_network {

int scaledLength(float rate, int nominal) {
    const float length = rate * (1.0f / kNominalRate) * static_cast<float>(nominal) + 0.5f;
    return static_cast<int>(
        limitOrLow(length, 0.0f, static_cast<float>(ring_sizes::kMaxFrames - kRingSpare)));
}

float sweepStepOf(const Comb& comb) {
    return static_cast<float>(comb.depth) / comb.sizingRate * comb.sweepRate * 2.0f;
}

void runPredelay(Predelay& p, const float* in, float* x, int frames, float gain) {
    // A ring shrunk under an older length is never read past its capacity.
    const int length = std::min(p.active, p.capacity);
    int index = p.index;
    float* ring = p.ring;
    for (int i = 0; i < frames; ++i) {
        const float out = ring[index];
        ring[index] = in[i];
        if (++index >= length) index = 0;
        x[i] = out * gain;
    }
    p.index = index;
}

void setPredelayLength(Predelay& p, int length) {
    if (length < 0 || length == p.active) return;
    if (length >= p.capacity) return;
    float* ring = p.ring;
    if (p.active >= p.capacity) {
        // The ring shrank under the old length (a sample-rate change).
        p.active = length;
        p.index = 0;
        std::memset(ring, 0, sizeof(float) * static_cast<size_t>(p.capacity));
        return;
    }
    const int old = p.active;
    if (old > kFade && length > kFade) {
        for (int k = 0; k < kFade; ++k) {
            p.fadeOut[k] = static_cast<float>(kFade - k) / kFade * ring[(p.index + k) % old];
            p.fadeIn[k] = static_cast<float>(k) / kFade * ring[(old + p.index - k) % old];
        }
    } else {
        // Nothing of the old line to fade: no stale fades of an earlier change.
        std::fill(std::begin(p.fadeOut), std::end(p.fadeOut), 0.0f);
        std::fill(std::begin(p.fadeIn), std::end(p.fadeIn), 0.0f);
    }
    p.active = length;
    std::memset(ring, 0, sizeof(float) * static_cast<size_t>(p.capacity));
    if (length > kFade) {
        std::memcpy(ring, p.fadeOut, sizeof(p.fadeOut));
        std::memcpy(ring + length - kFade, p.fadeIn, sizeof(p.fadeIn));
    }
    p.index = 0;
}

namespace {

// A comb's loop state, held in registers over a block.
struct CombRun {
    explicit CombRun(Comb& c)
        : comb(c),
          ring(c.ring),
          length(c.length),
          feedback(c.feedback),
          damping(c.damping),
          keep(1.0f - c.damping),
          state(c.dampState),
          write(c.write) {}
    ~CombRun() {
        comb.dampState = state;
        comb.write = write;
    }
    CombRun(const CombRun&) = delete;
    CombRun& operator=(const CombRun&) = delete;

    // One sample: the output due now, the damped feedback and x written in.
    float step(float x) {
        const float y = ring[write];
        state = keep * y + damping * state;
        ring[write] = state * feedback + x;
        if (++write >= length) write = 0;
        return y;
    }

    Comb& comb;
    float* ring;
    int length;
    float feedback;
    float damping;
    float keep;
    float state;
    int write;
};

}  // namespace

void runCombPair(Comb& left, Comb& right, const float* x, float* sumL, float* sumR, int frames) {
    CombRun l(left);
    CombRun r(right);
    for (int i = 0; i < frames; ++i) {
        sumL[i] += l.step(x[i]);
        sumR[i] += r.step(x[i]);
    }
}

namespace {

// The index `ahead` samples past `index` in a ring of `length`.
inline int wrapped(int index, int ahead, int length) {
    int j = index + ahead;
    if (j >= length) j -= length;
    if (j < 0) j += length;
    return j;
}

// One sample's move of the sweep: the fraction carries into the offset.
inline void moveSweep(Comb& c) {
    c.fraction += c.step;
    if (c.fraction >= 1.0f) {
        c.fraction -= 1.0f;
        c.offset += 1;
    } else if (c.fraction < 0.0f) {
        c.offset -= 1;
        c.fraction += 1.0f;
    }
}

// One sample of a swept comb.
inline float sweptStep(Comb& c, float x) {
    const int length = c.length;
    // The offset stays within 0..depth + 1, far below any comb's length.
    const int j = wrapped(c.write, std::clamp(c.offset, -1, length - 1), length);
    const int next = j + 1 >= length ? 0 : j + 1;
    const float y = (1.0f - c.fraction) * c.ring[j] + c.fraction * c.ring[next];
    moveSweep(c);
    if (c.offset > c.depth || c.offset < 0) {
        c.step = -c.step;
        moveSweep(c);
    }
    c.dampState = (1.0f - c.damping) * y + c.damping * c.dampState;
    c.ring[c.write] = c.dampState * c.feedback + x;
    if (++c.write >= length) c.write = 0;
    return y;
}

}  // namespace

void runSweptCombPair(Comb& left, Comb& right, const float* x, float* sumL, float* sumR,
                      int frames) {
    for (int i = 0; i < frames; ++i) {
        sumL[i] += sweptStep(left, x[i]);
        sumR[i] += sweptStep(right, x[i]);
    }
}

void runAllpassPair(Allpass& left, Allpass& right, float* sL, float* sR, int frames) {
    float* ringL = left.ring;
    float* ringR = right.ring;
    const int lengthL = left.length;
    const int lengthR = right.length;
    int l = left.index;
    int r = right.index;
    for (int i = 0; i < frames; ++i) {
        const float yL = ringL[l];
        ringL[l] = yL * 0.5f + sL[i];
        if (++l >= lengthL) l = 0;
        sL[i] = yL - sL[i];
        const float yR = ringR[r];
        ringR[r] = yR * 0.5f + sR[i];
        if (++r >= lengthR) r = 0;
        sR[i] = yR - sR[i];
    }
    left.index = l;
    right.index = r;
}

}  // namespace reverb_network
