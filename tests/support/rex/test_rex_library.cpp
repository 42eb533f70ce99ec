// Our own test REX library: the five entry points over the test file format of
// test_rex_file.h. Every answer comes from the file, so a test decides where
// the library fails. The bytes are checked as any reader's are: a short or
// malformed file, a record size other than the one asked for, a slice
// outside those the file answers for, or a buffer too small for the slice is
// refused with kLibraryError. Built with TEST_REX_WITHOUT_DELETE it lacks REXDelete, as an
// outdated library would.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "tests/support/rex/test_rex_file.h"

namespace {

// One slice as parsed from its 20-byte record: the record's first two int32 fill the RexSliceInfo,
// followed by the two answer codes and the value that the render writes.
struct Record {
    RexSliceInfo info;
    int32_t infoResult;
    int32_t renderResult;
    float value;
};

// Assembles the four bytes as little-endian whatever the host's byte order. The bytes go through
// unsigned char so that none sign-extends; bytes 02 00 00 00 give 2.
int32_t readInt(const char* bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
}

float readFloat(const char* bytes) {
    // Reinterprets the bits by memcpy, the inverse of putFloat in the builder.
    const uint32_t bits = static_cast<uint32_t>(readInt(bytes));
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

}  // namespace

// The object a RexHandle points to: REXCreate allocates it and REXDelete deletes it, and the other
// entry points only read it.
struct RexDocument {
    int32_t infoResult = 0;
    RexInfo info{};
    std::vector<Record> records;
    // Slices answered for; past the records, as for the last one.
    size_t answered = 0;

    const Record* record(int32_t slice) const {
        // Refuses a negative slice, one at or beyond answered, and the case of no records, which
        // arises when the trailer raises answered over an empty record list. Otherwise it clamps
        // to the last record: with 2 records and answered 5, slice 3 gives records[1] and slice 5
        // gives nullptr.
        if (slice < 0 || static_cast<size_t>(slice) >= answered || records.empty()) return nullptr;
        return &records[std::min(static_cast<size_t>(slice), records.size() - 1)];
    }
};

extern "C" {

__attribute__((visibility("default"))) int REXCreate(RexHandle* handle, const char* bytes,
                                                     int32_t byteCount, RexCreateProgress, void*) {
    if (handle == nullptr) return test_rex::kLibraryError;
    *handle = nullptr;
    // byteCount is tested for being negative before the cast to size_t, because a negative count
    // would otherwise become a huge size and pass the length check.
    if (bytes == nullptr || byteCount < 0 ||
        static_cast<size_t>(byteCount) < test_rex::kHeaderBytes ||
        std::memcmp(bytes, test_rex::kMagic, 4) != 0) {
        return test_rex::kLibraryError;
    }
    const int32_t createResult = readInt(bytes + 4);
    // A failing create result is returned before anything is allocated, so the caller's handle
    // stays null.
    if (createResult != vintrel::rex::kRexOk) return createResult;
    // The number of whole records that fit after the 52-byte header; a 97-byte file gives (97 -
    // 52) / 20 = 2.
    const size_t available =
        (static_cast<size_t>(byteCount) - test_rex::kHeaderBytes) / test_rex::kRecordBytes;
    // Offset 48 is the record count, right after the magic, the two results and the nine info
    // fields.
    const int32_t count = readInt(bytes + 48);
    if (count < 0 || static_cast<size_t>(count) > available) return test_rex::kLibraryError;

    // The nothrow form turns an allocation failure into kRexOutOfMemory instead of an exception
    // leaving an extern "C" function.
    auto* document = new (std::nothrow) RexDocument;
    if (document == nullptr) return vintrel::rex::kRexOutOfMemory;
    document->infoResult = readInt(bytes + 8);
    int32_t fields[9];
    for (int i = 0; i < 9; ++i) fields[i] = readInt(bytes + 12 + 4 * i);
    // The nine fields are copied as one block, so their order in the file is the order of
    // RexInfo's members.
    std::memcpy(&document->info, fields, sizeof(RexInfo));
    document->records.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Because count is at most available, record i at header + 20 * i lies wholly within
        // byteCount.
        const char* at = bytes + test_rex::kHeaderBytes + test_rex::kRecordBytes * i;
        document->records[i] = {
            {readInt(at), readInt(at + 4)}, readInt(at + 8), readInt(at + 12), readFloat(at + 16)};
    }
    document->answered = static_cast<size_t>(count);
    const size_t trailer =
        test_rex::kHeaderBytes + test_rex::kRecordBytes * static_cast<size_t>(count);
    // The trailer is read only when four bytes remain after the records. A value not above count
    // is ignored, so the trailer can only add repeated slices: with count 2 and trailer 100,
    // slices 2 to 99 answer as record 1.
    if (static_cast<size_t>(byteCount) >= trailer + 4) {
        const int32_t answered = readInt(bytes + trailer);
        if (answered > count) document->answered = static_cast<size_t>(answered);
    }
    *handle = document;
    return vintrel::rex::kRexOk;
}

__attribute__((visibility("default"))) int REXGetInfo(RexHandle handle, int32_t infoSize,
                                                      RexInfo* info) {
    // The size must match exactly. A failing information result from the file is returned without
    // writing *info.
    if (handle == nullptr || info == nullptr || infoSize != sizeof(RexInfo)) {
        return test_rex::kLibraryError;
    }
    if (handle->infoResult != vintrel::rex::kRexOk) return handle->infoResult;
    *info = handle->info;
    return vintrel::rex::kRexOk;
}

__attribute__((visibility("default"))) int REXGetSliceInfo(RexHandle handle, int32_t slice,
                                                           int32_t infoSize, RexSliceInfo* info) {
    // A null handle and an unknown slice both end in kLibraryError before the record's own result
    // is consulted.
    const Record* record = handle ? handle->record(slice) : nullptr;
    if (record == nullptr || info == nullptr || infoSize != sizeof(RexSliceInfo)) {
        return test_rex::kLibraryError;
    }
    if (record->infoResult != vintrel::rex::kRexOk) return record->infoResult;
    *info = record->info;
    return vintrel::rex::kRexOk;
}

__attribute__((visibility("default"))) int REXRenderSlice(RexHandle handle, int32_t slice,
                                                          int32_t frames, float* outputs[2]) {
    const Record* record = handle ? handle->record(slice) : nullptr;
    if (record == nullptr || outputs == nullptr || outputs[0] == nullptr) {
        return test_rex::kLibraryError;
    }
    if (record->renderResult != vintrel::rex::kRexOk) return record->renderResult;
    // frames is the buffer's capacity, so it must hold the whole slice; a negative length in the
    // file is refused as well.
    const int32_t length = record->info.length;
    if (length < 0 || frames < length) return test_rex::kLibraryError;
    // The right channel is written, with the negated value, only when the information record says
    // two channels; otherwise only the left channel is filled.
    float* right = handle->info.channels == 2 ? outputs[1] : nullptr;
    for (int32_t i = 0; i < length; ++i) {
        outputs[0][i] = record->value;
        if (right != nullptr) right[i] = -record->value;
    }
    return vintrel::rex::kRexOk;
}

#ifndef TEST_REX_WITHOUT_DELETE
__attribute__((visibility("default"))) void REXDelete(RexHandle* handle) {
    // The caller's handle is cleared after the delete, so a second REXDelete on it deletes a null
    // pointer, which does nothing.
    if (handle == nullptr) return;
    delete *handle;
    *handle = nullptr;
}
#endif

}  // extern "C"
