// The TUN note-line parser: a small hand-written scanner, because the format's
// rules (blanks inside numbers, "=" as the only separator, no sign, nothing
// after the value) are narrower than any general number parser.
#include "framework/engine/tuning/tun_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/base/text/text_string.h"

namespace {

constexpr int kMaxKey = 127;
// Cents beyond this give no finite float frequency anyway; the value stops
// growing here instead of overflowing.
constexpr double kCentsCeiling = 1e12;

// Blanks and control characters: every byte below '!'.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) < '!';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // The next character that is not a blank, or '\0' at the end.
    char next() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
        return pos_ < text_.size() ? text_[pos_++] : '\0';
    }
    bool startsWithNote() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
        if (text_.size() - pos_ < 4) return false;
        for (int i = 0; i < 4; ++i) {
            if (toLowerAscii(text_[pos_ + i]) != "note"[i]) return false;
        }
        pos_ += 4;
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Key digits up to "="; false when the line ends or another character comes.
bool readKey(Scanner& in, int& key) {
    long long value = 0;
    for (char c = in.next();; c = in.next()) {
        if (c == '=') break;
        if (!isDigit(c)) return false;
        value = std::min<long long>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    key = static_cast<int>(std::clamp<long long>(value, 0, kMaxKey));
    return true;
}

// Value digits with an optional fraction; false when nothing numeric was read
// or anything else follows.
bool readCents(Scanner& in, double& cents) {
    double whole = 0.0, fraction = 0.0, scale = 1.0;
    bool digits = false, inFraction = false;
    for (char c = in.next(); c != '\0'; c = in.next()) {
        if (isDigit(c)) {
            digits = true;
            if (inFraction) {
                scale *= 0.1;
                fraction += (c - '0') * scale;
            } else {
                whole = std::min(whole * 10.0 + (c - '0'), kCentsCeiling);
            }
        } else if ((c == '.' || c == ',') && !inFraction) {
            inFraction = true;
        } else {
            return false;
        }
    }
    cents = whole + fraction;
    return digits;
}

}  // namespace

float TunFile::centsToFrequency(double cents) {
    return static_cast<float>(kKeyZeroHz * std::exp2(cents * kOctavesPerCent));
}

TunFile::NoteLine TunFile::parseLine(std::string_view line) {
    NoteLine result;
    Scanner in(line.substr(0, std::min<size_t>(line.size(), kLineLength)));
    if (!in.startsWithNote()) return result;
    result.kind = LineKind::NoteRejected;
    double cents = 0.0;
    if (!readKey(in, result.key) || !readCents(in, cents)) return result;
    result.frequency = centsToFrequency(cents);
    if (std::isfinite(result.frequency)) result.kind = LineKind::NoteAccepted;
    return result;
}

bool TunFile::apply(std::string_view text, float* frequencies) {
    if (frequencies == nullptr) return false;
    bool allAccepted = true;
    int lines = 0;
    while (!text.empty()) {
        if (++lines > kMaxLines) return false;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const NoteLine note = parseLine(line);
        if (note.kind == LineKind::NoteAccepted) frequencies[note.key] = note.frequency;
        if (note.kind == LineKind::NoteRejected) allAccepted = false;
    }
    return allAccepted;
}
