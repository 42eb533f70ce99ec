// The RIFF/WAVE reader: "fmt " (PCM and IEEE float, plain or as the
// sub-format of an extensible format), "data" (8, 16, 24 and
// 32-bit integers, 32 and 64-bit floats, mono or stereo), the first loop of a
// "smpl" chunk; "cue " and "slnt" are walked over and checked for length.
#pragma once

#include "sound/sources/samples/decoded_sample.h"

class SampleByteSource;

// Fills `out` from the bytes; the number of frames (0 for an empty "data"
// chunk), or a negative code of sample_file_codes.h. On failure `out` holds no
// samples.
int readWav(SampleByteSource& source, DecodedSample& out);
