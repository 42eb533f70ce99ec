// What the foreign-kit fuzz targets share: the input written as a kit file of
// the given name beside the samples its seeds name, loaded into the opened
// instrument, and the checks that the import touched nothing but pads 0..47,
// their 30 zones and ids of the parameter table, with finite values, and that
// a refused import left the pads as they were.
#pragma once

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/base/threads/cmd_record.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/opened_vintrel.h"
#include "instrument/imports/kit_import_ids.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "tests/sound/sources/samples/sample_file_builder.h"

namespace fuzzing {

// The run's own folder, once the opened instrument made it.
inline std::string fuzzFolder() {
    const char* folder = std::getenv("XDG_CONFIG_HOME");
    return folder != nullptr ? folder : "/nonexistent";
}

inline bool writeFile(const std::string& path, const void* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// A 16-frame mono 16-bit WAV of silence, at `path`.
inline bool writeSilentWav(const std::string& path) {
    const std::string wav = sample_fixtures::wavOf(std::vector<int16_t>(16, 0));
    return writeFile(path, wav.data(), wav.size());
}

// Sounds past the pads keep no samples, the current sound is a pad, and
// every pad strip and zone row value reads back finite.
inline void checkOnlyPadsTouched(Vintrel_c& instrument) {
    for (int n = Vintrel_c::kPadCount; n < pool_layout::kSets; ++n)
        check(!instrument.samplePool().hasSamples(n));
    check(instrument.getCurrentPart() >= 0 && instrument.getCurrentPart() < Vintrel_c::kPadCount);
    for (int pad = 0; pad < Vintrel_c::kPadCount; ++pad) {
        for (int j = 0; j < param_id::kPadStripStride; ++j)
            check(std::isfinite(instrument.getNormalizedParameter(
                param_id::kFirstPadStrip + param_id::kPadStripStride * pad + j)));
    }
    const int firstZoneRow = param_id::zoneRow(0, kit_import::kFilename);
    for (int id = firstZoneRow; id < firstZoneRow + 6 * param_id::kZoneRowStride; ++id)
        check(std::isfinite(instrument.getNormalizedParameter(id)));
}

// The pad whose name tells whether a refused import touched the pads.
inline constexpr int kMarkedPad = Vintrel_c::kPadCount - 1;

inline void drainIdleQueue(Vintrel_c& instrument) {
    CmdRecord record;
    while (instrument.idleQueue().pop(&record)) record.releaseOwned();
}

// Loads the bytes as the kit file `name` in the run's folder, beside the
// folder of samples its seeds name, and checks what changed.
inline void importKit(const std::string& name, const std::string& sampleFolder, const uint8_t* data,
                      size_t size) {
    Vintrel_c* instrument = openedVintrel();
    if (instrument == nullptr) return;
    static const bool samples = [&] {
        const std::string folder = fuzzFolder() + "/" + sampleFolder;
        mkdir(folder.c_str(), 0700);
        return writeSilentWav(folder + "/s.wav");
    }();
    (void)samples;
    const std::string path = fuzzFolder() + "/" + name;
    if (!writeFile(path, data, size)) return;
    instrument->soundSettings().setText(kMarkedPad, VintrelGloIns_c::kProgramName, "Kept");
    if (instrument->loadFile(path.c_str()) == 0) {
        std::string name;
        instrument->soundSettings().getTextString(kMarkedPad, VintrelGloIns_c::kProgramName, name);
        check(name == "Kept");
    }
    checkOnlyPadsTouched(*instrument);
    drainIdleQueue(*instrument);
}

}  // namespace fuzzing
