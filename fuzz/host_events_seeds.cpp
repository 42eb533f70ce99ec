// Writes the seeds of the host events fuzz target: a playing bar in 4/4 with
// notes, a controller and a program change; a list with holes and events of
// other types; a stopped transport in 7/8 at a negative position with offsets
// past the block; and a time info with nothing valid, so that the fuzzer starts from
// lists and time infos a host sends.
//   host_events_seeds fuzz/corpus/host_events_fuzz
#include <string>
#include <utility>
#include <vector>

#include "fuzz/host_events_input.h"
#include "fuzz/seed_file.h"
#include "platform/vst2/vst_time_info.h"

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    using fuzzing::HostEventsInput;
    constexpr int32_t kPlaying = vst2::kVstTransportPlaying | vst2::kVstTempoValid |
                                 vst2::kVstPpqPosValid | vst2::kVstTimeSigValid;
    std::vector<std::pair<std::string, HostEventsInput>> seeds;
    seeds.emplace_back("playing_bar", HostEventsInput()
                                          .time(kPlaying, 120.0, 3.5, 4, 4)
                                          .event(0, 0x90, 36, 100)
                                          .event(12, 0xB0, 7, 90)
                                          .event(20, 0x80, 36, 0)
                                          .event(40, 0xC0, 5, 0)
                                          .event(63, 0x99, 38, 127));
    seeds.emplace_back("holes_and_others", HostEventsInput()
                                               .time(kPlaying, 96.0, 0.0, 3, 4)
                                               .event(0, 0x90, 40, 80, HostEventsInput::kHole)
                                               .event(5, 0xF0, 0x7E, 0x7F, 6)
                                               .event(8, 0x91, 41, 64)
                                               .event(9, 0xE0, 0, 64, 2));
    seeds.emplace_back("stopped_far_offsets",
                       HostEventsInput()
                           .time(vst2::kVstTempoValid | vst2::kVstTimeSigValid, 174.5, -13.25, 7, 8)
                           .event(-5, 0x92, 50, 1)
                           .event(1 << 20, 0x82, 50, 0)
                           .event(70, 0xB2, 123, 0));
    seeds.emplace_back("nothing_valid", HostEventsInput().time(0, 0.0, 0.0, 0, 0));
    const std::string folder = argv[1];
    for (const auto& [name, input] : seeds) {
        const std::string& bytes = input.bytes;
        if (!fuzzing::writeSeedFile(folder + "/" + name, bytes.data(), bytes.size())) return 1;
    }
    return 0;
}
