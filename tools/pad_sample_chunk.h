// The program chunk by which a host gives the instrument's current sound a
// sample: one sample-pool block ("TM04") of that sound whose zone 0 names the
// file, written by the project's own parameter-set code exactly as the
// instrument writes its programs. Loading it resets the sound's other
// settings to their defaults; its key and MIDI channel are kept elsewhere and
// stay as they were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// The chunk's bytes; empty when the path does not fit the zone's file name
// or the block cannot be written.
std::vector<uint8_t> padSampleChunk(const std::string& samplePath);

// A bank chunk of the instrument (as its getChunk gave it) in which pad p
// plays samplePaths[p]: every block is kept but the programs of those pads,
// which are replaced by programs made of padSampleChunk. Empty when the bank
// is not well formed or a path does not fit.
std::vector<uint8_t> bankWithPadSamples(const uint8_t* bank, int64_t length,
                                        const std::vector<std::string>& samplePaths);

}  // namespace tools
