// AudioEffectX: the second interface version on top of AudioEffect. It adds
// the requests for events, pins, identity texts, capabilities, MIDI program
// and key names and speaker arrangements, each as one virtual operation, and
// the host requests the plug-in makes for tempo, transport, events and the
// host's identity.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/vst2/audio_effect.h"
#include "platform/vst2/vst_events.h"
#include "platform/vst2/vst_records.h"
#include "platform/vst2/vst_time_info.h"

namespace vst2 {

class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(HostCallback host, int32_t numPrograms, int32_t numParams);

    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                        float opt) override;

    // Asks the host for MIDI when the plug-in is a synth.
    void resume() override;

    // Operations the host reaches through the dispatcher. Text targets hold
    // the sizes the interface fixes (names kVstMaxProgNameLen, effect name
    // kVstMaxEffectNameLen, vendor and product kVstMaxVendorStrLen).
    virtual int32_t processEvents(VstEvents* /*events*/) { return 0; }
    virtual bool canParameterBeAutomated(int32_t /*index*/) { return true; }
    virtual bool string2parameter(int32_t /*index*/, char* /*text*/) { return false; }
    virtual bool getProgramNameIndexed(int32_t /*category*/, int32_t /*index*/, char* /*text*/) {
        return false;
    }
    virtual bool getInputProperties(int32_t /*index*/, VstPinProperties* /*pin*/) { return false; }
    virtual bool getOutputProperties(int32_t /*index*/, VstPinProperties* /*pin*/) { return false; }
    virtual int32_t getPlugCategory();
    virtual bool setBypass(bool /*on*/) { return false; }
    virtual bool getEffectName(char* /*name*/) { return false; }
    virtual bool getVendorString(char* /*text*/) { return false; }
    virtual bool getProductString(char* /*text*/) { return false; }
    virtual int32_t getVendorVersion() { return 0; }
    virtual intptr_t vendorSpecific(int32_t /*index*/, intptr_t /*value*/, void* /*ptr*/,
                                    float /*opt*/) {
        return 0;
    }
    // 1 can do, -1 cannot, 0 does not know.
    virtual int32_t canDo(const char* /*text*/) { return 0; }
    virtual int32_t getTailSize() { return 0; }
    // The idle call of the first interface version, still sent by some hosts.
    virtual int32_t fxIdle() { return 0; }
    virtual bool getParameterProperties(int32_t /*index*/, VstParameterProperties* /*p*/) {
        return false;
    }
    // True when the plug-in wants the host's key strokes. The request's
    // answer is the other way round (0 needs keys, 1 does not), as hosts of
    // the first interface version took a plain 0 for "needs keys".
    virtual bool keysRequired() { return false; }
    virtual int32_t getVstVersion() { return kVstVersion; }
    virtual int32_t getMidiProgramName(int32_t /*channel*/, MidiProgramName* /*name*/) { return 0; }
    virtual int32_t getCurrentMidiProgram(int32_t /*channel*/, MidiProgramName* /*name*/) {
        return -1;
    }
    virtual int32_t getMidiProgramCategory(int32_t /*channel*/, MidiProgramCategory* /*c*/) {
        return 0;
    }
    virtual bool hasMidiProgramsChanged(int32_t /*channel*/) { return false; }
    virtual bool getMidiKeyName(int32_t /*channel*/, MidiKeyName* /*key*/) { return false; }
    virtual bool beginSetProgram() { return false; }
    virtual bool endSetProgram() { return false; }
    virtual bool setSpeakerArrangement(VstSpeakerArrangement* /*in*/,
                                       VstSpeakerArrangement* /*out*/) {
        return false;
    }
    virtual bool getSpeakerArrangement(VstSpeakerArrangement** /*in*/,
                                       VstSpeakerArrangement** /*out*/) {
        return false;
    }
    virtual int32_t startProcess() { return 0; }
    virtual int32_t stopProcess() { return 0; }
    virtual bool setProcessPrecision(int32_t /*precision*/) { return false; }
    virtual int32_t getNumMidiInputChannels() { return 0; }
    virtual int32_t getNumMidiOutputChannels() { return 0; }

    // Host requests; each answers 0, false or null without a host callback.
    // The host's texts are copied bounded and zero-terminated into target.
    bool getHostProductString(char* target, size_t capacity) const;
    bool getHostVendorString(char* target, size_t capacity) const;
    int32_t getHostVendorVersion() const;
    intptr_t canHostDo(const char* text) const;
    VstTimeInfo* getTimeInfo(int32_t filter) const;
    bool sendVstEventsToHost(VstEvents* events) const;
    bool wantEvents(int32_t filter = 1) const;
    bool ioChanged() const;
    bool updateDisplay() const;
    bool beginEdit(int32_t index) const;
    bool endEdit(int32_t index) const;
    bool sizeWindow(int32_t width, int32_t height) const;

private:
    bool askHostText(int32_t opcode, char* target, size_t capacity) const;
    intptr_t dispatchQueries(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    intptr_t dispatchSpeakers(int32_t opcode, intptr_t value, void* ptr);
    intptr_t dispatchMidiNames(int32_t opcode, int32_t index, void* ptr);
};

}  // namespace vst2
