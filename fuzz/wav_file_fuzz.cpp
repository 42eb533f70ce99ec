// WAV files (RIFF/WAVE) come from users' folders, kits and downloads: any bytes must read
// without touching memory outside the input or the arrays, allocate no more
// than the input can fill, and a successful read must hold what a zone needs.
#include "fuzz/sample_read_check.h"
#include "sound/sources/samples/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return checkSampleRead(readWav, data, size);
}
