// SoundingParts: which of an engine's parts sound at this moment (a voice, an
// effect tail, events waiting), so that a slice walks only those and a silent
// part costs nothing. One bit per part, in part order: a walk over the bits
// visits the sounding parts in the order the full walk would, so the buses
// sum in the same order and the output does not change.
//
// Threads: join may be called from any thread (events are queued, programs
// installed elsewhere); forEach and leave run on the audio thread. The bits
// are fixed at construction, so the audio thread never allocates.
#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>

class SoundingParts {
public:
    static constexpr int kMaxParts = 512;

    // Out-of-range indices are ignored.
    void join(int part) {
        if (part >= 0 && part < kMaxParts) words_[part / 64].fetch_or(bitOf(part));
    }
    void leave(int part) {
        if (part >= 0 && part < kMaxParts) words_[part / 64].fetch_and(~bitOf(part));
    }
    bool contains(int part) const {
        return part >= 0 && part < kMaxParts && (words_[part / 64].load() & bitOf(part)) != 0;
    }
    int count() const {
        int n = 0;
        for (const auto& word : words_) n += std::popcount(word.load());
        return n;
    }

    // Calls f(part) for every part below `end` that sounds, lowest first. A
    // part joining a word already read waits for the next walk.
    template <typename F>
    void forEach(int end, F&& f) const {
        for (int w = 0; w < kWords && w * 64 < end; ++w) {
            for (uint64_t bits = words_[w].load(); bits != 0; bits &= bits - 1) {
                const int part = w * 64 + std::countr_zero(bits);
                if (part >= end) return;
                f(part);
            }
        }
    }

private:
    static constexpr int kWords = kMaxParts / 64;
    static uint64_t bitOf(int part) { return uint64_t{1} << (part % 64); }

    std::array<std::atomic<uint64_t>, kWords> words_{};
};
