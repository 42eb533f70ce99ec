// The input of the instrument MIDI fuzz target, and its replay into a small
// engine: four setting bytes (per part: its channel in the low five bits, 16
// or more meaning all; bit 5 of the first puts every part in voice mode; the
// choke value from bits 2..5; the polyphony from the top two bits; the
// transpose from the low nibble), then records of six bytes: offset (16 bits,
// signed, little-endian), status, data 1, data 2, and a render byte: with its
// top bit set, the queued events are rendered in a block of
// ((byte & 0x7F) * 9 + 1) frames. Shared by the fuzz target and the tests of
// its seed corpus, which our own code writes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// Beside this file, so the fuzz targets and benchmarks find it too.
#include "small_engine.h"

namespace engine_test {

class MidiRecordStream {
public:
    static constexpr int kParts = 4;
    static constexpr size_t kRecordBytes = 6;

    // Replays the bytes; false as soon as a part's voice count disagrees with
    // the voice table.
    static bool replay(const uint8_t* data, size_t size) {
        if (size < kParts) return true;
        SmallEngine engine({kParts, 8, 1, (data[0] & 0x20) != 0});
        engine.open();
        engine.setSampleRate(44100.0f);
        for (int v = 0; v < 8; ++v) engine.voice(v).lifeFrames = 200 + 150 * v;
        configure(engine, data);
        for (size_t at = kParts; at + kRecordBytes <= size; at += kRecordBytes) {
            const uint8_t* r = data + at;
            const int offset = static_cast<int16_t>(r[0] | (r[1] << 8));
            {
                AudioThreadScope audioThread;
                engine.queueMidi(offset, r[2], r[3], r[4]);
            }
            if ((r[5] & 0x80) == 0) continue;
            engine.renderParts((r[5] & 0x7F) * 9 + 1);
            if (!engine.countsAgreeWithTable()) return false;
        }
        engine.renderParts(64);
        return engine.countsAgreeWithTable();
    }

    // Building a stream.
    explicit MidiRecordStream(uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3) {
        bytes_ += static_cast<char>(p0);
        bytes_ += static_cast<char>(p1);
        bytes_ += static_cast<char>(p2);
        bytes_ += static_cast<char>(p3);
    }
    MidiRecordStream& event(int16_t offset, uint8_t status, uint8_t data1, uint8_t data2,
                            int renderFrames = 0) {
        const uint16_t o = static_cast<uint16_t>(offset);
        const uint8_t render =
            renderFrames > 0 ? static_cast<uint8_t>(0x80 | std::min(127, (renderFrames - 1) / 9))
                             : 0;
        for (uint8_t b : {static_cast<uint8_t>(o & 0xFF), static_cast<uint8_t>(o >> 8), status,
                          data1, data2, render}) {
            bytes_ += static_cast<char>(b);
        }
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    static void configure(SmallEngine& engine, const uint8_t* settings) {
        static constexpr int kPolyphony[4] = {8, 1, 3, 0};
        for (int p = 0; p < kParts; ++p) {
            engine.setPartSetting(p, SynGloIns_c::kChannel, settings[p] & 0x1F);
            engine.setPartSetting(p, SynGloIns_c::kChoke, (settings[p] >> 2) % 13);
            engine.part(p).setPolyphony(kPolyphony[settings[p] >> 6]);
            engine.part(p).setTranspose((settings[p] & 0x0F) - 8);
        }
    }

    std::string bytes_;
};

}  // namespace engine_test
