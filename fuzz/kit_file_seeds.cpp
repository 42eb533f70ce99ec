// Writes the seed files of the kit-file fuzz target: a kit of the opened
// instrument with a synthesised, a named and a re-keyed pad and a pad of
// zones on three keys, as the
// instrument's own kit writer writes it (entry byte 0), and the same kit
// without its info block as a predecessor's kit (entry byte 1); each also
// damaged inside its second pad's program, and the kit cut short.
//   kit_file_seeds fuzz/corpus/kit_file_fuzz
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/engine/settings/syn_glo_ins.h"
#include "fuzz/kit_import_check.h"
#include "fuzz/opened_vintrel.h"
#include "fuzz/seed_file.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "tests/framework/engine/chunks/chunk_damage.h"

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    Vintrel_c* instrument = fuzzing::openedVintrel();
    if (instrument == nullptr) return 1;
    instrument->soundSettings().setValue(1, VintrelGloIns_c::kGeneratorType, 2);
    instrument->soundSettings().setText(3, VintrelGloIns_c::kProgramName, "Snare");
    instrument->partSettings().setValue(5, SynGloIns_c::kTrigger, 60);
    // Pad 0 holds zones on three keys, which a predecessor's kit spreads
    // over the pads; the fuzz target keeps a sample of the same name beside
    // the kits it loads.
    const std::string home = std::getenv("XDG_CONFIG_HOME");
    const std::string sample = home + "/s.wav";
    if (!fuzzing::writeSilentWav(sample)) return 1;
    instrument->kitSettings().setText(0, KitGlo_c::kKitName, "Seed");
    instrument->partSettings().setValue(0, SynGloIns_c::kTrigger, 36);
    const int keys[] = {36, 38, 36, 50};
    for (int z = 0; z < 4; ++z) {
        using namespace pool_layout;
        instrument->samplePool().setText(0, zoneParameter(z, kFilename), sample.c_str());
        instrument->samplePool().setValue(0, zoneParameter(z, kZoneHi), keys[z]);
        instrument->samplePool().setValue(0, zoneParameter(z, kZoneLo), keys[z]);
    }
    const std::string kit = home + "/seed.KQ_V_Kit";
    if (!instrument->saveKitFile(kit.c_str(), false, true)) return 1;
    std::ifstream in(kit, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (bytes.size() < 12) return 1;
    const std::string folder = argv[1];
    const uint8_t ownKind = 0;
    const uint8_t predecessor = 1;
    const auto seed = [&](const std::string& name, const std::vector<uint8_t>& file,
                          const uint8_t* kind) {
        return fuzzing::writeSeedFile(folder + "/" + name, file.data(), file.size(), kind);
    };
    // A kit and its copy damaged inside the second pad's program (its chunk
    // starts at `chunk`).
    const auto seedWithDamage = [&](const std::string& name, const std::vector<uint8_t>& file,
                                    size_t chunk, const uint8_t* kind) {
        std::vector<uint8_t> damaged = file;
        return seed(name + ".bin", file, kind) &&
               chunk_damage::damageInsideProgram(damaged, chunk, 1) &&
               seed(name + "-damaged-inside-program.bin", damaged, kind);
    };
    bool written = seedWithDamage("kit", bytes, 12, &ownKind) &&
                   seed("kit-cut-half.bin", chunk_damage::cutToShare(bytes, 2, 12), &ownKind);
    // The predecessor's kit: the same chunk straight after the length word.
    bytes.erase(bytes.begin() + 4, bytes.begin() + 12);
    const int32_t length = static_cast<int32_t>(bytes.size()) - 4;
    std::memcpy(bytes.data(), &length, 4);
    written = written && seedWithDamage("ds4", bytes, 4, &predecessor);
    return written ? 0 : 1;
}
