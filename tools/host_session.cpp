// HostSession: a plug-in instance driven through its dispatcher and
// audio entries, notes in, channels 0 and 1 out.
#include "tools/host_session.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>

#include "tools/pad_sample_chunk.h"
#include "tools/probe_host.h"

namespace tools {

namespace {

// Our list is read by the plug-in as the host record it stands for.
static_assert(offsetof(vst2::VstEvents, events) == 2 * sizeof(void*));

// Status bytes for channel 0; schedule ORs the channel into the low nibble.
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kNoteOff = 0x80;

}  // namespace

HostSession::~HostSession() {
    // stop does nothing when the instance is already closed, so an explicit stop before
    // destruction is harmless.
    stop();
}

intptr_t HostSession::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                               float opt) {
    // Called only while effect_ is set: start sets it first, and the public methods check it.
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

bool HostSession::start(const std::string& pluginPath, float sampleRate, int32_t blockSize,
                        const std::vector<uint8_t>& project) {
    if (!library_.load(pluginPath)) {
        error_ = library_.errorText();
        return false;
    }
    return start(library_.entry(), sampleRate, blockSize, project);
}

bool HostSession::start(vst2::PluginEntry entry, float sampleRate, int32_t blockSize,
                        const std::vector<uint8_t>& project) {
    // The magic check rejects a record that is not a VST effect; effect_ is cleared, so stop and
    // later calls see no instance.
    effect_ = entry(probeHostCallback);
    if (effect_ == nullptr || effect_->magic != vst2::kEffectMagic) {
        effect_ = nullptr;
        error_ = "the entry point gave no effect record";
        return false;
    }
    // The counts, the transport's time record and the user field are set before effOpen, so they
    // are already in place at the instance's first dispatcher call.
    hostState_.clearCounts();
    hostState_.timeInfo = &transport_.info();
    effect_->user = &hostState_;
    transport_.rewind(sampleRate);
    sampleRate_ = sampleRate;
    // Block size is at least 1, so renderBlock always moves forward; 0 becomes 1.
    blockSize_ = std::max<int32_t>(blockSize, 1);
    // Only effOpen is timed, not the sample-rate and block-size calls.
    const auto openStart = std::chrono::steady_clock::now();
    dispatch(vst2::effOpen);
    openSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - openStart).count();
    dispatch(vst2::effSetSampleRate, 0, 0, nullptr, sampleRate_);
    dispatch(vst2::effSetBlockSize, 0, blockSize_);
    // The project is set after rate and block size but before effMainsChanged turns the instance
    // on; a refusal closes the instance and unloads the library.
    if (!project.empty() && !restoreProject(project)) {
        stop();
        return false;
    }
    dispatch(vst2::effMainsChanged, 0, 1);
    // At least two buffers, so channels 0 and 1 can be recorded even from a mono instance.
    const int channels = std::max(effect_->numOutputs, 2);
    buffers_.assign(static_cast<size_t>(channels),
                    std::vector<float>(static_cast<size_t>(blockSize_)));
    outputs_.clear();
    for (auto& buffer : buffers_) outputs_.push_back(buffer.data());
    return true;
}

bool HostSession::givePadSample(const std::string& wavPath) {
    if (effect_ == nullptr) return false;
    void* program = nullptr;
    // Index 1 asks for the current program's chunk rather than the whole bank.
    const intptr_t size = dispatch(vst2::effGetChunk, 1, 0, &program);
    // An empty pad holds no program worth storing: its sample comes with the bank.
    if (program == nullptr || size <= 0) return givePadSamples({wavPath});
    // An empty result means the path could not be put into the program.
    chunk_ = programWithPadSample(static_cast<const uint8_t*>(program), size, wavPath);
    if (chunk_.empty()) {
        error_ = "the sample's path does not fit a program chunk";
        return false;
    }
    // The edited bytes stay in chunk_, so they live on after the call.
    const intptr_t taken =
        dispatch(vst2::effSetChunk, 1, static_cast<intptr_t>(chunk_.size()), chunk_.data());
    if (taken <= 0) {
        error_ = "the instrument refused the program chunk";
        return false;
    }
    return true;
}

bool HostSession::givePadSamples(const std::vector<std::string>& wavPaths) {
    // The lambda holds wavPaths by reference; giveBank runs it before returning.
    return giveBank([&](const uint8_t* bank, int64_t size) {
        return bankWithPadSamples(bank, size, wavPaths);
    });
}

bool HostSession::givePadZones(const std::vector<std::vector<PadZone>>& zones) {
    return giveBank(
        [&](const uint8_t* bank, int64_t size) { return bankWithPadZones(bank, size, zones); });
}

bool HostSession::giveBank(const BankEdit& edit) {
    if (effect_ == nullptr) return false;
    void* bank = nullptr;
    const intptr_t size = dispatch(vst2::effGetChunk, 0, 0, &bank);
    if (bank == nullptr || size <= 0) {
        error_ = "the instrument gave no bank chunk";
        return false;
    }
    chunk_ = edit(static_cast<const uint8_t*>(bank), size);
    if (chunk_.empty()) {
        error_ = "the bank chunk could not take the samples";
        return false;
    }
    if (dispatch(vst2::effSetChunk, 0, static_cast<intptr_t>(chunk_.size()), chunk_.data()) <= 0) {
        error_ = "the instrument refused the bank chunk";
        return false;
    }
    return true;
}

std::vector<uint8_t> HostSession::saveProject() {
    if (effect_ == nullptr) return {};
    void* bank = nullptr;
    const intptr_t size = dispatch(vst2::effGetChunk, 0, 0, &bank);
    if (bank == nullptr || size <= 0) return {};
    const auto* bytes = static_cast<const uint8_t*>(bank);
    // The bytes are copied out of the instance's own chunk memory.
    return std::vector<uint8_t>(bytes, bytes + size);
}

