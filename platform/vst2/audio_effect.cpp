// AudioEffect: the effect record's entries, the dispatcher of the first
// interface version and the basic host requests.
#include "platform/vst2/audio_effect.h"

#include <memory>
#include <utility>

#include "platform/os/trace.h"
#include "platform/vst2/entry_guard.h"
#include "platform/vst2/host_text.h"

namespace vst2 {

namespace {

// Requests a host makes from its audio thread: nothing may be traced there.
bool isAudioThreadRequest(int32_t opcode) {
    return opcode == effProcessEvents;
}

// Requests made from the host's other threads at moments when a report of the
// audio thread's failed calls is due.
bool reportsFailedCalls(int32_t opcode) {
    return opcode == effMainsChanged || opcode == effEditIdle || opcode == effClose;
}

// Called only for effClose. owned is declared before the guarded call, so the object is deleted as
// this function returns, after dispatcher(effClose) has run or thrown; the lambda answers 1 once
// the dispatcher returns.
intptr_t closeEntry(AudioEffect* self, int32_t index, intptr_t value, void* ptr, float opt) {
    // The host hands the object back with its last request: it is destroyed
    // here and the record is gone with it, even when closing failed.
    std::unique_ptr<AudioEffect> owned(self);
    return callGuarded("effClose", intptr_t{0}, [&] {
        self->dispatcher(effClose, index, value, ptr, opt);
        return intptr_t{1};
    });
}

intptr_t dispatchEntry(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                       float opt) {
    // Every host request starts here, and a record that fromAeffect refuses answers 0 before its
    // opcode is looked at.
    AudioEffect* self = AudioEffect::fromAeffect(effect);
    if (self == nullptr) {
        return 0;
    }
    // The trace runs before effClose is routed below, because after closeEntry the object and its
    // counters no longer exist.
    if (reportsFailedCalls(opcode)) self->traceFailedAudioCalls();
    // effClose takes its own path because it must end with the object's deletion, which the
    // guarded calls below do not do.
    if (opcode == effClose) return closeEntry(self, index, value, ptr, opt);
    if (isAudioThreadRequest(opcode)) {
        intptr_t answer = 0;
        // Audio-thread requests run with nothing traced. If the call throws, answer is never
        // assigned, the failure is counted for a later report and the request answers 0.
        const bool done =
            runGuardedQuietly([&] { answer = self->dispatcher(opcode, index, value, ptr, opt); });
        if (!done) self->noteFailedAudioCall();
        return done ? answer : 0;
    }
    // Requests of the host's other threads go through the named callGuarded rather than the quiet
    // runner, since tracing is allowed on those threads.
    return callGuarded("dispatcher", intptr_t{0},
                       [&] { return self->dispatcher(opcode, index, value, ptr, opt); });
}

// A block whose processing threw leaves silence in the replacing entries; the
// accumulating entry leaves the host's buffers, which hold other plug-ins' sound.
void processEntry(AEffect* effect, float** inputs, float** outputs, int32_t frames) {
    AudioEffect* self = AudioEffect::fromAeffect(effect);
    // A null output array, or a block of zero or negative frames, skips the call entirely, so a
    // 0-frame block leaves every buffer as the host passed it.
    if (self != nullptr && outputs != nullptr && frames > 0) {
        if (!runGuardedQuietly([&] { self->process(inputs, outputs, frames); })) {
            self->noteFailedAudioCall();
        }
    }
}

void processReplacingEntry(AEffect* effect, float** inputs, float** outputs, int32_t frames) {
    AudioEffect* self = AudioEffect::fromAeffect(effect);
    if (self != nullptr && outputs != nullptr && frames > 0) {
        if (!runGuardedQuietly([&] { self->processReplacing(inputs, outputs, frames); })) {
            // The channel count is read from the record at this moment, so a setNumOutputs after
            // construction changes how many channels are cleared. With the default record that is
            // 2 channels of frames samples each.
            silenceOutputs(outputs, effect->numOutputs, frames);
            self->noteFailedAudioCall();
        }
    }
}

void processDoubleEntry(AEffect* effect, double** inputs, double** outputs, int32_t frames) {
    AudioEffect* self = AudioEffect::fromAeffect(effect);
    if (self != nullptr && outputs != nullptr && frames > 0) {
        // Same guard as the single-precision replacing entry, applied to double-precision buffers.
        if (!runGuardedQuietly([&] { self->processDoubleReplacing(inputs, outputs, frames); })) {
            silenceOutputs(outputs, effect->numOutputs, frames);
            self->noteFailedAudioCall();
        }
    }
}

// Hosts set and read parameters from the audio thread too: failures are counted.
void setParameterEntry(AEffect* effect, int32_t index, float value) {
    AudioEffect* self = AudioEffect::fromAeffect(effect);
    // The call and the count happen only when fromAeffect accepts the record; otherwise the value
    // is dropped without a trace.
    if (self != nullptr && !runGuardedQuietly([&] { self->setParameter(index, value); })) {
        self->noteFailedAudioCall();
    }
}

float getParameterEntry(AEffect* effect, int32_t index) {
    AudioEffect* self = AudioEffect::fromAeffect(effect);
    float value = 0.0f;
    // value starts at 0.0f and a throw returns 0.0f explicitly, so the host reads 0.0f for a
    // failed call as well as for a refused record.
    if (self != nullptr && !runGuardedQuietly([&] { value = self->getParameter(index); })) {
        self->noteFailedAudioCall();
        return 0.0f;
    }
    return value;
}

}  // namespace

// Negative counts are clamped to 0; for example, numPrograms -3 gives 0 programs, after which
// setProgram refuses every program. The record starts with 1 input and 2 outputs until
// setNumInputs or setNumOutputs changes them.
AudioEffect::AudioEffect(HostCallback host, int32_t numPrograms, int32_t numParams)
    : numPrograms_(numPrograms > 0 ? numPrograms : 0),
      numParams_(numParams > 0 ? numParams : 0),
      host_(host) {
    effect_.dispatcher = dispatchEntry;
    effect_.process = processEntry;
    effect_.processReplacing = processReplacingEntry;
    effect_.processDoubleReplacing = processDoubleEntry;
    effect_.setParameter = setParameterEntry;
    effect_.getParameter = getParameterEntry;
    effect_.numPrograms = numPrograms_;
    effect_.numParams = numParams_;
    effect_.numInputs = 1;
    effect_.numOutputs = 2;
    // object links the record back to this instance. fromAeffect follows it and then checks that
    // the instance's own record is the one it was given.
    effect_.object = this;
}

AudioEffect::~AudioEffect() {
    // The editor goes first: it may still reach the effect while it closes.
    editor_.reset();
    // A record reached after destruction must not lead back here.
    effect_.object = nullptr;
    effect_.magic = 0;
}

void AudioEffect::traceFailedAudioCalls() {
    // exchange reads and clears the unreported count in one step, so a failure noted on the audio
    // thread between a read and a reset is not lost. failedAudioCalls_ keeps the running total,
    // and relaxed order suffices because only the count is used.
    const unsigned failed = unreportedAudioFailures_.exchange(0, std::memory_order_relaxed);
    if (failed > 0) {
        vintrel::os::trace("%u audio-thread calls stopped by an exception (answered with silence)",
                           failed);
    }
}

AudioEffect* AudioEffect::fromAeffect(AEffect* effect) {
    // The checks are ordered so a null record is never read, and a record the destructor has
    // cleared (magic 0, object null) is refused.
    if (effect == nullptr || effect->magic != kEffectMagic || effect->object == nullptr) {
        return nullptr;
    }
    auto* self = static_cast<AudioEffect*>(effect->object);
    // The round trip catches a record whose object field points at another AudioEffect: that
    // instance's own record differs, so null is returned.
    return self->getAeffect() == effect ? self : nullptr;
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                 float opt) {
    // Text requests share this cast of ptr. Each case tests it for null first, and a null buffer
    // answers 0 without calling the operation.
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
        case effOpen:
            open();
            return 0;
        case effClose:
            close();
            return 0;
        case effSetProgram:
            setProgram(static_cast<int32_t>(value));
            return 0;
        case effGetProgram:
            return getProgram();
        case effSetProgramName:
            if (text) setProgramName(text);
            return 0;
        case effGetProgramName:
            if (text) getProgramName(text);
            return 0;
        case effGetParamLabel:
            if (text) getParameterLabel(index, text);
            return 0;
        case effGetParamDisplay:
            if (text) getParameterDisplay(index, text);
            return 0;
        case effGetParamName:
            if (text) getParameterName(index, text);
            return 0;
        case effSetSampleRate:
            setSampleRate(opt);
            return 0;
        case effSetBlockSize:
            setBlockSize(static_cast<int32_t>(value));
            return 0;
        case effMainsChanged:
            // A value of 1 resumes and 0 suspends; any other nonzero value also resumes.
            value != 0 ? resume() : suspend();
            return 0;
        case effGetChunk:
            // A nonzero index asks for the preset chunk rather than the bank. The answer is the
            // byte count getChunk returns, and a null ptr answers 0.
            return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
        case effSetChunk:
            // A size the chunk interface cannot carry is refused, never cut to 32 bits.
            return ptr && value > 0 && std::in_range<int32_t>(value)
                       ? setChunk(ptr, static_cast<int32_t>(value), index != 0)
                       : 0;
        case effEditGetRect:
        case effEditOpen:
        case effEditClose:
        case effEditIdle:
        case effEditKeyDown:
        case effEditKeyUp:
        case effSetEditKnobMode:
            // All editor requests share this one forwarding path, which AudioEffectX also routes
            // its key and knob-mode requests into.
            return dispatchEditor(opcode, index, value, ptr, opt);
        default:
            return 0;
    }
}

