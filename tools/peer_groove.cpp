// The groove's pattern: 16th-note closed hats with an open hat on the last
// off-beat, a syncopated kick, backbeat snare with ghost notes, eighth-note
// ride and claps in the B sections, and a snare fill (16ths, then 32nds)
// every fourth bar. Each velocity gets a fixed pseudo-random spread of ±8,
// drawn in the order the hits are written.
#include "tools/peer_groove.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "tools/python_random.h"

namespace tools {

namespace {

constexpr int kBar = 4 * kGrooveTicksPerQuarter;
constexpr int kSixteenth = kGrooveTicksPerQuarter / 4;
constexpr int kThirtySecond = kGrooveTicksPerQuarter / 8;
constexpr uint32_t kSeed = 20261213u;

// The kick's sixteenths, bar by bar in turn.
const std::vector<std::vector<int>> kKickPatterns = {
    {0, 6, 8, 11}, {0, 3, 8, 10, 14}, {0, 6, 8, 11, 13}, {0, 8, 10}};

bool isSectionB(int bar) {
    return (bar / 8) % 2 == 1;
}

class GrooveWriter {
public:
    void hit(int tick, int key, double velocity) {
        const double spread = random_.uniform(-8.0, 8.0);
        // Python's round(): halves to even, as nearbyint does by default.
        const int v = static_cast<int>(std::nearbyint(velocity + spread));
        hits_.push_back({tick, key, std::clamp(v, 1, 127)});
    }

    void bar(int bar) {
        const int base = bar * kBar;
        const bool fill = bar % 4 == 3 || bar == kGrooveBars - 1;
        const int fillFrom = bar == kGrooveBars - 1 ? 0 : 8;
        // A sixteenth plays unless the fill has taken it.
        auto open = [&](int s16) { return !fill || s16 < fillFrom; };
        for (int k : kKickPatterns[bar % kKickPatterns.size()]) {
            if (open(k)) hit(base + k * kSixteenth, kGrooveKick, k == 0 || k == 8 ? 112 : 92);
        }
        for (int s16 = 0; s16 < 16 && open(s16); ++s16) {
            if (s16 == 14) {
                hit(base + s16 * kSixteenth, kGrooveOpenHat, 96);
            } else {
                const int velocity = s16 % 4 == 0 ? 100 : (s16 % 2 == 0 ? 84 : 62);
                hit(base + s16 * kSixteenth, kGrooveClosedHat, velocity);
            }
        }
        for (int s16 : {4, 12}) {
            if (!open(s16)) continue;
            hit(base + s16 * kSixteenth, kGrooveSnare, 118);
            if (isSectionB(bar)) hit(base + s16 * kSixteenth, kGrooveClap, 104);
        }
        for (int s16 : {7, 15, 10}) {
            if (open(s16)) hit(base + s16 * kSixteenth, kGrooveSnare, 34);
        }
        if (isSectionB(bar)) {
            for (int s8 = 0; s8 < 8; ++s8) {
                if (open(2 * s8))
                    hit(base + s8 * 2 * kSixteenth, kGrooveRide, s8 % 2 == 0 ? 104 : 78);
            }
        }
        if (fill) fillBar(base, fillFrom);
    }

    // Snare 16ths with a crescendo, then 32nds on the last beat, kicks on the beats.
    void fillBar(int base, int fillFrom) {
        const int start = base + fillFrom * kSixteenth;
        const int sixteenths = 12 - fillFrom;
        for (int i = 0; i < sixteenths; ++i) {
            const double rise = static_cast<double>(40 * i) / std::max(1, sixteenths - 1);
            hit(start + i * kSixteenth, kGrooveSnare, 60.0 + rise);
        }
        for (int i = 0; i < 8; ++i)
            hit(base + 12 * kSixteenth + i * kThirtySecond, kGrooveSnare, 80 + 5 * i);
        for (int beat = fillFrom / 4; beat < 4; ++beat)
            hit(base + beat * kGrooveTicksPerQuarter, kGrooveKick, 110);
    }

    std::vector<GrooveHit> take() {
        std::sort(hits_.begin(), hits_.end(), [](const GrooveHit& a, const GrooveHit& b) {
            return std::tie(a.tick, a.key, a.velocity) < std::tie(b.tick, b.key, b.velocity);
        });
        return std::move(hits_);
    }

private:
    PythonRandom random_{kSeed};
    std::vector<GrooveHit> hits_;
};

}  // namespace

std::vector<GrooveHit> peerGrooveHits() {
    GrooveWriter writer;
    for (int bar = 0; bar < kGrooveBars; ++bar) writer.bar(bar);
    return writer.take();
}

int64_t grooveFrame(int tick, float sampleRate) {
    const double seconds = tick * 60.0 / (kGrooveTempo * kGrooveTicksPerQuarter);
    return std::llround(seconds * sampleRate);
}

std::vector<HostNote> grooveNotes(const std::vector<GrooveHit>& hits, float sampleRate,
                                  int firstTick, int endTick) {
    std::vector<HostNote> notes;
    const int64_t origin = grooveFrame(firstTick, sampleRate);
    for (const GrooveHit& h : hits) {
        if (h.tick < firstTick || h.tick >= endTick) continue;
        HostNote n;
        n.frame = grooveFrame(h.tick, sampleRate) - origin;
        n.key = h.key;
        n.velocity = h.velocity;
        n.channel = 0;
        n.length =
            grooveFrame(h.tick + kThirtySecond, sampleRate) - grooveFrame(h.tick, sampleRate);
        notes.push_back(n);
    }
    return notes;
}

}  // namespace tools
