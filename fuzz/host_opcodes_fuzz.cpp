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

#include "fuzz/fuzz_check.h"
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

using fuzzing::check;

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

// A text field of a record, which the request fills and ends.
struct NameField {
    size_t offset;
    size_t size;
};

// What lies behind a request's pointer: its size (a text's comes from the
// request), whether the host's bytes fill it, and the names in it.
struct Shape {
    size_t size;
    bool fromInput;
    NameField names[2];
};

// The field's place and size in its record.
template <typename Record, size_t N>
constexpr NameField nameField(size_t offset, char (Record::*)[N]) {
    return {offset, N};
}

using vst2::MidiKeyName;
using vst2::MidiProgramCategory;
using vst2::MidiProgramName;
using vst2::VstParameterProperties;
using vst2::VstPinProperties;

// By Pointer, in its order.
const Shape kShapes[] = {
    {0, false, {}},
    {0, false, {{0, 0}}},
    {0, true, {}},
    {sizeof(VstPinProperties),
     true,
     {nameField(offsetof(VstPinProperties, label), &VstPinProperties::label)}},
    {sizeof(VstParameterProperties),
     true,
     {nameField(offsetof(VstParameterProperties, label), &VstParameterProperties::label),
      nameField(offsetof(VstParameterProperties, shortLabel),
                &VstParameterProperties::shortLabel)}},
    {sizeof(MidiProgramName),
     true,
     {nameField(offsetof(MidiProgramName, name), &MidiProgramName::name)}},
    {sizeof(MidiProgramCategory),
     true,
     {nameField(offsetof(MidiProgramCategory, name), &MidiProgramCategory::name)}},
    {sizeof(MidiKeyName), true, {nameField(offsetof(MidiKeyName, keyName), &MidiKeyName::keyName)}},
    {2 * sizeof(vst2::VstSpeakerArrangement), true, {}},
    {2 * sizeof(vst2::VstSpeakerArrangement*), false, {}},
};
static_assert(sizeof kShapes / sizeof kShapes[0] == static_cast<size_t>(Pointer::kSpeakerGet) + 1);

// The block behind the pointer: a text out of the request's size, a text in
// of a % kMaxTextIn bytes of the input, ended, or a record of its shape.
std::unique_ptr<uint8_t[]> blockFor(const Request& request, const Shape& shape, const uint8_t* head,
                                    Steps& steps) {
    if (request.pointer == Pointer::kNone) return nullptr;
    if (request.pointer == Pointer::kTextOut) {
        return std::make_unique<uint8_t[]>(static_cast<size_t>(request.size));
    }
    if (request.pointer == Pointer::kTextIn) return steps.block(head[1] % kMaxTextIn, 1);
    return shape.fromInput ? steps.block(shape.size) : std::make_unique<uint8_t[]>(shape.size);
}

// The current MIDI program's request answers the program's number, -1 for
// none; every other one a count or a yes, 0 for none. A text out is filled
// whatever the answer.
bool filled(const Request& request, intptr_t answer) {
    if (request.pointer == Pointer::kTextOut) return true;
    return request.opcode == vst2::effGetCurrentMidiProgram ? answer >= 0 : answer != 0;
}

// One request with the record or text its pointer takes, checked as the
// interface promises. The speaker requests take their two arrangements (or
// places for them) in the value and the pointer: the block's two halves.
void run(const Request& request, const uint8_t* head, Steps& steps) {
    Shape shape = kShapes[static_cast<int>(request.pointer)];
    if (request.pointer == Pointer::kTextOut) shape.names[0].size = request.size;
    const std::unique_ptr<uint8_t[]> block = blockFor(request, shape, head, steps);
    intptr_t value = wordAt(head + 8);
    void* ptr = block.get();
    if (request.pointer == Pointer::kSpeakerSet || request.pointer == Pointer::kSpeakerGet) {
        value = reinterpret_cast<intptr_t>(block.get());
        ptr = block.get() + shape.size / 2;
    }
    float opt = static_cast<float>(static_cast<int8_t>(head[2]));
    if ((head[3] & 1) != 0) std::memcpy(&opt, head + 8, sizeof opt);
    const ProgramState before = request.changes ? ProgramState{} : programState();
    const intptr_t answer = dispatch(request.opcode, wordAt(head + 4), value, ptr, opt);
    check(fuzzing::openedVintrel()->hostCallDepth() == 0);
    if (!request.changes) check(programState() == before);
    if (!filled(request, answer)) return;
    // The names the request fills end inside their fields; a pin's short
    // label and arrangement stay as the host gave them.
    for (const NameField& name : shape.names) {
        const auto* text = reinterpret_cast<const char*>(block.get() + name.offset);
        if (name.size > 0) check(terminated(text, name.size));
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
