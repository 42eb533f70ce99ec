// An opened instrument for the kit import tests: sample files of their own,
// kit texts written into the test's folder, and reads of pads and zones.
#pragma once

#include <string>

#include "instrument/imports/kit_import_ids.h"
#include "tests/instrument/files/kit_file_fixture.h"

namespace import_test {

class ImportFixture : public kit_file_test::KitFileFixture {
protected:
    // A short WAV whose sample value tells it apart.
    std::string writeSample(const std::string& path, int16_t value = 1000) {
        vintrel::testing::writeFileText(path, pool_fixtures::steadyWav(64, value));
        return path;
    }
    std::string writeKit(const std::string& name, const std::string& text) {
        const std::string path = files / name;
        vintrel::testing::writeFileText(path, text);
        return path;
    }
    int zoneValue(int pad, int zone, int k) {
        return instrument->samplePool().getValue(pad, pool_layout::zoneParameter(zone, k));
    }
    std::string zoneFile(int pad, int zone) {
        return instrument->samplePool().getZoneFileName(pad, zone);
    }
    int padStrip(int pad, kit_import::PadStrip j) {
        return instrument->getIntParameter(kit_import::padStripId(pad, j));
    }
};

}  // namespace import_test
