// Groove files: the reader of Standard MIDI Files ("MThd") and of the
// instrument's own kind ("UUUU" or "UUUQ" in place of "MThd" and its length
// word, for names whose extension ends in '4'), and the writer of both as one
// track of 960 ticks per quarter note. Only note-ons, note-offs, the time
// signature and one notice text are kept; everything else is passed over.
//
// The reader works on the file's bytes and bounds every read by the bytes
// left: a cut-off file keeps what was read before the cut, a text is as long
// as the bytes that remain, a number takes at most four bytes, and every meta
// event is skipped by its declared length. Ticks are kept in 0..2^28 - 1 so
// that every groove it reads can be written again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "instrument/grooves/groove_list.h"

// What a groove file leaves behind besides its notes, kept from file to file:
// a file without a time signature or a text keeps the previous ones.
struct GrooveFileState {
    uint8_t runningStatus = 0;
    std::array<uint8_t, 4> timeSignature{4, 2, 24, 8};
    std::string text;
};

// How a groove is written.
struct GrooveExportOptions {
    bool ownFormat = false;
    bool qHeader = false;
    bool plainStatus = false;  // the status alone, on channel 0
    bool textless = false;     // no notice text
    int lockedChannel = -1;    // every event on this channel; -1 its own
    std::string name;          // the groove's name as a track name; empty for none
};

// Reads a groove file's bytes into list (its notes merged in tick order) and
// state. False, with both untouched, when the header is not the kind expected
// (with qHeader only "UUUQ" for the own kind) or names 0 ticks per quarter.
bool readGrooveFile(const uint8_t* data, size_t size, bool ownFormat, bool qHeader,
                    GrooveFileState& state, GrooveList& list);

// The groove as file bytes; empty when it holds no events.
std::vector<uint8_t> writeGrooveFile(const GrooveList& list, const GrooveFileState& state,
                                     const GrooveExportOptions& options);

// A variable-length number (7 bits a byte, most significant first), appended;
// a negative value writes nothing.
void writeVarLen(std::vector<uint8_t>& out, int32_t value);
