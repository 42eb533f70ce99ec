// Groove files: the writer. Every event carries its status byte; the buffer
// grows with what is written, whatever the text and name.
#include <algorithm>

#include "instrument/grooves/groove_file.h"

namespace {

void append(std::vector<uint8_t>& out, std::initializer_list<uint8_t> bytes) {
    out.insert(out.end(), bytes);
}

void appendText(std::vector<uint8_t>& out, uint8_t type, const std::string& text) {
    append(out, {0x00, 0xFF, type});
    // The length written and the bytes copied use the same bound, so the count always matches what
    // follows: a 5-byte name gives 0x05 and then its five bytes.
    writeVarLen(out, static_cast<int32_t>(std::min<size_t>(text.size(), GrooveList::kMaxTick)));
    out.insert(out.end(), text.begin(),
               text.begin() + std::min<size_t>(text.size(), GrooveList::kMaxTick));
}

void appendHeader(std::vector<uint8_t>& out, const GrooveExportOptions& options) {
    // For the own format, the four-byte tag stands in place of both the chunk id and its length.
    // The six bytes after it are format 0, one track and a division of 0x03C0, which is 960 ticks
    // per quarter.
    if (options.ownFormat) {
        append(out, {'U', 'U', 'U', static_cast<uint8_t>(options.qHeader ? 'Q' : 'U')});
    } else {
        append(out, {'M', 'T', 'h', 'd', 0, 0, 0, 6});
    }
    append(out, {0x00, 0x00, 0x00, 0x01, 0x03, 0xC0});
}

uint8_t statusByte(const MIDIEvent_c& e, const GrooveExportOptions& options) {
    if (options.plainStatus) return e.status;
    const int channel = options.lockedChannel != -1 ? options.lockedChannel : e.channel;
    // The channel's low four bits are added to the stored status, so 0x90 on channel 3 gives 0x93.
    // A locked channel replaces the event's own.
    return static_cast<uint8_t>(e.status + (channel & 0x0F));
}

}  // namespace

void writeVarLen(std::vector<uint8_t>& out, int32_t value) {
    if (value < 0) return;
    uint8_t groups[5];
    int count = 0;
    uint32_t v = static_cast<uint32_t>(value);
    // Seven bits go into each group, lowest group first, and the groups are then written in
    // reverse. Every group except the last one written gets the continuation bit. 200 yields 0x81
    // 0x48, and 0 yields the single byte 0x00.
    do {
        groups[count] = static_cast<uint8_t>((v & 0x7F) | (count > 0 ? 0x80 : 0));
        ++count;
        v >>= 7;
    } while (v != 0);
    while (count > 0) out.push_back(groups[--count]);
}

std::vector<uint8_t> writeGrooveFile(const GrooveList& list, const GrooveFileState& state,
                                     const GrooveExportOptions& options) {
    std::vector<uint8_t> out;
    if (list.count <= 0) return out;
    appendHeader(out, options);
    append(out, {'M', 'T', 'r', 'k', 0, 0, 0, 0});
    // The track length is known only at the end, so these four zero bytes are patched big-endian
    // once the end-of-track event is in.
    const size_t lengthAt = out.size() - 4;
    append(out, {0x00, 0xFF, 0x58, 0x04});
    out.insert(out.end(), state.timeSignature.begin(), state.timeSignature.end());
    if (!options.textless && !state.text.empty()) appendText(out, 0x02, state.text);
    if (!options.name.empty()) appendText(out, 0x03, options.name);
    int32_t previous = 0;
    for (int i = 0; i < list.count; ++i) {
        const MIDIEvent_c& e = list.events[i];
        // Each delta is taken from the previous event's tick, so the list's tick order keeps every
        // delta non-negative.
        writeVarLen(out, e.tick - previous);
        previous = e.tick;
        append(out, {statusByte(e, options), e.key, e.velocity});
    }
    append(out, {0x00, 0xFF, 0x2F, 0x00});
    // Counts every byte after the length field, end-of-track included.
    const uint32_t length = static_cast<uint32_t>(out.size() - lengthAt - 4);
    for (int i = 0; i < 4; ++i) out[lengthAt + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    return out;
}
