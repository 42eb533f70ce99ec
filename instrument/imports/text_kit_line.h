// One sample layer of a text kit list: a line of at least 14 comma-ended
// fields (note, sample start, pad name, sample file, velocity range, two
// levels, group and exclusive flag), read into plain values. A line that
// breaks the field rules yields nothing, so none of it is applied.
#pragma once

#include <optional>
#include <string>

struct TextKitLine {
    // The name and file buffers of the list's own format hold 255 characters.
    static constexpr size_t kMaxText = 255;
    static constexpr float kMaxLevel = 128.0f;

    int sampleStart = 0;  // frames, 0..2000000000
    int note = 0;         // 0..127
    std::string padName;
    std::string fileName;
    int lowVelocity = 0;   // 0..127
    int highVelocity = 0;  // 0..127; 127 when both are 0
    float level1 = 0.0f;   // 0..128
    float level2 = 0.0f;
    int group = 0;           // 0..127
    bool exclusive = false;  // the group chokes
};

// Blanks, tabs, control characters and every byte from 128 on: skipped
// inside number fields, dropped before a text.
bool isSkippableInTextKit(char c);
// One decimal field up to and past its comma, in 32-bit float; false (the
// line is rejected) at any other character or the end of the text.
bool parseTextKitDecimal(const char*& cursor, float& out);
std::optional<TextKitLine> parseTextKitLine(const char* line);
