// The reverb's network: 16 damped feedback combs (8 per side, read straight or
// with a slow sweep of their read position), 12 allpass diffusers (6 per
// side) and the predelay line, each run over a block of at most kChunk
// samples. Combs and allpasses are independent of each other within a block,
// so each runs its own tight loop over the block instead of all of them per
// sample; the sums come out the same.
#pragma once

namespace reverb_network {

inline constexpr int kCombs = 16;  // 0..7 left, 8..15 right
inline constexpr int kPairs = 8;
inline constexpr int kAllpasses = 12;  // 0..5 left, 6..11 right
inline constexpr int kSideAllpasses = 6;
inline constexpr int kChunk = 256;
// Samples of a predelay length change that fade out and in.
inline constexpr int kFade = 32;
// Each ring has this many samples beyond its length.
inline constexpr int kRingSpare = 10;
// Lengths are given at this rate.
inline constexpr float kNominalRate = 44100.0f;
inline constexpr int kNominalPredelayCapacity = 5515;

struct Comb {
    float* ring = nullptr;  // length + kRingSpare, or null
    int length = 0;
    int nominal = 0;
    int write = 0;
    float sizingRate = kNominalRate;
    float feedback = 0.0f;
    float damping = 0.0f;
    float dampState = 0.0f;
    // Sweep: the read position runs offset + fraction samples ahead of write.
    int offset = 0;
    float fraction = 0.0f;
    float step = 0.0f;  // per sample, signed
    float sweepRate = 0.0f;
    int depth = 16;
};

struct Allpass {
    float* ring = nullptr;
    int length = 0;
    int nominal = 0;
    int index = 0;
    float sizingRate = kNominalRate;
};

struct Predelay {
    float* ring = nullptr;  // capacity + kRingSpare
    int capacity = 0;
    int active = 100;
    int index = 0;
    float fadeOut[kFade] = {};
    float fadeIn[kFade] = {};
    float sizingRate = kNominalRate;
};

// The length of a line of `nominal` samples at 44100 Hz at another rate, in
// single precision and rounded; limited to a bounded ring first.
int scaledLength(float rate, int nominal);
// The sweep step of a comb: its depth swept there and back once per period.
float sweepStepOf(const Comb& comb);

// x[i] = the predelayed in[i] × gain; the index wraps at the active length
// (never past the capacity).
void runPredelay(Predelay& p, const float* in, float* x, int frames, float gain);
// Sets the active length on the audio thread: a length the ring cannot hold
// changes nothing; otherwise the line restarts at the new length with the
// old due-out samples fading out and the newest ones fading in.
void setPredelayLength(Predelay& p, int length);

// sumL[i] += the left comb's output and sumR[i] += the right comb's for input
// x[i]. A left and a right comb run in one loop: their recursions are
// independent, so the processor overlaps them.
void runCombPair(Comb& left, Comb& right, const float* x, float* sumL, float* sumR, int frames);
void runSweptCombPair(Comb& left, Comb& right, const float* x, float* sumL, float* sumR,
                      int frames);
// sL[i] and sR[i] through a left and a right diffuser, in place.
void runAllpassPair(Allpass& left, Allpass& right, float* sL, float* sR, int frames);

}  // namespace reverb_network
