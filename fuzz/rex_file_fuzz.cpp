// REX files come from users' folders and the REX library's answers are outside
// input: this target renders files through our own test library, whose every
// answer (results of each call, the information record, each slice's length,
// render result and samples) comes from the fuzzer's bytes, and checks that a
// zone filled by loadRexIntoZone always holds exactly the sum of its slices,
// and that a refusal leaves the zone as it was (or, after a failed render,
// empty).
//
// How the bytes become a test file: fuzz/rex_fuzz_input.h. The file is held
// in memory. Every input loads into a zone that holds the same few frames,
// and the zone is emptied after it: no input finds what an earlier one left,
// and an input frees what it allocated (libFuzzer runs an input that leaves
// more blocks than it freed once more, looking for a leak).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/memory_files.h"
#include "fuzz/rex_fuzz_input.h"
#include "platform/rex/rex_share.h"
#include "sound/sources/pool/wave_ram2.h"

namespace {

constexpr int kSet = 51;
// What the zone holds before each load.
constexpr int kHeldFrames = 8;

std::unique_ptr<WaveRAM2_c> gPool;
std::unique_ptr<fuzzing::MemoryFile> gFile;
volatile float gSink = 0.0f;

void require(bool condition) {
    if (!condition) std::abort();
}

// The zone a load goes into, holding kHeldFrames stereo frames of silence.
WaveSample_c& heldZone() {
    WaveSample_c& zone = *gPool->getZone(kSet, 0);
    float* left = nullptr;
    float* right = nullptr;
    require(zone.allocateData(kHeldFrames, 2, &left, &right));
    zone.setRenderedFormat(44100, 16);
    return zone;
}

void readEveryFrame(const WaveSample_c& zone) {
    for (int i = 0; i < zone.getLength(); ++i) {
        gSink = zone.getLeft()[i];
        if (zone.getRight() != nullptr) gSink = zone.getRight()[i];
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv(vintrel::rex::kRexLibraryVariable, VINTREL_TEST_REX_LIBRARY, 1);
    require(vintrel::rex::processRexShare().acquire() == vintrel::rex::kRexOk);
    gPool = std::make_unique<WaveRAM2_c>();
    gPool->setAskForMissing(false);
    gPool->setRexAvailable(true);
    gFile = std::make_unique<fuzzing::MemoryFile>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    const test_rex::File file = rex_fuzz::fileFrom(data, size);
    const std::string bytes = test_rex::build(file);
    if (!gFile->hold(bytes.data(), bytes.size())) return 0;
    const WaveSample_c& zone = heldZone();
    if (gPool->loadRexIntoZone(kSet, 0, gFile->path())) {
        require(zone.getLength() == rex_fuzz::expectedFrames(file));
        require(zone.getFormat().channels == file.info.channels);
        require(zone.getFormat().sampleRate == file.info.sampleRate);
        readEveryFrame(zone);
    } else {
        require(zone.getLength() == kHeldFrames || zone.getLength() == 0);
    }
    gPool->unloadZone(kSet, 0);
    return 0;
}
