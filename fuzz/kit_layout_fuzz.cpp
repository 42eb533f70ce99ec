// Hands arbitrary bytes to the kit file's layout check, as the instrument's
// own kind or, when the first byte is odd, as a predecessor's kit without
// info block. The chunk it finds lies inside the bytes, and written again
// behind the kit writer's head, or as a predecessor's kit behind its length
// word alone, it is found again whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "framework/engine/chunks/chunk_block_header.h"
#include "fuzz/reader_fuzz.h"
#include "instrument/files/kit_file_layout.h"

using fuzzing::Bytes;
using fuzzing::check;

namespace {

// The chunk behind the head a kit file of either kind starts with: the kit
// writer's, or a predecessor's length word alone.
Bytes kitFileOf(const uint8_t* chunk, int length, bool predecessor) {
    Bytes file(kit_file::kHeadBytes);
    kit_file::writeKitHead(file.data(), length, 0);
    if (predecessor) {
        file.resize(kit_file::kLengthBytes);
        const int32_t word = length;
        std::memcpy(file.data(), &word, sizeof word);
    }
    file.insert(file.end(), chunk, chunk + length);
    return file;
}

void checkFoundAgain(const uint8_t* chunk, int length, bool predecessor) {
    const Bytes file = kitFileOf(chunk, length, predecessor);
    const std::optional<kit_file::ChunkSpan> span =
        kit_file::findKitChunk(file.data(), file.size(), predecessor);
    check(span && span->offset + static_cast<size_t>(span->length) == file.size() &&
          span->length == length &&
          std::memcmp(file.data() + span->offset, chunk, static_cast<size_t>(length)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > static_cast<size_t>(kit_file::kMaxFileBytes) + 1) return 0;
    const bool predecessor = (data[0] & 1) != 0;
    // The file ends where the input does, so that any read past it is caught.
    const uint8_t* file = data + 1;
    const size_t bytes = size - 1;
    const std::optional<kit_file::ChunkSpan> span =
        kit_file::findKitChunk(file, bytes, predecessor);
    if (!span) return 0;
    check(span->length >= ChunkBlockHeader::kBytes &&
          span->offset + static_cast<size_t>(span->length) <= bytes);
    for (bool kind : {false, true}) checkFoundAgain(file + span->offset, span->length, kind);
    return 0;
}
