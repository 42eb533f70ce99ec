// An opened instrument with the helpers the kit and pad file tests share:
// pads given sample files of their own, the error boxes the idle queue
// holds, and a file's bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/threads/cmd_record.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "tests/instrument/graph/opened_instrument.h"
#include "tests/platform/os/scoped_test_env.h"
#include "tests/sound/sources/pool/pool_test_support.h"

namespace kit_file_test {

struct ErrorBox {
    std::string caption;
    std::string text;
};

class KitFileFixture : public graph_test::OpenedInstrument {
protected:
    // Pad n plays a file of its own (its value tells it apart) from zone 0.
    std::string givePadSample(int n, const std::string& folder) {
        const std::string path = folder + "/pad" + std::to_string(n) + ".wav";
        vintrel::testing::writeFileText(path, pool_fixtures::steadyWav(64, int16_t(100 + n)));
        instrument->samplePool().setText(n, commandOf(0), path.c_str());
        return path;
    }
    static int commandOf(int zone) {
        return pool_layout::zoneParameter(zone, pool_layout::kCmdLoadFilename);
    }
    std::string zoneCommand(int n, int zone) {
        std::string text;
        instrument->samplePool().getTextString(n, commandOf(zone), text);
        return text;
    }
    std::string nameOf(int n) {
        std::string name;
        sounds().getTextString(n, VintrelGloIns_c::kProgramName, name);
        return name;
    }
    int trigger(int n) { return instrument->partSetting(n, SynGloIns_c::kTrigger); }
    std::vector<ErrorBox> errorBoxes() {
        std::vector<ErrorBox> boxes;
        CmdRecord record;
        while (instrument->idleQueue().pop(&record)) {
            if (record.code == 'P')
                boxes.push_back({record.text ? static_cast<const char*>(record.text) : "",
                                 record.data ? static_cast<const char*>(record.data) : ""});
            record.releaseOwned();
        }
        return boxes;
    }
    static std::string bytesOf(const std::string& path) {
        return vintrel::testing::readFileText(path);
    }

    vintrel::testing::TempFolder files;
};

}  // namespace kit_file_test
