// A groove player double for the drag source, and the smallest groove file
// it can hand out.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/engine/host/transport_part.h"

namespace widgets_test {

// A groove player that exports the bytes it is given and counts the exports.
class ExportingPlayer : public TransportPart_i {
public:
    Part_c& transportPart() override { std::abort(); }
    void advance(int) override {}
    void locateSongPosition(int, int) override {}
    void followTransport(bool) override {}
    void transportStart() override {}
    void transportStop() override {}
    bool exportGroove(std::vector<uint8_t>* bytes) override {
        *bytes = groove;
        ++exports;
        return answer;
    }
    std::vector<uint8_t> groove;
    bool answer = true;
    std::atomic<int> exports{0};
};

// A format-0 file of one track, division 960, holding an end of track.
inline std::vector<uint8_t> smallMidiFile() {
    return {'M',  'T', 'h', 'd', 0,   0, 0, 6, 0, 0, 0,    1,    0x03,
            0xC0, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
}

}  // namespace widgets_test
