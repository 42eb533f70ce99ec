// Vintrel_c: "File IO" of a sound's settings copies its program to the
// process-wide clipboard or pastes it back. A program is pasted only into
// the kind of sound it was copied from, and a pasted slice keeps its own
// part of the loop and its own key.
#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

constexpr int kFileIo = 71;
constexpr int kCopy = 2;
constexpr int kPaste = 3;
constexpr int kCopyCommand = 2;
constexpr int kPasteCommand = 3;
constexpr const char* kFileMenu = "DrumPad";
enum ClipboardKind : int { kNothing = 0, kPadProgram = 1, kSliceProgram = 2 };

}  // namespace

void Vintrel_c::reactToProgramClipboard(const ParameterChange& c) {
    if (!c.is(kFileIo, &soundSettings_) || c.n < 0 || c.n >= kSoundCount) return;
    const int kind = isPadLike(c.n) ? kPadProgram : kSliceProgram;
    const int v = soundSettings_.getValue(c.n, kFileIo);
    if (v == kCopy) {
        plain_.programClipboardKind = kind;
        runProgramFileCommand(c.n, kCopyCommand, kFileMenu);
        return;
    }
    if (v != kPaste || plain_.programClipboardKind != kind) return;
    if (kind == kPadProgram) {
        runProgramFileCommand(c.n, kPasteCommand, kFileMenu);
        return;
    }
    using namespace pool_layout;
    const int start = samplePool_.getValue(c.n, zoneParameter(0, kStartFrame));
    const int end = samplePool_.getValue(c.n, zoneParameter(0, kEndFrame));
    const int root = samplePool_.getValue(c.n, zoneParameter(0, kRoot));
    runProgramFileCommand(c.n, kPasteCommand, kFileMenu);
    samplePool_.setValue(c.n, zoneParameter(0, kStartFrame), start);
    samplePool_.setValue(c.n, zoneParameter(0, kEndFrame), end);
    samplePool_.setValue(c.n, zoneParameter(0, kRoot), root);
    samplePool_.setValue(c.n, zoneParameter(0, kZoneLo), root);
    samplePool_.setValue(c.n, zoneParameter(0, kZoneHi), root);
}
