// The AIFF and AIFC reader: "COMM" (channels, frames, sample size, the 80-bit
// rate and, for AIFC, the compression type), "SSND", and the sustain loop that
// "INST" names through the markers of "MARK".
#pragma once

#include "sound/sources/samples/decoded_sample.h"

class SampleByteSource;

// Fills `out` from the bytes; the number of frames (0 for none), or a negative
// code of sample_file_codes.h. On failure `out` holds no samples. Failures in
// "INST" and "MARK" only leave the loop out.
int readAiff(SampleByteSource& source, DecodedSample& out);
