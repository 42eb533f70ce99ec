// Fuzzes what hosts, the editor and controller assignments hand the opened
// instrument by parameter index: reads and writes of any index up to 435
// parts × 5600 ids and beyond (host and editor paths, integer and text
// writes), names and display texts, key-name queries, and notes through the
// dispatcher's event entry, rendered in blocks of any size. Every id, row and
// page offset comes from the bytes; nothing may read or write outside a table.
//
// Input: a stream of 8-byte commands (fuzz/instrument_host_command.h).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/instrument_host_command.h"
#include "instrument/vintrel.h"
#include "platform/vst2/plugin_entry.h"
#include "platform/vst2/vst_events.h"
#include "platform/vst2/vst_records.h"

namespace {

constexpr int kFrames = 512;

intptr_t quietHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    if (opcode == vst2::audioMasterVersion) return vst2::kVstVersion;
    if (opcode == vst2::audioMasterCanDo && ptr != nullptr &&
        std::strcmp(static_cast<const char*>(ptr), "supplyIdle") == 0)
        return 1;
    return 0;
}

std::unique_ptr<vst2::AudioEffect> makeInstrument(vst2::HostCallback host) {
    return createVintrel(host, 8, 8);
}

struct OpenedInstrument {
    OpenedInstrument() {
        std::string folder = "/tmp/vintrel-instrument-fuzz-XXXXXX";
        if (::mkdtemp(folder.data()) != nullptr) {
            ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
            ::setenv("VINTREL_MACHINE_SETTINGS", (folder + "/machine").c_str(), 1);
        }
        effect = vst2::createPluginEffect(&quietHost, makeInstrument);
        instrument = static_cast<Vintrel_c*>(vst2::AudioEffect::fromAeffect(effect));
        dispatch(vst2::effOpen);
        dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
        dispatch(vst2::effSetBlockSize, 0, kFrames);
        dispatch(vst2::effMainsChanged, 0, 1);
        buffers.assign(static_cast<size_t>(effect->numOutputs), std::vector<float>(kFrames));
        for (auto& b : buffers) outputs.push_back(b.data());
    }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    vst2::AEffect* effect = nullptr;
    Vintrel_c* instrument = nullptr;
    std::vector<std::vector<float>> buffers;
    std::vector<float*> outputs;
};

OpenedInstrument& opened() {
    static OpenedInstrument instance;
    return instance;
}

using Command = fuzzing::InstrumentHostCommand;

void sendNote(OpenedInstrument& o, const Command& cmd) {
    vst2::VstMidiEvent event;
    event.deltaFrames = static_cast<int32_t>(cmd.x % (2 * kFrames)) - 8;
    event.midiData[0] = static_cast<char>(cmd.a);
    event.midiData[1] = static_cast<char>(cmd.b);
    event.midiData[2] = static_cast<char>(cmd.c);
    vst2::VstEvents events;
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<vst2::VstEvent*>(&event);
    o.dispatch(vst2::effProcessEvents, 0, 0, &events);
}

void run(OpenedInstrument& o, const Command& cmd) {
    Vintrel_c& v = *o.instrument;
    char text[128] = {};
    switch (cmd.op % Command::kOps) {
        case Command::kGetParameter: o.effect->getParameter(o.effect, cmd.index()); break;
        case Command::kSetParameter: o.effect->setParameter(o.effect, cmd.index(), cmd.value()); break;
        case Command::kSetAutomated: v.setParameterAutomated(cmd.index() % 5600, cmd.value()); break;
        case Command::kGetInt: (void)v.getIntParameter(cmd.index() % 5600); break;
        case Command::kSetInt:
            v.setIntParameter(cmd.index() % 5600, static_cast<int>(cmd.x >> 8) - (1 << 23));
            break;
        case Command::kSetText:
            v.setStringParameter(cmd.index() % 5600, (cmd.a & 1) != 0 ? "C 3" : "12");
            break;
        case Command::kGetName: o.dispatch(vst2::effGetParamName, cmd.index(), 0, text); break;
        case Command::kGetDisplay: o.dispatch(vst2::effGetParamDisplay, cmd.index(), 0, text); break;
        case Command::kKeyName: {
            vst2::MidiKeyName key;
            key.thisKeyNumber = static_cast<int32_t>(cmd.x) - 8;
            o.dispatch(vst2::effGetMidiKeyName, 0, static_cast<int8_t>(cmd.a), &key);
            break;
        }
        case Command::kNote: sendNote(o, cmd); break;
        case Command::kGetNormalized: (void)v.getNormalizedParameter(cmd.index() % 5600); break;
        default:
            o.effect->processReplacing(o.effect, nullptr, o.outputs.data(),
                                       1 + static_cast<int32_t>(cmd.x % kFrames));
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OpenedInstrument& o = opened();
    for (size_t at = 0; at + 8 <= size; at += 8) {
        run(o, Command::read(data + at));
    }
    o.effect->processReplacing(o.effect, nullptr, o.outputs.data(), 64);
    return 0;
}
