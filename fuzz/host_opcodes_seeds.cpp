// Writes the seeds of the host opcodes fuzz target: a program named, read
// back and listed; parameter texts and properties of a few indices; the
// output pins; MIDI key and program names on two channels; capability texts;
// a program change with an idle call; and the speaker, bypass and vendor
// requests, so that the fuzzer starts from requests a host makes.
//   host_opcodes_seeds fuzz/corpus/host_opcodes_fuzz
#include <string>
#include <utility>
#include <vector>

#include "fuzz/host_requests.h"
#include "fuzz/seed_file.h"
#include "platform/vst2/vst_records.h"

namespace {

// Copies a record's raw bytes, sizeof record of them, so the payload is exactly as long as the
// block the fuzz target reads for that pointer kind.
template <typename Record>
std::string recordOf(const Record& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

std::string keyName(int program, int key) {
    // Only the program and key fields are set; the target checks that the key name it fills ends
    // inside its field.
    vst2::MidiKeyName name;
    name.thisProgramIndex = program;
    name.thisKeyNumber = key;
    return recordOf(name);
}

// A program name record, asked for by program index; the target fills its name field.
std::string programName(int program) {
    vst2::MidiProgramName name;
    name.thisProgramIndex = program;
    return recordOf(name);
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 when no folder is given, 1 when a file can't be written, 0 when every seed is
    // written.
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    using fuzzing::HostRequestStream;
    std::vector<std::pair<std::string, HostRequestStream>> seeds;
    // A text payload's length goes into head byte a, and the target reads a % 64 bytes: "Groove
    // Kit" gives a = 10, so all ten bytes are read and then ended.
    seeds.emplace_back("program_names", HostRequestStream()
                                            .request(vst2::effSetProgramName, 0, 0, "Groove Kit")
                                            .request(vst2::effGetProgramName)
                                            .request(vst2::effGetProgramNameIndexed, 3)
                                            .request(vst2::effGetProgramNameIndexed, 47)
                                            .request(vst2::effGetProgram));
    // Records and texts follow their head directly, so each request's payload must be complete
    // before the next head starts.
    seeds.emplace_back("parameters", HostRequestStream()
                                         .request(vst2::effGetParamName, 12)
                                         .request(vst2::effGetParamLabel, 12)
                                         .request(vst2::effGetParamDisplay, 5600 + 40)
                                         .request(vst2::effCanBeAutomated, 4490)
                                         .request(vst2::effGetParameterProperties, 7, 0,
                                                  recordOf(vst2::VstParameterProperties{}))
                                         .request(vst2::effString2Parameter, 12, 0, "0.5"));
    // Output pin 17 is probably past the instrument's pins, so the request is tried with an index
    // it may refuse.
    seeds.emplace_back(
        "pins",
        HostRequestStream()
            .request(vst2::effGetOutputProperties, 0, 0, recordOf(vst2::VstPinProperties{}))
            .request(vst2::effGetOutputProperties, 17, 0, recordOf(vst2::VstPinProperties{}))
            .request(vst2::effGetInputProperties, 0, 0, recordOf(vst2::VstPinProperties{})));
    // Each record goes in whole; the target reads sizeof(Record) bytes whatever byte a says, so a
    // truncated size in that byte does no harm.
    seeds.emplace_back("midi_names",
                       HostRequestStream()
                           .request(vst2::effGetMidiKeyName, 9, 0, keyName(0, 36))
                           .request(vst2::effGetMidiKeyName, 0, 0, keyName(5, 82))
                           .request(vst2::effGetMidiProgramName, 0, 0, programName(0))
                           .request(vst2::effGetCurrentMidiProgram, 9, 0, programName(0))
                           .request(vst2::effHasMidiProgramsChanged, 0));
    seeds.emplace_back("capabilities", HostRequestStream()
                                           .request(vst2::effCanDo, 0, 0, "receiveVstEvents")
                                           .request(vst2::effCanDo, 0, 0, "sendVstMidiEvent")
                                           .request(vst2::effCanDo, 0, 0, "bypass")
                                           .request(vst2::effGetVendorString)
                                           .request(vst2::effGetProductString)
                                           .request(vst2::effGetEffectName));
    // These requests may change the current program, so the target skips the check that the
    // program is unchanged and puts it back after the input.
    seeds.emplace_back("program_change", HostRequestStream()
                                             .request(vst2::effBeginSetProgram)
                                             .request(vst2::effSetProgram, 0, 2)
                                             .request(vst2::effEndSetProgram)
                                             .request(vst2::effIdle));
    // The set request's payload is two arrangements one after the other: the target passes the
    // first half as the value and the second as the pointer. The get request needs no payload
    // because its places are zeroed, not read from the input.
    seeds.emplace_back("speakers_and_vendor",
                       HostRequestStream()
                           .request(vst2::effSetSpeakerArrangement, 0, 0,
                                    recordOf(vst2::VstSpeakerArrangement{}) +
                                        recordOf(vst2::VstSpeakerArrangement{}))
                           .request(vst2::effGetSpeakerArrangement)
                           .request(vst2::effSetBypass, 0, 1)
                           .request(vst2::effVendorSpecific, 0x73744341, 0x57686565)
                           .request(vst2::effEditKeyDown, 'a', 0)
                           .request(vst2::effSetProcessPrecision, 0, 1));
    const std::string folder = argv[1];
    for (const auto& [name, stream] : seeds) {
        const std::string& bytes = stream.bytes();
        // Each seed is written to folder/name, for example fuzz/corpus/host_opcodes_fuzz/pins, and
        // the first failed write stops the run.
        if (!fuzzing::writeSeedFile(folder + "/" + name, bytes.data(), bytes.size())) return 1;
    }
    return 0;
}
