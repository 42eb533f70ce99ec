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

void runComb(Comb& c, const float* x, float* sum, int frames) {
    float* ring = c.ring;
    const int length = c.length;
    const float feedback = c.feedback;
    const float damping = c.damping;
    const float keep = 1.0f - damping;
    float state = c.dampState;
    int write = c.write;
    for (int i = 0; i < frames; ++i) {
        const float y = ring[write];
        state = keep * y + damping * state;
        ring[write] = state * feedback + x[i];
        if (++write >= length) write = 0;
        sum[i] += y;
    }
    c.dampState = state;
    c.write = write;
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

}  // namespace

void runSweptComb(Comb& c, const float* x, float* sum, int frames) {
    float* ring = c.ring;
    const int length = c.length;
    const float keep = 1.0f - c.damping;
    for (int i = 0; i < frames; ++i) {
        // The offset stays within 0..depth + 1, far below any comb's length.
        const int j = wrapped(c.write, std::clamp(c.offset, -1, length - 1), length);
        const int next = j + 1 >= length ? 0 : j + 1;
        const float y = (1.0f - c.fraction) * ring[j] + c.fraction * ring[next];
        moveSweep(c);
        if (c.offset > c.depth || c.offset < 0) {
            c.step = -c.step;
            moveSweep(c);
        }
        c.dampState = keep * y + c.damping * c.dampState;
        ring[c.write] = c.dampState * c.feedback + x[i];
        if (++c.write >= length) c.write = 0;
        sum[i] += y;
    }
}

void runAllpass(Allpass& a, float* s, int frames) {
    float* ring = a.ring;
    const int length = a.length;
    int index = a.index;
    for (int i = 0; i < frames; ++i) {
        const float y = ring[index];
        ring[index] = y * 0.5f + s[i];
        if (++index >= length) index = 0;
        s[i] = y - s[i];
    }
    a.index = index;
}

}  // namespace reverb_network
