// Synth: which host we run in, and the fixed answers to the host's identity
// and capability questions.
#include "framework/engine/host/host_identity.h"
#include "framework/engine/host/synth.h"
#include "platform/vst2/host_text.h"

// The version is passed to detectHostKind by pointer, so the kind detection can change it after
// the host reported it.
void Synth::detectHost() {
    getHostProductString(hostProduct_, sizeof(hostProduct_));
    getHostVendorString(hostVendor_, sizeof(hostVendor_));
    hostVendorVersion_ = getHostVendorVersion();
    hostKind_ = detectHostKind(hostProduct_, hostVendor_, &hostVendorVersion_);
}

// Each name is copied into the host's buffer within that field's VST2 length limit, and copyText's
// result is the answer.
bool Synth::getEffectName(char* name) {
    return vst2::copyText(name, vst2::kVstMaxEffectNameLen, productName_.c_str());
}

bool Synth::getProductString(char* text) {
    return vst2::copyText(text, vst2::kVstMaxProductStrLen, productName_.c_str());
}

bool Synth::getVendorString(char* text) {
    return vst2::copyText(text, vst2::kVstMaxVendorStrLen, kVendorName);
}

// Derived from the version text the counts were built with, not from a constant.
int32_t Synth::getVendorVersion() {
    return vendorVersionFromText(counts_.versionText);
}

int32_t Synth::canDo(const char* text) {
    return canDoAnswer(text);
}

int32_t Synth::getPlugCategory() {
    return vst2::kPlugCategSynth;
}

int32_t Synth::getNumMidiInputChannels() {
    return kMidiChannels;
}

int32_t Synth::getNumMidiOutputChannels() {
    return kMidiChannels;
}

// The pin's flags are whatever formatOutputPinLabel returns while it writes the label from the
// index, the stereo and mono counts and the product name.
bool Synth::getOutputProperties(int32_t index, vst2::VstPinProperties* pin) {
    if (pin == nullptr || index < 0) {
        return false;
    }
    pin->flags = formatOutputPinLabel(index, stereoCount_, monoCount_, productName_.c_str(),
                                      pin->label, sizeof(pin->label));
    return true;
}
