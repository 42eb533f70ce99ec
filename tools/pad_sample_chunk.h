// The program chunks by which a host gives the instrument's sounds a sample:
// the sample-pool block ("TM04") of a sound whose zone 0 names the file,
// written by the project's own parameter-set code exactly as the instrument
// writes its programs, put in place of that block in the sound's program as
// the instrument gave it, so that the sound keeps every other setting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// A sample file of a sound's zone, played for velocities low .. high.
struct PadZone {
    std::string path;
    int velocityLow = 1;
    int velocityHigh = 127;
};

// The chunk's bytes; empty when the path does not fit the zone's file name
// or the block cannot be written.
// With the sound's current block given, its zones keep their keys and
// windows and only zone 0's file name changes.
std::vector<uint8_t> padSampleChunk(const std::string& samplePath, const uint8_t* current = nullptr,
                                    int currentSize = 0);
// The same with zone z playing zones[z] (file and velocity range).
std::vector<uint8_t> padZonesChunk(const std::vector<PadZone>& zones,
                                   const uint8_t* current = nullptr, int currentSize = 0);

// A program chunk of the instrument (as its getChunk gave it for one sound)
// with its sample-pool block replaced by padSampleChunk, or that block added
// when it had none. Empty when the program is not well formed or the path
// does not fit.
std::vector<uint8_t> programWithPadSample(const uint8_t* program, int64_t length,
                                          const std::string& samplePath);
std::vector<uint8_t> programWithPadZones(const uint8_t* program, int64_t length,
                                         const std::vector<PadZone>& zones);

// A bank chunk of the instrument (as its getChunk gave it) in which pad p
// plays samplePaths[p]: every block is kept, and the programs of those pads
// get their sample as programWithPadSample gives it. Empty when the bank
// is not well formed or a path does not fit.
std::vector<uint8_t> bankWithPadSamples(const uint8_t* bank, int64_t length,
                                        const std::vector<std::string>& samplePaths);
// The same with pad p playing zones[p]; a pad with no zones keeps its program.
std::vector<uint8_t> bankWithPadZones(const uint8_t* bank, int64_t length,
                                      const std::vector<std::vector<PadZone>>& zones);

}  // namespace tools