namespace {

// The host passes a key as the character in index, the virtual key in value
// and the modifier bits in opt; a value outside a byte is no key of ours.
bool keyFromArguments(int32_t index, intptr_t value, float opt, VstKeyCode& key) {
    // For example, value 300 is refused, and opt NaN fails both comparisons and is refused. Opt
    // 3.7 gives modifier 3, since the cast drops the fraction. index is stored unchecked as the
    // character.
    if (value < 0 || value > 255 || !(opt >= 0.0f && opt <= 255.0f)) return false;
    key.character = index;
    key.virt = static_cast<uint8_t>(value);
    key.modifier = static_cast<uint8_t>(opt);
    return true;
}

}  // namespace

intptr_t AudioEffect::dispatchEditor(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                     float opt) {
    VstKeyCode key;
    switch (opcode) {
        case effEditGetRect:
            // Without an editor, or with a null ptr, the answer is 0 and nothing is called. The
            // answer is 1 only when the editor fills the rectangle pointer.
            return ptr && getEditorRect(static_cast<ERect**>(ptr)) ? 1 : 0;
        case effEditOpen:
            return openEditor(ptr) ? 1 : 0;
        case effEditClose:
            closeEditor();
            return 0;
        case effEditIdle:
            idleEditor();
            return 0;
        case effEditKeyDown:
            // A key the arguments cannot describe never reaches the editor and answers 0.
            return keyFromArguments(index, value, opt, key) && editorKeyDown(key) ? 1 : 0;
        case effEditKeyUp:
            return keyFromArguments(index, value, opt, key) && editorKeyUp(key) ? 1 : 0;
        case effSetEditKnobMode:
            // A value outside int32_t answers 0 instead of being cut to 32 bits before the editor
            // sees it.
            return std::in_range<int32_t>(value) && setEditorKnobMode(static_cast<int32_t>(value))
                       ? 1
                       : 0;
        default:
            return 0;
    }
}

