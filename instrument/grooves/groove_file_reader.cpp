// Groove files: the reader. It parses into a copy of the list and the state
// and keeps the copy only when the header was accepted.
#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/base/data/safe_divide.h"
#include "instrument/grooves/groove_file.h"

namespace {

constexpr uint32_t fourCC(char a, char b, char c, char d) {
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) |
           (uint32_t(uint8_t(c)) << 8) | uint32_t(uint8_t(d));
}

// Reads within the bytes it was given; every read past the end fails.
class ByteCursor {
public:
    ByteCursor(const uint8_t* data, size_t size) : data_(data), left_(data ? size : 0) {}
    bool byte(uint8_t* out) {
        if (left_ == 0) return false;
        *out = *data_++;
        --left_;
        return true;
    }
    bool bigEndian(int bytes, uint32_t* out) {
        if (left_ < static_cast<size_t>(bytes)) return false;
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | data_[i];
        skip(bytes);
        *out = v;
        return true;
    }
    // At most four bytes; a number cut off by the end fails.
    bool varLen(uint32_t* out) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t c = 0;
            if (!byte(&c)) return false;
            v = (v << 7) | (c & 0x7F);
            if ((c & 0x80) == 0) break;
        }
        *out = v;
        return true;
    }
    // Skips up to n bytes; false when fewer were left.
    bool skip(size_t n) {
        const size_t taken = std::min(n, left_);
        data_ += taken;
        left_ -= taken;
        return taken == n;
    }
    size_t left() const { return left_; }
    const uint8_t* here() const { return data_; }

private:
    const uint8_t* data_;
    size_t left_;
};

class GrooveReader {
public:
    GrooveReader(ByteCursor& in, GrooveFileState& state, GrooveList& list)
        : in_(in), state_(state), list_(list) {}

    // Division: ticks per quarter note, or the ticks per frame of a time-code
    // division; 0 refuses the file.
    bool readDivision() {
        uint32_t d = 0;
        if (!in_.bigEndian(2, &d)) return false;
        const uint32_t ticks = (d & 0x8000) ? (d & 0xFF) : (d & 0x7FFF);
        if (ticks == 0) return false;
        tickScale_ = safeDivide(1.0f, static_cast<float>(ticks) * (1.0f / 960.0f));
        return true;
    }

    // Words after the header; each "MTrk" starts a track.
    void readTracks() {
        uint32_t word = 0;
        while (in_.bigEndian(4, &word)) {
            if (word == fourCC('M', 'T', 'r', 'k')) readTrack();
        }
    }

private:
    void readTrack() {
        uint32_t length = 0;
        if (!in_.bigEndian(4, &length)) return;
        int64_t t = 0;
        for (;;) {
            uint32_t delta = 0;
            uint8_t b = 0;
            if (!in_.varLen(&delta) || !in_.byte(&b)) return;
            const int64_t at = t + delta;
            if (b < 0x80) {
                if (!readChannelEvent(at, state_.runningStatus, b)) return;
            } else if (b < 0xF0) {
                uint8_t d1 = 0;
                if (!in_.byte(&d1) || !readChannelEvent(at, b, d1)) return;
                state_.runningStatus = b;
            } else if (b == 0xF0 || b == 0xF7) {
                uint32_t size = 0;
                if (!in_.varLen(&size) || !in_.skip(size)) return;
            } else if (b == 0xFF) {
                if (!readMeta()) return;
            }
            t = at;
        }
    }

    bool readChannelEvent(int64_t time, uint8_t status, uint8_t d1) {
        const uint8_t kind = status & 0xF0;
        const uint8_t channel = status & 0x0F;
        uint8_t d2 = 0;
        switch (kind) {
            case 0x80:
            case 0x90:
                if (!in_.byte(&d2)) return false;
                list_.addEvent(scaledTick(time), kind, channel, d1, d2);
                return true;
            case 0xA0:
            case 0xB0:
            case 0xE0:
                return in_.byte(&d2);
            default:
                return true;
        }
    }

    // The scale is a float, as the division always gave it; the product is
    // taken in double so that every tick of 0..2^28 - 1 of a 960-tick file
    // reads back as written (a float holds whole numbers only up to 2^24).
    int32_t scaledTick(int64_t time) const {
        const double x = static_cast<double>(time) * static_cast<double>(tickScale_);
        if (!(x < GrooveList::kMaxTick)) return GrooveList::kMaxTick;
        return std::max(0, static_cast<int32_t>(x));
    }

    // False at the end of the track (or of the bytes).
    bool readMeta() {
        uint8_t type = 0;
        uint32_t length = 0;
        if (!in_.byte(&type) || !in_.varLen(&length)) return false;
        const size_t declared = length;
        const size_t present = std::min(declared, in_.left());
        if (type == 0x02) {
            state_.text.assign(reinterpret_cast<const char*>(in_.here()), present);
        } else if (type == 0x58 && present >= 4) {
            std::copy_n(in_.here(), 4, state_.timeSignature.begin());
        }
        const bool whole = in_.skip(declared);
        return whole && type != 0x2F;
    }

    ByteCursor& in_;
    GrooveFileState& state_;
    GrooveList& list_;
    float tickScale_ = 1.0f;
};

bool acceptHeader(ByteCursor& in, bool ownFormat, bool qHeader) {
    uint32_t word = 0;
    if (!in.bigEndian(4, &word)) return false;
    if (ownFormat) {
        if (word == fourCC('U', 'U', 'U', 'Q')) return true;
        return !qHeader && word == fourCC('U', 'U', 'U', 'U');
    }
    uint32_t length = 0;
    return in.bigEndian(4, &length) && word == fourCC('M', 'T', 'h', 'd');
}

}  // namespace

bool readGrooveFile(const uint8_t* data, size_t size, bool ownFormat, bool qHeader,
                    GrooveFileState& state, GrooveList& list) {
    ByteCursor in(data, size);
    uint32_t formatAndTracks = 0;
    if (!acceptHeader(in, ownFormat, qHeader) || !in.bigEndian(4, &formatAndTracks)) return false;
    GrooveFileState newState = state;
    auto newList = std::make_unique<GrooveList>();
    newList->copyFrom(list);
    GrooveReader reader(in, newState, *newList);
    if (!reader.readDivision()) return false;
    reader.readTracks();
    state = std::move(newState);
    list.copyFrom(*newList);
    return true;
}
