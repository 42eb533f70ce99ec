// Writes the seeds of the host block fuzz target: a note through a block, a
// long block in slices with the transport starting, renegotiated pins with a
// null channel, and parameter calls with the controller mode switched on.
//   host_block_seeds fuzz/corpus/host_block_fuzz
#include <cstdio>
#include <string>

#include "fuzz/host_block_stream.h"
#include "fuzz/seed_file.h"

namespace {

using fuzzing::HostBlockStream;

constexpr int32_t kPlaying = vst2::kVstTransportPlaying | vst2::kVstTempoValid |
                             vst2::kVstPpqPosValid | vst2::kVstTimeSigValid;

// Each seed must replay with every promise kept before it is written.
bool writeSeed(const std::string& path, const std::string& bytes) {
    if (!HostBlockStream::replay(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        return false;
    }
    return fuzzing::writeSeedFile(path, bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string folder = argv[1];
    bool ok = writeSeed(
        folder + "/note",
        HostBlockStream().note(10, 0x90, 60, 100).block(64).note(3, 0x80, 60, 0).block(64).bytes());
    ok =
        writeSeed(folder + "/long_block_transport", HostBlockStream()
                                                        .blockSize(256)
                                                        .time(kPlaying, 120.0, 6.0, 4, 4)
                                                        .note(300, 0x99, 36, 127)
                                                        .block(700)
                                                        .time(vst2::kVstTempoValid, 90.0, 0.0, 0, 4)
                                                        .block(1)
                                                        .bytes()) &&
        ok;
    ok = writeSeed(folder + "/pins", HostBlockStream(0, 0x80)
                                         .block(32, 0x4)
                                         .pins(0xC0)
                                         .block(32)
                                         .idle(2, 40, 90, false)
                                         .block(32, 0, true)
                                         .bytes()) &&
         ok;
    ok = writeSeed(folder + "/parameters", HostBlockStream(1)
                                               .block(16)
                                               .parameter(6, 1.0f, 0)
                                               .parameter(2, 1.0f, 1)
                                               .parameter(5600 + 3, 0.5f, 2)
                                               .parameter(7, 0.3f, 3)
                                               .idle(0, 60, 0, true)
                                               .rate(48000.0f)
                                               .block(128)
                                               .bytes()) &&
         ok;
    return ok ? 0 : 1;
}
