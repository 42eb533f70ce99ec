// TextKitImporter: reads a text kit list (a comma-separated kit of another
// drum program) into the instrument: each layer line becomes one sample zone
// of the pad its note was given, notes taking pads 0..47 in the order they
// first appear. The list is read whole first and applied only when a line
// gave a pad, so a file that is no list changes nothing. Every value is set
// through the instrument's parameter interface by id, so the usual reactions
// run and setting a zone's file loads it. The loader makes one per import.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "instrument/imports/text_kit_line.h"

class Synth;

class TextKitImporter {
public:
    static constexpr int kPads = 48;
    // A list gives no more layers than the pads have zones, and is read no
    // further than a kit file may be long: reading stops at either, so a list
    // of any length holds the host's thread no longer.
    static constexpr size_t kMaxLayers = size_t{kPads} * 30;
    // The list's joined sample path buffer holds 511 characters.
    static constexpr size_t kMaxSamplePath = 511;

    explicit TextKitImporter(Synth& owner);
    ~TextKitImporter() = default;

    // Reads the list without changing the instrument: true when it opened
    // and a layer line gave a pad, so that apply has something to set.
    bool read(const char* path);
    // Sets what read took: the header's switch, then every layer in order.
    void apply();

private:
    struct Layer {
        int pad;
        TextKitLine line;
    };

    // One layer line, taken when it parses and its note has a pad.
    void parsePadLine(const char* line);
    void applyLayer(const Layer& layer);
    void setZoneRow(int pad, int layer, const std::string& samplePath, const TextKitLine& l);
    void setFirstLayer(int pad, const TextKitLine& l);
    void setChoke(int pad, const TextKitLine& l);

    Synth& owner;
    // The sample folder of line 2, and the layers that gave a pad.
    std::string folder;
    std::vector<Layer> layers;
    std::array<int, kPads> layerCount{};
    std::array<int, kPads> padGroup{};
    int firstExclusiveGroup = -1;
    std::array<int, 128> noteToPad{};
    int padCount = 0;
};
