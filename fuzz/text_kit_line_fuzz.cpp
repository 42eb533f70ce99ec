// Hands arbitrary bytes to the text kit reader: each line to the layer line
// parser, then the whole as a list file to the importer, whose instrument is
// the readers' engine, made once. Every layer line taken, written again
// field by field, is taken again with the same values.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "fuzz/reader_engine_at_start.h"
#include "fuzz/reader_fuzz.h"
#include "instrument/imports/text_kit_importer.h"
#include "instrument/imports/text_kit_line.h"

using fuzzing::check;

namespace {

// A level as the list writes it: the layer line reader sums its digits in
// 32-bit float, so nine places come back within a few steps of 128's float.
std::string levelText(float level) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9f", static_cast<double>(level));
    return text;
}

bool sameLevel(float a, float b) {
    return std::fabs(a - b) <= 1e-4f;
}

// The fields of a layer line, the ones the reader passes over written as 0.
std::string lineOf(const TextKitLine& l) {
    using std::to_string;
    return "0," + to_string(l.sampleStart) + ",0," + to_string(l.note) + "," + l.padName + "," +
           l.fileName + "," + to_string(l.lowVelocity) + "," + to_string(l.highVelocity) + ",0,0," +
           levelText(l.level1) + "," + levelText(l.level2) + "," + to_string(l.group) + "," +
           (l.exclusive ? "1" : "0") + ",";
}

bool sameLine(const TextKitLine& a, const TextKitLine& b) {
    return a.sampleStart == b.sampleStart && a.note == b.note && a.padName == b.padName &&
           a.fileName == b.fileName && a.lowVelocity == b.lowVelocity &&
           a.highVelocity == b.highVelocity && sameLevel(a.level1, b.level1) &&
           sameLevel(a.level2, b.level2) && a.group == b.group && a.exclusive == b.exclusive;
}

void checkLineReadBack(const std::string& line) {
    const std::optional<TextKitLine> taken = parseTextKitLine(line.c_str());
    if (!taken) return;
    const std::optional<TextKitLine> again = parseTextKitLine(lineOf(*taken).c_str());
    check(again && sameLine(*again, *taken));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        checkLineReadBack(text.substr(start, end - start));
        start = end + 1;
    }

    fuzzing::importFromMemory(data, size, [](Synth& owner, const char* path) {
        TextKitImporter importer(owner);
        if (importer.read(path)) importer.apply();
    });
    return 0;
}