void AudioEffect::setEditor(std::unique_ptr<AEffEditor> editor) {
    // Move-assignment deletes any editor registered before. The flag then follows whether an
    // editor is now present.
    editor_ = std::move(editor);
    hasEditor(editor_ != nullptr);
}

bool AudioEffect::getEditorRect(ERect** rect) {
    return editor_ && editor_->getRect(rect);
}

bool AudioEffect::openEditor(void* parentWindow) {
    return editor_ && editor_->open(parentWindow);
}

void AudioEffect::closeEditor() {
    if (editor_) editor_->close();
}

void AudioEffect::idleEditor() {
    if (editor_) editor_->idle();
}

bool AudioEffect::editorKeyDown(VstKeyCode& key) {
    return editor_ && editor_->onKeyDown(key);
}

bool AudioEffect::editorKeyUp(VstKeyCode& key) {
    return editor_ && editor_->onKeyUp(key);
}

bool AudioEffect::setEditorKnobMode(int32_t mode) {
    return editor_ && editor_->setKnobMode(mode);
}

void AudioEffect::setProgram(int32_t program) {
    // A program out of range is ignored and currentProgram_ keeps its value; for example, with 4
    // programs, 4 is refused and 3 is accepted.
    if (program >= 0 && program < numPrograms_) {
        currentProgram_ = program;
    }
}

void AudioEffect::getProgramName(char* name) {
    // These default answers write an empty text into the host's buffer, bounded by the size the
    // interface fixes for it.
    copyText(name, kVstMaxProgNameLen, "");
}

void AudioEffect::getParameterLabel(int32_t, char* label) {
    copyText(label, kVstMaxParamStrLen, "");
}

void AudioEffect::getParameterDisplay(int32_t, char* text) {
    copyText(text, kVstMaxParamStrLen, "");
}

void AudioEffect::getParameterName(int32_t, char* text) {
    copyText(text, kVstMaxParamStrLen, "");
}

void AudioEffect::setParameterAutomated(int32_t index, float value) {
    // The parameter is set before the host is told. index goes to the host as index, and value
    // goes as opt.
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::setFlag(int32_t flag, bool state) {
    if (state) {
        // flag may hold several bits, and all of them are set or cleared together.
        effect_.flags |= flag;
    } else {
        effect_.flags &= ~flag;
    }
}

intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                               float opt) const {
    if (host_ == nullptr) {
        return 0;
    }
    // The host callback takes a non-const record, hence the const_cast; the record passed is
    // always this object's own.
    return host_(const_cast<AEffect*>(&effect_), opcode, index, value, ptr, opt);
}

int32_t AudioEffect::getMasterVersion() const {
    // The host's intptr_t answer is narrowed to int32_t.
    return static_cast<int32_t>(callHost(audioMasterVersion));
}

int32_t AudioEffect::getCurrentUniqueId() const {
    return static_cast<int32_t>(callHost(audioMasterCurrentId));
}

void AudioEffect::masterIdle() const {
    callHost(audioMasterIdle);
}

bool AudioEffect::isOutputConnected(int32_t index) const {
    // Without this check, callHost's 0 for a missing host would read as a connected pin.
    if (!hasHost()) {
        return false;
    }
    return callHost(audioMasterPinConnected, index, 0) == 0;
}

}  // namespace vst2
