// Hands the opened instrument's dispatcher the requests a host makes with
// values of its own choosing: program numbers and names, parameter, pin and
// channel indices, capability texts, MIDI program and key name records,
// speaker arrangements, key codes and vendor calls, on one instrument made
// once, so that thousands of inputs run a second. The chunks, event lists,
// sample rates and block sizes that hosts send have targets of their own.
//
// Each text and record lies in a block of exactly its size, so any write past
// what the interface allows is caught. Every request leaves the host call
// depth at 0; a text answered is terminated inside its block; the names a
// record's request fills are terminated when it says it filled them; a query
// changes neither the current program nor its name. Each input ends with the
// program and its name as they were when the run began.
//
// The input's layout and the requests: fuzz/host_requests.h.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/host_requests.h"
#include "fuzz/opened_vintrel.h"
#include "instrument/vintrel.h"
#include "platform/vst2/aeffect.h"
#include "platform/vst2/vst_records.h"

namespace {

using fuzzing::kHeadBytes;
using fuzzing::kMaxTextIn;
using fuzzing::Pointer;
using fuzzing::Request;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// The input, read step by step.
class Steps {
public:
    Steps(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool more() const { return size_ - at_ >= kHeadBytes; }
    const uint8_t* head() {
        const uint8_t* h = data_ + at_;
        at_ += kHeadBytes;
        return h;
    }
    // The next `bytes` bytes into a new block of exactly that size and
    // `spare` more, zeros past the input's end.
    std::unique_ptr<uint8_t[]> block(size_t bytes, size_t spare = 0) {
        auto b = std::make_unique<uint8_t[]>(bytes + spare);
        const size_t taken = std::min(bytes, size_ - at_);
        if (taken > 0) std::memcpy(b.get(), data_ + at_, taken);
        at_ += taken;
        return b;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

int32_t wordAt(const uint8_t* bytes) {
    int32_t w;
    std::memcpy(&w, bytes, sizeof w);
    return w;
}

bool terminated(const char* text, size_t size) {
    return std::memchr(text, 0, size) != nullptr;
}

// What a query must leave alone.
struct ProgramState {
    int32_t program = 0;
    std::string name;
    bool operator==(const ProgramState&) const = default;
};

vst2::AEffect* effect() {
    return fuzzing::openedVintrel()->getAeffect();
}

intptr_t dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    vst2::AEffect* e = effect();
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

ProgramState programState() {
    ProgramState state;
    state.program = static_cast<int32_t>(dispatch(vst2::effGetProgram, 0, 0, nullptr, 0.0f));
    char name[fuzzing::kProgramName + 1] = {};
    dispatch(vst2::effGetProgramName, 0, 0, name, 0.0f);
    state.name = name;
    return state;
}

// One request with the record or text its pointer takes, checked as the
// interface promises.
void run(const Request& request, const uint8_t* head, Steps& steps) {
    const int32_t index = wordAt(head + 4);
    const int32_t value = wordAt(head + 8);
    float opt = static_cast<float>(static_cast<int8_t>(head[2]));
    if ((head[3] & 1) != 0) std::memcpy(&opt, head + 8, sizeof opt);
    std::unique_ptr<uint8_t[]> block;
    intptr_t valueArgument = value;
    void* ptr = nullptr;
    size_t size = 0;
    switch (request.pointer) {
        case Pointer::kNone:
            break;
        case Pointer::kTextOut:
            size = static_cast<size_t>(request.size);
            block = std::make_unique<uint8_t[]>(size);
            break;
        case Pointer::kTextIn: {
            const size_t length = head[1] % kMaxTextIn;
            block = steps.block(length, 1);
            break;
        }
        case Pointer::kPin:
            size = sizeof(vst2::VstPinProperties);
            block = steps.block(size);
            break;
        case Pointer::kParameterProperties:
            size = sizeof(vst2::VstParameterProperties);
            block = steps.block(size);
            break;
        case Pointer::kMidiProgramName:
            size = sizeof(vst2::MidiProgramName);
            block = steps.block(size);
            break;
        case Pointer::kMidiProgramCategory:
            size = sizeof(vst2::MidiProgramCategory);
            block = steps.block(size);
            break;
        case Pointer::kMidiKeyName:
            size = sizeof(vst2::MidiKeyName);
            block = steps.block(size);
            break;
        case Pointer::kSpeakerSet:
            size = 2 * sizeof(vst2::VstSpeakerArrangement);
            block = steps.block(size);
            break;
        case Pointer::kSpeakerGet:
            size = 2 * sizeof(vst2::VstSpeakerArrangement*);
            block = std::make_unique<uint8_t[]>(size);
            break;
    }
    if (block) ptr = block.get();
    if (request.pointer == Pointer::kSpeakerSet || request.pointer == Pointer::kSpeakerGet) {
        valueArgument = reinterpret_cast<intptr_t>(block.get());
        ptr = block.get() + size / 2;
    }
    const ProgramState before = request.changes ? ProgramState{} : programState();
    const intptr_t answer = dispatch(request.opcode, index, valueArgument, ptr, opt);
    check(fuzzing::openedVintrel()->hostCallDepth() == 0);
    if (!request.changes) check(programState() == before);
    const auto* bytes = reinterpret_cast<const char*>(block.get());
    // The current MIDI program's request answers the program's number, -1
    // for none; every other one a count or a yes, 0 for none.
    const bool filled =
        request.opcode == vst2::effGetCurrentMidiProgram ? answer >= 0 : answer != 0;
    switch (request.pointer) {
        case Pointer::kTextOut:
            check(terminated(bytes, size));
            break;
        case Pointer::kPin:
            if (filled) {
                // The label is the plug-in's to fill; the short label and the
                // arrangement stay as the host gave them.
                const auto* pin = reinterpret_cast<const vst2::VstPinProperties*>(bytes);
                check(terminated(pin->label, sizeof pin->label));
            }
            break;
        case Pointer::kParameterProperties:
            if (filled) {
                const auto* p = reinterpret_cast<const vst2::VstParameterProperties*>(bytes);
                check(terminated(p->label, sizeof p->label));
                check(terminated(p->shortLabel, sizeof p->shortLabel));
            }
            break;
        case Pointer::kMidiProgramName:
            if (filled) {
                const auto* name = reinterpret_cast<const vst2::MidiProgramName*>(bytes);
                check(terminated(name->name, sizeof name->name));
            }
            break;
        case Pointer::kMidiProgramCategory:
            if (filled) {
                const auto* category = reinterpret_cast<const vst2::MidiProgramCategory*>(bytes);
                check(terminated(category->name, sizeof category->name));
            }
            break;
        case Pointer::kMidiKeyName:
            if (filled) {
                const auto* key = reinterpret_cast<const vst2::MidiKeyName*>(bytes);
                check(terminated(key->keyName, sizeof key->keyName));
            }
            break;
        default:
            break;
    }
}

const ProgramState& startState() {
    static const ProgramState state = programState();
    return state;
}

// The program and its name go back to the run's first ones, and what the
// requests posted to the idle path runs, so that the next input finds what
// this one found.
void restore() {
    dispatch(vst2::effIdle, 0, 0, nullptr, 0.0f);
    const ProgramState& start = startState();
    dispatch(vst2::effSetProgram, 0, start.program, nullptr, 0.0f);
    dispatch(vst2::effIdle, 0, 0, nullptr, 0.0f);
    std::string name = start.name;
    dispatch(vst2::effSetProgramName, 0, 0, name.data(), 0.0f);
    check(programState() == start);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    check(fuzzing::openedVintrel() != nullptr);
    startState();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Steps steps(data, size);
    while (steps.more()) {
        const uint8_t* head = steps.head();
        run(fuzzing::kRequests[head[0] % fuzzing::kRequestCount], head, steps);
    }
    restore();
    return 0;
}
