// Reading tuning files in the TUN text format. Only note lines matter:
//     note <key> = <cents above key 0>      e.g.  "Note 69 = 6900.0"
// The word "note" may be written in any case; blanks may stand anywhere in the
// numbers; the value takes an optional fraction after "." or ","; nothing may
// follow it. Every other line (section headers, comments, other keys) is
// ignored. Keys are limited to 0..127; numbers too long for their type saturate.
#pragma once

#include <cstddef>
#include <string_view>

class TunFile {
public:
    static constexpr int kLineLength = 319;  // longer lines are cut
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxLines = 65536;
    static constexpr double kKeyZeroHz = 8.175798915643707;
    static constexpr double kOctavesPerCent = 0.00083333333333333;

    enum class LineKind { Other, NoteAccepted, NoteRejected };

    struct NoteLine {
        LineKind kind = LineKind::Other;
        int key = 0;
        float frequency = 0.0f;
    };

    // Reads one line (without its end of line).
    static NoteLine parseLine(std::string_view line);
    // cents above key 0 -> Hz, as float; not finite for absurd values.
    static float centsToFrequency(double cents);

    // Applies the note lines of a whole file text to 128 frequencies (keys
    // 0..127). True when every note line was accepted and the text was within
    // its line bound; rejected lines leave their key unchanged.
    static bool apply(std::string_view text, float* frequencies);
};
