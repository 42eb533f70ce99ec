// A one-second loop sample with a transient every quarter second, written to
// `path` and loaded into loop slot `loop`: a loop with a sample, whose slices
// hold programs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "instrument/vintrel.h"
#include "platform/os/scoped_test_env.h"
#include "sound/sources/pool/pool_test_support.h"

namespace instrument_test {

inline bool loadLoopSample(Vintrel_c& instrument, const std::string& path, int loop) {
    std::vector<int16_t> samples(44100);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 11025) < 200 ? 20000 : 0;
    vintrel::testing::writeFileText(path, pool_fixtures::wavOf(samples));
    instrument.loopSlicer(loop).setText(0, WaveSlicer_c::kCmdLoadFilename, path.c_str());
    return instrument.loopSlicer(loop).hasSample();
}

}  // namespace instrument_test
