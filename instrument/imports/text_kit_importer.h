// TextKitImporter: reads a text kit list (a comma-separated kit of another
// drum program) into the instrument: each layer line becomes one sample zone
// of the pad its note was given, notes taking pads 0..47 in the order they
// first appear. Every value is set through the instrument's parameter
// interface by id, so the usual reactions run and setting a zone's file
// loads it. The loader makes one per import.
#pragma once

#include <array>
#include <string>

#include "instrument/imports/text_kit_line.h"

class Synth;

class TextKitImporter {
public:
    static constexpr int kPads = 48;
    // The list's joined sample path buffer holds 511 characters.
    static constexpr size_t kMaxSamplePath = 511;

    explicit TextKitImporter(Synth& owner);
    ~TextKitImporter() = default;

    // Imports the file; false when it does not open (nothing then changes).
    bool load(const char* path);
    // One layer line, with the sample folder its file names are relative to.
    void parsePadLine(const std::string& folder, const char* line);

private:
    void applyLayer(int pad, const std::string& folder, const TextKitLine& l);
    void setZoneRow(int pad, int layer, const std::string& samplePath, const TextKitLine& l);
    void setFirstLayer(int pad, const TextKitLine& l);
    void setChoke(int pad, const TextKitLine& l);

    Synth& owner;
    std::array<int, kPads> layerCount{};
    std::array<int, kPads> padGroup{};
    int firstExclusiveGroup = -1;
    std::array<int, 128> noteToPad{};
    int padCount = 0;
};
