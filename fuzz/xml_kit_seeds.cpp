// Writes the seed files of the XML kit fuzz target: a patch of two slots,
// one with an envelope, tuning and reversed samples from the folder
// "kit samples" beside the kit, the other closing itself.
//   xml_kit_seeds fuzz/corpus/xml_kit_fuzz
#include <string>

#include "fuzz/seed_file.h"

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string kit =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<BatteryPatch name=\"kit\" volume=\"0.8\">\n"
        "  <SampleSlot index=\"2\" label=\"Snare\" volume=\"0.5\" pan=\"0.25\" output=\"1\"\n"
        "    muteGroup=\"3\" rootKey=\"38\" status=\"176\" vattack=\"10\" vhold=\"20\"\n"
        "    vdecay=\"64\" vsustain=\"100\" vrelease=\"90\" pitch=\"2\">\n"
        "    <Sample file=\"s.wav\" lowVelo=\"1\" highVelo=\"64\" layerVolume=\"0.7\"/>\n"
        "    <Sample file=\"s.wav\" lowVelo=\"65\" highVelo=\"127\" layerVolume=\"1\"/>\n"
        "  </SampleSlot>\n"
        "  <SampleSlot index=\"5\" label=\"Empty\" />\n"
        "  <SampleSlot index=\"7\"><Sample file=\"missing.wav\"/></SampleSlot>\n"
        "</BatteryPatch>\n";
    return fuzzing::writeSeedFile(std::string(argv[1]) + "/kit.kit", kit.data(), kit.size()) ? 0
                                                                                             : 1;
}
