// AudioEffect: the plug-in side of the VST 2 interface. It owns the effect
// record handed to the host, turns each dispatcher request of the first
// interface version into one virtual operation, and wraps the host callback so
// that every request answers 0 (or does nothing) when the host gave none.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/vst2/aeff_editor.h"
#include "platform/vst2/aeffect.h"
#include "platform/vst2/vst_records.h"

namespace vst2 {

class AudioEffect {
public:
    AudioEffect(HostCallback host, int32_t numPrograms, int32_t numParams);
    virtual ~AudioEffect();
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // The record the host talks to; its object field points back here.
    AEffect* getAeffect() { return &effect_; }
    // The object behind a record, or null when the record is not one of ours
    // (null, wrong magic, no object, or an object that does not own it).
    static AudioEffect* fromAeffect(AEffect* effect);

    // Turns one host request into a virtual operation; arguments are checked
    // first and a wrong one answers 0.
    virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                float opt);

    // Operations the host reaches through the dispatcher.
    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setSampleRate(float rate) { sampleRate_ = rate; }
    virtual void setBlockSize(int32_t frames) { blockSize_ = frames; }
    virtual void setProgram(int32_t program);
    virtual int32_t getProgram() { return currentProgram_; }
    virtual void setProgramName(const char* /*name*/) {}
    // Text buffers: program names kVstMaxProgNameLen, parameter texts
    // kVstMaxParamStrLen, both terminator included.
    virtual void getProgramName(char* name);
    virtual void getParameterLabel(int32_t index, char* label);
    virtual void getParameterDisplay(int32_t index, char* text);
    virtual void getParameterName(int32_t index, char* text);
    virtual int32_t getChunk(void** /*data*/, bool /*isPreset*/) { return 0; }
    virtual int32_t setChunk(void* /*data*/, int32_t /*bytes*/, bool /*isPreset*/) { return 0; }

    // Editor requests, forwarded to the registered editor; without one the
    // answers are false and nothing happens.
    virtual bool getEditorRect(ERect** rect);
    virtual bool openEditor(void* parentWindow);
    virtual void closeEditor();
    virtual void idleEditor();
    virtual bool editorKeyDown(VstKeyCode& key);
    virtual bool editorKeyUp(VstKeyCode& key);
    virtual bool setEditorKnobMode(int32_t mode);

    // Registers the editor (which sets the has-editor flag; null clears both);
    // the effect owns it and deletes it with itself.
    void setEditor(std::unique_ptr<AEffEditor> editor);
    AEffEditor* getEditor() const { return editor_.get(); }

    // Audio and parameter entries, called on the host's audio thread.
    virtual void process(float** /*inputs*/, float** /*outputs*/, int32_t /*frames*/) {}
    virtual void processReplacing(float** /*inputs*/, float** /*outputs*/, int32_t /*frames*/) {}
    virtual void processDoubleReplacing(double** /*inputs*/, double** /*outputs*/,
                                        int32_t /*frames*/) {}
    virtual void setParameter(int32_t /*index*/, float /*value*/) {}
    virtual float getParameter(int32_t /*index*/) { return 0.0f; }
    // Sets a parameter and tells the host, which records it as automation.
    virtual void setParameterAutomated(int32_t index, float value);

    // Settings of the effect record.
    void setUniqueID(int32_t id) { effect_.uniqueID = id; }
    void setNumInputs(int32_t count) { effect_.numInputs = count; }
    void setNumOutputs(int32_t count) { effect_.numOutputs = count; }
    void setInitialDelay(int32_t frames) { effect_.initialDelay = frames; }
    void setEffectVersion(int32_t version) { effect_.version = version; }
    void canProcessReplacing(bool state) { setFlag(effFlagsCanReplacing, state); }
    void programsAreChunks(bool state) { setFlag(effFlagsProgramChunks, state); }
    void isSynth(bool state) { setFlag(effFlagsIsSynth, state); }
    void hasEditor(bool state) { setFlag(effFlagsHasEditor, state); }
    bool hasFlag(int32_t flag) const { return (effect_.flags & flag) != 0; }

    float getSampleRate() const { return sampleRate_; }
    int32_t getBlockSize() const { return blockSize_; }
    bool hasHost() const { return host_ != nullptr; }

    // Host requests; each answers 0 or does nothing without a host callback.
    intptr_t callHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) const;
    int32_t getMasterVersion() const;
    int32_t getCurrentUniqueId() const;
    void masterIdle() const;
    // The host answers 0 for a connected pin; without a host no pin is connected.
    bool isOutputConnected(int32_t index) const;

    // A call from the host's audio thread that threw (its exception stopped at the
    // entry): counted there, where nothing may be traced, and traced later by
    // traceFailedAudioCalls from a request of the host's other threads.
    void noteFailedAudioCall() {
        failedAudioCalls_.fetch_add(1, std::memory_order_relaxed);
        unreportedAudioFailures_.fetch_add(1, std::memory_order_relaxed);
    }
    unsigned failedAudioCalls() const { return failedAudioCalls_.load(); }
    void traceFailedAudioCalls();

protected:
    float sampleRate_ = 44100.0f;
    int32_t blockSize_ = 1024;
    int32_t numPrograms_ = 0;
    int32_t numParams_ = 0;
    int32_t currentProgram_ = 0;

private:
    void setFlag(int32_t flag, bool state);
    intptr_t dispatchEditor(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    AEffect effect_{};
    std::unique_ptr<AEffEditor> editor_;
    HostCallback host_ = nullptr;
    std::atomic<unsigned> failedAudioCalls_{0};
    std::atomic<unsigned> unreportedAudioFailures_{0};
};

}  // namespace vst2
