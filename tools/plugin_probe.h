// PluginProbe: a small VST 2 host of our own. It loads a plug-in library,
// drives it through the dispatcher the way a host does (open, sample rate,
// block size, resume, a few blocks, suspend, close) and records what it saw,
// so that the command-line host can print it and the tests can check it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct PinReport {
    std::string label;
    std::string shortLabel;
    int32_t flags = 0;
};

struct CanDoAnswer {
    std::string query;
    intptr_t answer = 0;
};

struct PluginReport {
    bool loaded = false;
    std::string error;
    int32_t magic = 0;
    int32_t uniqueID = 0;
    int32_t version = 0;
    int32_t numPrograms = 0;
    int32_t numParams = 0;
    int32_t numInputs = 0;
    int32_t numOutputs = 0;
    int32_t flags = 0;
    std::string effectName;
    std::string vendor;
    std::string product;
    intptr_t vendorVersion = 0;
    intptr_t category = 0;
    intptr_t vstVersion = 0;
    intptr_t midiInputChannels = 0;
    intptr_t midiOutputChannels = 0;
    std::vector<CanDoAnswer> canDo;
    std::vector<PinReport> outputPins;
    int blocksProcessed = 0;
    bool outputsNearSilent = false;  // every output sample held the ±1e-7 pattern
    bool hostAskedForMidi = false;
};

struct ProbeSettings {
    float sampleRate = 44100.0f;
    int32_t blockSize = 256;
    int blocks = 4;
};

// The capability questions the probe asks: the ones an instrument answers
// and a few it must refuse, including a near miss.
const std::vector<std::string>& probeCanDoQueries();

// Loads the library at path, drives one instance of it and unloads it.
PluginReport probePlugin(const std::string& path, const ProbeSettings& settings = {});

// True when every sample of the block holds the near-silence pattern
// (-1e-7, +1e-7, ... starting negative).
bool isNearSilence(const float* samples, int32_t frames);

}  // namespace tools
