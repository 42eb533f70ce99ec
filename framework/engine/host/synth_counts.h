// SynthCounts: the sizes and texts a plug-in object is built with, fixed for
// its lifetime. The instrument fills one for each output configuration.
#pragma once

struct SynthCounts {
    // Part counts must stay below this; part indices are packed with it.
    static constexpr int kPartLimit = 440;

    int partProgramCount = 0;      // part program slots and stored part program blobs
    int fxProgramCount = 0;        // fx program slots and stored fx program blobs
    int hostProgramCount = 0;      // the programs the host sees
    int parameterTableSize = 0;    // entries of the parameter table
    int mappedParameterCount = 0;  // per-part indices below this map to table entries
    int parameterStride = 0;       // host parameter index = part * stride + entry
    int partCount = 0;             // instruments in the part array, below kPartLimit
    int voiceCount = 0;            // voices; a plug-in with voices is a synth
    int fxPartCount = 0;           // send buses
    int stereoOutputs = 0;
    int monoOutputs = 0;
    const char* productName = "";        // product and effect name; pin labels take two letters
    const char* acceptedPluginIds = "";  // comma-separated four-character ids
    const char* versionText = "";        // source of the vendor version number
    bool exposeParameters = false;       // tell the host a parameter count

    // The limits a plug-in object can be built within: no negative count, the
    // mapped count within the table, fewer parts than kPartLimit, texts present.
    bool isValid() const;
    // The parameter count the host is told.
    int hostParameterCount() const;
    int channelCount() const { return 2 * stereoOutputs + monoOutputs; }
};
