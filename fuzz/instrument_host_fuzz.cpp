// Fuzzes what hosts, the editor and controller assignments hand the opened
// instrument by parameter index: reads and writes of any index up to 435
// parts × 5600 ids and beyond (host and editor paths, integer and text
// writes), names and display texts, key-name queries, and notes through the
// dispatcher's event entry, rendered in blocks of any size; values written
// into the instrument's parts with their reactions run (also as a controller
// assignment raises them on the audio thread, then the idle path), and the
// editor's calls on the current sound, its pages, zones and slices. Every id,
// row, slot, slice and page offset comes from the bytes; nothing may read or
// write outside a table.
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

#include "framework/base/threads/audio_thread.h"
#include "fuzz/instrument_host_command.h"
#include "instrument/vintrel.h"
#include "instrument/voices/vintrel_tone.h"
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

// The part whose parameter the command changes.
Part_c* ownerOf(Vintrel_c& v, const Command& cmd) {
    VintrelTone_c* voice = v.soundVoice(0);
    switch (cmd.a % 8) {
        case 0:
            return &v.instrumentSettings();
        case 1:
            return &v.soundSettings();
        case 2:
            return &v.synthSettings();
        case 3:
            return &v.partSettings();
        case 4:
            return &v.systemSettings();
        case 5:
            return &v.samplePool();
        case 6:
            return &v.loopSlicer(cmd.c % 6);
        default:
            return voice != nullptr ? static_cast<Part_c*>(&voice->lfo(cmd.c % 3)) : nullptr;
    }
}

// The text parameters are left alone: a written path would load files.
void changeParameter(Vintrel_c& v, const Command& cmd, bool onAudioThread) {
    Part_c* owner = ownerOf(v, cmd);
    if (owner == nullptr) return;
    const int n = cmd.slot();
    const int p = cmd.parameter();
    const int row = n < 0 ? 0 : n;
    const Parameter_c* parameter = owner->getParameter(row, p);
    if (parameter != nullptr && parameter->getKind() != kKindText) {
        owner->setValue(row, p, cmd.written());
    }
    AudioThreadScope audio(onAudioThread);
    v.parameterChanged(n, owner, p);
}

void callEditor(Vintrel_c& v, const Command& cmd) {
    const int n = cmd.slot();
    const int value = static_cast<int32_t>(cmd.x);
    switch (cmd.c % 9) {
        case 0:
            v.setCurrentPart(n);
            break;
        case 1:
            v.stepDisplayedZone(n, cmd.written());
            break;
        case 2:
            v.audition(value, NoteC_c(cmd.b, cmd.written(), 0));
            break;
        case 3:
            v.playSliceFromEditor(value, cmd.written(), cmd.b);
            break;
        case 4:
            v.openSampleBrowser(cmd.written(), value);
            break;
        case 5:
            v.closeSampleBrowser();
            break;
        case 6:
            v.togglePerformanceSetView();
            break;
        case 7:
            v.scrollToStart(n);
            v.keepMarkersInView(n);
            break;
        default:
            v.synthSettings().setValue(0, SynGlo_c::kEditPage, cmd.written());
            v.editPageChanged();
            break;
    }
}

void run(OpenedInstrument& o, const Command& cmd) {
    Vintrel_c& v = *o.instrument;
    char text[128] = {};
    switch (cmd.op % Command::kOps) {
        case Command::kGetParameter:
            o.effect->getParameter(o.effect, cmd.index());
            break;
        case Command::kSetParameter:
            o.effect->setParameter(o.effect, cmd.index(), cmd.value());
            break;
        case Command::kSetAutomated:
            v.setParameterAutomated(cmd.index() % 5600, cmd.value());
            break;
        case Command::kGetInt:
            (void)v.getIntParameter(cmd.index() % 5600);
            break;
        case Command::kSetInt:
            v.setIntParameter(cmd.index() % 5600, static_cast<int>(cmd.x >> 8) - (1 << 23));
            break;
        case Command::kSetText:
            v.setStringParameter(cmd.index() % 5600, (cmd.a & 1) != 0 ? "C 3" : "12");
            break;
        case Command::kGetName:
            o.dispatch(vst2::effGetParamName, cmd.index(), 0, text);
            break;
        case Command::kGetDisplay:
            o.dispatch(vst2::effGetParamDisplay, cmd.index(), 0, text);
            break;
        case Command::kKeyName: {
            vst2::MidiKeyName key;
            key.thisKeyNumber = static_cast<int32_t>(cmd.x - 8u);
            o.dispatch(vst2::effGetMidiKeyName, 0, static_cast<int8_t>(cmd.a), &key);
            break;
        }
        case Command::kNote:
            sendNote(o, cmd);
            break;
        case Command::kGetNormalized:
            (void)v.getNormalizedParameter(cmd.index() % 5600);
            break;
        case Command::kReaction:
            changeParameter(v, cmd, false);
            break;
        case Command::kAudioReaction:
            changeParameter(v, cmd, true);
            break;
        case Command::kEditorCall:
            callEditor(v, cmd);
            break;
        case Command::kIdle:
            v.idleTick();
            break;
        default:
            o.effect->processReplacing(o.effect, nullptr, o.outputs.data(),
                                       1 + static_cast<int32_t>(cmd.x % kFrames));
            break;
    }
}

}  // namespace

// Opening an instrument takes seconds in this sanitized build on a busy
// machine: it is done before the first input, so that its time never counts
// against an input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    opened();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OpenedInstrument& o = opened();
    for (size_t at = 0; at + 8 <= size; at += 8) {
        run(o, Command::read(data + at));
    }
    o.effect->processReplacing(o.effect, nullptr, o.outputs.data(), 64);
    return 0;
}
