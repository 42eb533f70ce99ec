// PluginProbe: load, drive and report one plug-in instance.
#include "tools/plugin_probe.h"

#include <vector>

#include "platform/vst2/plugin_library.h"
#include "platform/vst2/vst_records.h"
#include "tools/probe_host.h"

namespace tools {

namespace {

using vst2::AEffect;

// Forwards to the plug-in's own dispatcher with the zero defaults a host passes for unused
// arguments, so each query below names only the opcode and what it needs.
intptr_t dispatch(AEffect* effect, int32_t opcode, int32_t index = 0, intptr_t value = 0,
                  void* ptr = nullptr, float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

std::string askText(AEffect* effect, int32_t opcode) {
    // Zero-filled, so a plug-in that writes nothing gives an empty string.
    char text[256] = {};
    dispatch(effect, opcode, 0, 0, text);
    // The last byte is forced to zero, so a plug-in that fills the whole buffer without a
    // terminator still gives a bounded string.
    text[sizeof(text) - 1] = '\0';
    return text;
}

void readRecord(const AEffect* effect, PluginReport& report) {
    report.magic = effect->magic;
    report.uniqueID = effect->uniqueID;
    report.version = effect->version;
    report.numPrograms = effect->numPrograms;
    report.numParams = effect->numParams;
    report.numInputs = effect->numInputs;
    report.numOutputs = effect->numOutputs;
    report.flags = effect->flags;
}

void readIdentity(AEffect* effect, PluginReport& report) {
    report.effectName = askText(effect, vst2::effGetEffectName);
    report.vendor = askText(effect, vst2::effGetVendorString);
    report.product = askText(effect, vst2::effGetProductString);
    report.vendorVersion = dispatch(effect, vst2::effGetVendorVersion);
    report.category = dispatch(effect, vst2::effGetPlugCategory);
    report.vstVersion = dispatch(effect, vst2::effGetVstVersion);
    report.midiInputChannels = dispatch(effect, vst2::effGetNumMidiInputChannels);
    report.midiOutputChannels = dispatch(effect, vst2::effGetNumMidiOutputChannels);
    for (const std::string& query : probeCanDoQueries()) {
        std::string text = query;
        // The query is copied because the dispatcher takes a non-const pointer. The raw answer is
        // kept, so 1, 0 and -1 stay apart in the report.
        report.canDo.push_back({query, dispatch(effect, vst2::effCanDo, 0, 0, text.data())});
    }
    // Uses numOutputs as read after open, so pins fitted at open are included.
    for (int32_t pin = 0; pin < effect->numOutputs; ++pin) {
        vst2::VstPinProperties properties;
        dispatch(effect, vst2::effGetOutputProperties, pin, 0, &properties);
        // Both labels are terminated by hand before they become strings, as askText does.
        properties.label[sizeof(properties.label) - 1] = '\0';
        properties.shortLabel[sizeof(properties.shortLabel) - 1] = '\0';
        report.outputPins.push_back({properties.label, properties.shortLabel, properties.flags});
    }
}

// Renders the blocks into outputs filled with a loud value first, so that
// only what the plug-in wrote can pass the near-silence test.
void renderBlocks(AEffect* effect, const ProbeSettings& settings, PluginReport& report) {
    // A negative output count becomes zero, which gives no buffers.
    const int32_t channels = effect->numOutputs > 0 ? effect->numOutputs : 0;
    const int32_t frames = settings.blockSize;
    std::vector<std::vector<float>> buffers(channels, std::vector<float>(frames));
    // One slot more than there are channels; the extra one stays null.
    std::vector<float*> outputs(channels + 1, nullptr);
    std::vector<float> input(frames, 0.0f);
    // Both input pointers share one zeroed buffer, so a plug-in reading a stereo input sees
    // silence.
    float* inputs[2] = {input.data(), input.data()};
    // With no outputs there is nothing to judge, so the report says not silent.
    bool silent = channels > 0;
    for (int block = 0; block < settings.blocks; ++block) {
        for (int32_t c = 0; c < channels; ++c) {
            // Refilled with 0.5 before every block. That value is not part of the near-silence
            // pattern, so a channel the plug-in leaves untouched makes the result false.
            buffers[c].assign(frames, 0.5f);
            outputs[c] = buffers[c].data();
        }
        effect->processReplacing(effect, inputs, outputs.data(), frames);
        for (int32_t c = 0; c < channels; ++c) {
            // Once one channel of one block fails, silent stays false for the rest of the run, but
            // the later blocks are still rendered and counted.
            silent = silent && isNearSilence(buffers[c].data(), frames);
        }
        ++report.blocksProcessed;
    }
    report.outputsNearSilent = silent;
}

}  // namespace

const std::vector<std::string>& probeCanDoQueries() {
    // The trailing-space and singular variants and the empty string are the ones an instrument
    // should refuse.
    static const std::vector<std::string> queries = {
        "receiveVstEvents",  "receiveVstMidiEvent", "sendVstEvents",   "sendVstMidiEvent",
        "midiProgramNames",  "receiveVstTimeInfo",  "offline",         "bypass",
        "receiveVstEvents ", "receiveVstEvent",     "sendVstTimeInfo", ""};
    return queries;
}

bool isNearSilence(const float* samples, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
        // Even indices must hold exactly -1e-7 and odd ones +1e-7. The comparison is exact, so any
        // other value fails, even a quieter one. A block of zero frames returns true.
        if (samples[i] != ((i & 1) == 0 ? -1e-7f : 1e-7f)) {
            return false;
        }
    }
    return true;
}

PluginReport probePlugin(const std::string& path, const ProbeSettings& settings) {
    PluginReport report;
    vst2::PluginLibrary library;
    // On a load failure the report carries the library's error text and loaded stays false.
    if (!library.load(path)) {
        report.error = library.errorText();
        return report;
    }
    // The plug-in may call the probe's callback during this call, before user points at the state
    // below.
    AEffect* effect = library.entry()(probeHostCallback);
    if (effect == nullptr || effect->magic != vst2::kEffectMagic) {
        report.error = "the entry point gave no effect record";
        return report;
    }
    ProbeHostState hostState;
    // The callback reaches hostState through user. hostState lives in this frame, so it outlasts
    // effClose.
    effect->user = &hostState;
    report.loaded = true;
    readRecord(effect, report);
    dispatch(effect, vst2::effOpen);
    // Sample rate, block size and resume are sent in the order a host uses, before the first
    // processReplacing call.
    dispatch(effect, vst2::effSetSampleRate, 0, 0, nullptr, settings.sampleRate);
    dispatch(effect, vst2::effSetBlockSize, 0, settings.blockSize);
    dispatch(effect, vst2::effMainsChanged, 0, 1);
    readRecord(effect, report);  // outputs may have been fitted at open
    readIdentity(effect, report);
    renderBlocks(effect, settings, report);
    // The plug-in is suspended before askedForMidi is read, so a request made while suspending is
    // counted too.
    dispatch(effect, vst2::effMainsChanged, 0, 0);
    report.hostAskedForMidi = hostState.askedForMidi;
    // Closed last; the effect pointer is not used after this.
    dispatch(effect, vst2::effClose);
    return report;
}

}  // namespace tools
