// AudioEffectX: the dispatcher of the second interface version and the host
// requests that come with it.
#include "platform/vst2/audio_effect_x.h"

#include "platform/vst2/host_text.h"

namespace vst2 {

namespace {

// Room for whatever the host writes into a text request; the interface's
// largest host text is well below this.
constexpr size_t kHostTextScratch = 320;

}  // namespace

// Adds no state; every setting lives in the base.
AudioEffectX::AudioEffectX(HostCallback host, int32_t numPrograms, int32_t numParams)
    : AudioEffect(host, numPrograms, numParams) {}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt) {
    // The editor's key and knob-mode requests belong to the base's editor
    // forwarding, beside the first version's editor requests.
    const bool editorRequest =
        opcode == effEditKeyDown || opcode == effEditKeyUp || opcode == effSetEditKnobMode;
    // Opcodes numbered below effProcessEvents go to the base unchanged. The three editor requests
    // are named here so they reach the base's editor forwarding wherever they are numbered, since
    // dispatchQueries has no case for them.
    if (opcode < effProcessEvents || editorRequest) {
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
    // The MIDI name requests are taken as one numeric range, so any opcode numbered between these
    // two lands in dispatchMidiNames and answers 0 there if it has no case.
    if (opcode >= effGetMidiProgramName && opcode <= effGetMidiKeyName) {
        return dispatchMidiNames(opcode, index, ptr);
    }
    // Everything else, including opcodes this version does not know, ends in dispatchQueries,
    // whose default answers 0.
    return dispatchQueries(opcode, index, value, ptr, opt);
}

intptr_t AudioEffectX::dispatchQueries(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                       float opt) {
    char* text = static_cast<char*>(ptr);
    // Both casts view the same ptr. Each case uses only the view its request defines and checks it
    // for null first.
    auto* pin = static_cast<VstPinProperties*>(ptr);
    switch (opcode) {
        case effProcessEvents:
            return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
        case effCanBeAutomated:
            return canParameterBeAutomated(index) ? 1 : 0;
        case effString2Parameter:
            return text && string2parameter(index, text) ? 1 : 0;
        case effGetProgramNameIndexed:
            // The host's value is the category and index is the program index, so the two swap
            // order in this call.
            return text && getProgramNameIndexed(static_cast<int32_t>(value), index, text) ? 1 : 0;
        case effGetInputProperties:
            return pin && getInputProperties(index, pin) ? 1 : 0;
        case effGetOutputProperties:
            return pin && getOutputProperties(index, pin) ? 1 : 0;
        case effGetPlugCategory:
            return getPlugCategory();
        case effSetSpeakerArrangement:
        case effGetSpeakerArrangement:
            return dispatchSpeakers(opcode, value, ptr);
        case effSetBlockSizeAndSampleRate:
            // Block size is set before sample rate, through the same virtual operations as the
            // separate requests, so their overrides also see this combined request. It answers 0.
            setBlockSize(static_cast<int32_t>(value));
            setSampleRate(opt);
            return 0;
        case effSetBypass:
            // Any nonzero value turns bypass on.
            return setBypass(value != 0) ? 1 : 0;
        case effGetEffectName:
            return text && getEffectName(text) ? 1 : 0;
        case effGetVendorString:
            return text && getVendorString(text) ? 1 : 0;
        case effGetProductString:
            return text && getProductString(text) ? 1 : 0;
        case effGetVendorVersion:
            return getVendorVersion();
        case effVendorSpecific:
            return vendorSpecific(index, value, ptr, opt);
        case effCanDo:
            return text ? canDo(text) : 0;
        case effGetTailSize:
            return getTailSize();
        case effIdle:
            return fxIdle();
        case effGetParameterProperties:
            return ptr && getParameterProperties(index, static_cast<VstParameterProperties*>(ptr))
                       ? 1
                       : 0;
        case effKeysRequired:
            return keysRequired() ? 0 : 1;
        case effGetVstVersion:
            return getVstVersion();
        case effBeginSetProgram:
            return beginSetProgram() ? 1 : 0;
        case effEndSetProgram:
            return endSetProgram() ? 1 : 0;
        case effStartProcess:
            return startProcess();
        case effStopProcess:
            return stopProcess();
        case effSetProcessPrecision:
            return setProcessPrecision(static_cast<int32_t>(value)) ? 1 : 0;
        case effGetNumMidiInputChannels:
            return getNumMidiInputChannels();
        case effGetNumMidiOutputChannels:
            return getNumMidiOutputChannels();
        default:
            return 0;
    }
}

intptr_t AudioEffectX::dispatchSpeakers(int32_t opcode, intptr_t value, void* ptr) {
    // Both arguments are pointers, and either one being null answers 0 without calling the
    // operation.
    if (value == 0 || ptr == nullptr) {
        return 0;
    }
    if (opcode == effSetSpeakerArrangement) {
        // For a set request, value carries the input arrangement's address and ptr the output's.
        auto* in = reinterpret_cast<VstSpeakerArrangement*>(value);
        return setSpeakerArrangement(in, static_cast<VstSpeakerArrangement*>(ptr)) ? 1 : 0;
    }
    // For a get request, both arguments are addresses of pointers that the operation fills in.
    auto** in = reinterpret_cast<VstSpeakerArrangement**>(value);
    return getSpeakerArrangement(in, static_cast<VstSpeakerArrangement**>(ptr)) ? 1 : 0;
}

intptr_t AudioEffectX::dispatchMidiNames(int32_t opcode, int32_t channel, void* ptr) {
    // Only effHasMidiProgramsChanged takes no record, so a null ptr is refused for the other four
    // requests.
    if (ptr == nullptr && opcode != effHasMidiProgramsChanged) {
        return 0;
    }
    switch (opcode) {
        case effGetMidiProgramName:
            // The operation's int32_t answer is passed through unchanged, unlike the boolean
            // requests further down.
            return getMidiProgramName(channel, static_cast<MidiProgramName*>(ptr));
        case effGetCurrentMidiProgram:
            return getCurrentMidiProgram(channel, static_cast<MidiProgramName*>(ptr));
        case effGetMidiProgramCategory:
            return getMidiProgramCategory(channel, static_cast<MidiProgramCategory*>(ptr));
        case effHasMidiProgramsChanged:
            return hasMidiProgramsChanged(channel) ? 1 : 0;
        case effGetMidiKeyName:
            return getMidiKeyName(channel, static_cast<MidiKeyName*>(ptr)) ? 1 : 0;
        default:
            return 0;
    }
}

void AudioEffectX::resume() {
    // With the synth flag set, each resume asks the host for MIDI with filter 1; an effect without
    // the flag asks nothing.
    if (hasFlag(effFlagsIsSynth)) {
        wantEvents(1);
    }
}

int32_t AudioEffectX::getPlugCategory() {
    // Synths report kPlugCategSynth, and every other effect reports unknown unless overridden.
    return hasFlag(effFlagsIsSynth) ? kPlugCategSynth : kPlugCategUnknown;
}

bool AudioEffectX::askHostText(int32_t opcode, char* target, size_t capacity) const {
    if (target == nullptr || capacity == 0) {
        return false;
    }
    // The buffer is zero-filled, so a host that writes nothing leaves an empty text to copy.
    char scratch[kHostTextScratch] = {};
    // A nonzero answer counts as answered, but the text is copied either way.
    const bool answered = callHost(opcode, 0, 0, scratch) != 0;
    // This forces a terminator in case the host filled all 320 bytes, so copyText never reads past
    // the scratch buffer.
    scratch[kHostTextScratch - 1] = '\0';
    copyText(target, capacity, scratch);
    return answered;
}

bool AudioEffectX::getHostProductString(char* target, size_t capacity) const {
    return askHostText(audioMasterGetProductString, target, capacity);
}

bool AudioEffectX::getHostVendorString(char* target, size_t capacity) const {
    return askHostText(audioMasterGetVendorString, target, capacity);
}

int32_t AudioEffectX::getHostVendorVersion() const {
    return static_cast<int32_t>(callHost(audioMasterGetVendorVersion));
}

intptr_t AudioEffectX::canHostDo(const char* text) const {
    if (text == nullptr) {
        return 0;
    }
    // callHost takes a non-const pointer, so the text is handed over as given.
    return callHost(audioMasterCanDo, 0, 0, const_cast<char*>(text));
}

VstTimeInfo* AudioEffectX::getTimeInfo(int32_t filter) const {
    // The host answers with the time record's address as an integer, with filter sent as value;
    // without a host this is null.
    return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events) const {
    // Only an answer of exactly 1 counts as accepted, and a null list is refused without calling
    // the host.
    return events != nullptr && callHost(audioMasterProcessEvents, 0, 0, events) == 1;
}

bool AudioEffectX::wantEvents(int32_t filter) const {
    // filter is sent as value; the default of 1 is the one resume uses.
    return callHost(audioMasterWantMidi, 0, filter) != 0;
}

bool AudioEffectX::ioChanged() const {
    return callHost(audioMasterIOChanged) != 0;
}

bool AudioEffectX::updateDisplay() const {
    return callHost(audioMasterUpdateDisplay) != 0;
}

bool AudioEffectX::beginEdit(int32_t index) const {
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffectX::endEdit(int32_t index) const {
    return callHost(audioMasterEndEdit, index) != 0;
}

bool AudioEffectX::sizeWindow(int32_t width, int32_t height) const {
    // Width goes to the host as index and height as value.
    return callHost(audioMasterSizeWindow, width, height) != 0;
}

}  // namespace vst2
