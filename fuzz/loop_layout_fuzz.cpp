// Hands arbitrary bytes to the loop file's layout check. The slicer block and
// the chunk it finds lie one after the other inside the bytes, and the file
// the loop writer composes of them is taken again with the same two parts.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "fuzz/reader_fuzz.h"
#include "instrument/files/loop_file.h"

using fuzzing::Bytes;
using fuzzing::check;

namespace {

bool sameBytes(const uint8_t* a, int aBytes, const uint8_t* b, int bBytes) {
    return aBytes == bBytes && std::memcmp(a, b, static_cast<size_t>(aBytes)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(loop_file::kMaxLength) + 4) return 0;
    const std::optional<loop_file::Parts> parts = loop_file::parse(data, size);
    if (!parts) return 0;
    check(parts->slicerBlock >= data + 4 + loop_file::kInfoBytes &&
          parts->chunk == parts->slicerBlock + parts->slicerBytes && parts->chunkBytes > 0 &&
          parts->chunk + parts->chunkBytes <= data + size);
    const Bytes again =
        loop_file::compose(parts->slicerBlock, parts->slicerBytes, parts->chunk, parts->chunkBytes);
    const std::optional<loop_file::Parts> read = loop_file::parse(again.data(), again.size());
    check(read &&
          sameBytes(read->slicerBlock, read->slicerBytes, parts->slicerBlock, parts->slicerBytes) &&
          sameBytes(read->chunk, read->chunkBytes, parts->chunk, parts->chunkBytes));
    return 0;
}
