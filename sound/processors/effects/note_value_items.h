// The item runs of the effects' tempo-synced note-value lists, five characters
// an item. Each run starts at a code that means "off" and goes on in code
// order; the lengths behind the codes are Part_c::noteValueToBeats. Program
// blocks store list values as item texts, so these runs are stored formats:
// every blank counts.
#pragma once

namespace note_value_items {

inline constexpr int kWidth = 5;

// Codes -13 ("off") .. 26: 40 items, the LFO rates of the delay and flanger
// and the filter effect's sweep.
inline constexpr const char* kFromOff13 =
    " Off 16/1*16/1 16/1T 8/1* 8/1  8/1T 4/1* 4/1  4/1T 2/1* 2/1  2/1T 1/1* 1/1  1/1T"
    " 1/2* 1/2  1/2T 1/4* 1/4  1/4T 1/8* 1/8  1/8T1/16*1/16 1/16T1/32*1/32 1/32T"
    " 1/64 5/16 7/16 9/16 5/8 11/1613/16 7/8 15/16";
inline constexpr int kOff13 = -13;

// Codes 3 ("off") .. 17: the delay time.
inline constexpr const char* kFromOff3To17 =
    " Off  1/2  1/2T 1/4* 1/4  1/4T 1/8* 1/8  1/8T1/16*1/16 1/16T1/32*1/32 1/32T";
// Codes 3 ("off") .. 22: the ping-pong delay's taps.
inline constexpr const char* kFromOff3To22 =
    " Off  1/2  1/2T 1/4* 1/4  1/4T 1/8* 1/8  1/8T1/16*1/16 1/16T1/32*1/32 1/32T"
    " 1/64 5/16 7/16 9/16 5/8 ";
inline constexpr int kOff3 = 3;

// Codes 9 ("off") .. 26: the reverb's predelay.
inline constexpr const char* kFromOff9 =
    " Off  1/8  1/8T1/16*1/16 1/16T1/32*1/32 1/32T 1/64 5/16 7/16 9/16 5/8 11/1613/16 7/8 15/16";
inline constexpr int kOff9 = 9;

// Codes 1 .. 17 without "off": the gate's step length.
inline constexpr const char* kFrom1To17 =
    " 1/1  1/1T 1/2* 1/2  1/2T 1/4* 1/4  1/4T 1/8* 1/8  1/8T1/16*1/16 1/16T1/32*1/32 1/32T";

}  // namespace note_value_items