bool HostSession::restoreProject(const std::vector<uint8_t>& project) {
    if (effect_ == nullptr || project.empty()) return false;
    // The instance may read the bytes after the call: they stay in chunk_.
    chunk_ = project;
    if (dispatch(vst2::effSetChunk, 0, static_cast<intptr_t>(chunk_.size()), chunk_.data()) <= 0) {
        error_ = "the instrument refused the project's bank chunk";
        return false;
    }
    return true;
}

int HostSession::soundParameterIndex(int sound, const char* name) {
    if (effect_ == nullptr) return -1;
    // Names are read from the first sound's indices only, then offset: sound 2 with the name at
    // index 7 gives 2 × 5600 + 7 = 11207.
    for (int index = 0; index < kParametersPerSound; ++index) {
        // Zeroed, so a name the instance does not write compares as empty.
        char text[64] = {};
        dispatch(vst2::effGetParamName, index, 0, text);
        if (std::strcmp(text, name) == 0) return sound * kParametersPerSound + index;
    }
    return -1;
}

void HostSession::schedule(const std::vector<HostNote>& notes, int64_t frames) {
    messages_.clear();
    for (const HostNote& n : notes) {
        const auto channel = static_cast<uint8_t>(std::clamp(n.channel, 0, 15));
        const auto key = static_cast<uint8_t>(std::clamp(n.key, 0, 127));
        // Velocity starts at 1 because a note-on with velocity 0 is read as a note-off in MIDI.
        const auto velocity = static_cast<uint8_t>(std::clamp(n.velocity, 1, 127));
        messages_.push_back({n.frame, {static_cast<uint8_t>(kNoteOn | channel), key, velocity}});
        // The note-off comes at least one frame after its note-on; a length of 0 puts it at frame
        // + 1.
        messages_.push_back({n.frame + std::max<int64_t>(n.length, 1),
                             {static_cast<uint8_t>(kNoteOff | channel), key, 0}});
    }
    // The stable sort keeps push order at equal frames: a note's off at frame 100 stays ahead of a
    // later note's on at frame 100.
    std::stable_sort(
        messages_.begin(), messages_.end(),
        [](const TimedMessage& a, const TimedMessage& b) { return a.frame < b.frame; });
    nextMessage_ = 0;
    frames_ = std::max<int64_t>(frames, 0);
    rendered_ = 0;
    block_ = 0;
    transport_.rewind(sampleRate_);
    // With recording off no room is kept, and renderBlock copies nothing.
    const size_t kept = recording_ ? static_cast<size_t>(frames_) : 0;
    left_.assign(kept, 0.0f);
    right_.assign(kept, 0.0f);
}

// Events due in this block go out with their offset in it; more than the
// list holds wait for the next block.
void HostSession::sendDueEvents(int32_t frames) {
    int count = 0;
    // A message is due when its frame falls before the end of this block; past 64, the rest wait
    // and their offset is clamped to 0, so they play at the next block's start.
    while (nextMessage_ < messages_.size() && count < kMaxEventsPerBlock &&
           messages_[nextMessage_].frame < rendered_ + frames) {
        const TimedMessage& m = messages_[nextMessage_++];
        vst2::VstMidiEvent& event = midiEvents_[count];
        event = vst2::VstMidiEvent{};
        event.deltaFrames = static_cast<int32_t>(std::max<int64_t>(m.frame - rendered_, 0));
        for (int b = 0; b < 3; ++b) event.midiData[b] = static_cast<char>(m.bytes[b]);
        // Each pointer refers to midiEvents_, which lives as long as the session.
        eventList_.events[count++] = reinterpret_cast<vst2::VstEvent*>(&event);
    }
    // The instance is not called with an empty list.
    if (count == 0) return;
    eventList_.numEvents = count;
    dispatch(vst2::effProcessEvents, 0, 0, &eventList_);
}

bool HostSession::renderBlock() {
    if (effect_ == nullptr || rendered_ >= frames_) return false;
    // The last block may be short: 1000 frames in blocks of 256 render as 256, 256, 256 and 232.
    const auto frames = static_cast<int32_t>(std::min<int64_t>(blockSize_, frames_ - rendered_));
    // The transport is positioned before the events go out and before the render.
    transport_.enterBlock(block_++, rendered_, sampleRate_);
    sendDueEvents(frames);
    effect_->processReplacing(effect_, nullptr, outputs_.data(), frames);
    if (recording_) {
        // left_ and right_ were sized to frames_ in schedule, so the copy at rendered_ stays in
        // range and allocates nothing.
        std::copy_n(buffers_[0].data(), frames, left_.data() + rendered_);
        std::copy_n(buffers_[1].data(), frames, right_.data() + rendered_);
    }
    rendered_ += frames;
    return true;
}

std::vector<SentMidi> HostSession::midiSent() const {
    // Only the first kMidiKept events are stored as bytes, however many were counted.
    const int32_t n = std::min(midiEventsSent(), ProbeHostState::kMidiKept);
    return std::vector<SentMidi>(hostState_.midiSent.begin(), hostState_.midiSent.begin() + n);
}

void HostSession::stop() {
    if (effect_ == nullptr) return;
    // The instance is switched off before it is closed; clearing effect_ then makes any further
    // call to stop do nothing.
    dispatch(vst2::effMainsChanged, 0, 0);
    dispatch(vst2::effClose);
    effect_ = nullptr;
    hostState_.clearCounts();
    hostState_.timeInfo = nullptr;
    // The library is unloaded last, after the instance is closed.
    library_.unload();
}

}  // namespace tools
