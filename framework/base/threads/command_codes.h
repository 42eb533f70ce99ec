// The codes of the records the engine's two command queues carry (CmdRecord's
// `code`). The audio queue's records run at the start of the next block on the
// audio thread; the idle queue's on the idle path, where loading files,
// showing boxes and waiting for locks are allowed. A code means one thing per
// queue, so each queue's codes are named once, here, for every side that
// pushes or handles them.
#pragma once

#include <cstdint>

namespace audio_command {

// A note message for a part, held back by the part's velocity window or not.
constexpr uint8_t kWindowNote = 'Q';
constexpr uint8_t kAnyNote = 'X';
constexpr uint8_t kResetVoices = 'R';
// Held notes of one part (or of all) released.
constexpr uint8_t kReleaseNotes = 'S';
constexpr uint8_t kReleasePartVoices = 'V';
// Parameter values sent to the host as their assigned controllers.
constexpr uint8_t kSendControllers = 'Y';

}  // namespace audio_command

namespace idle_command {

// A normalised parameter write deferred from the audio thread.
constexpr uint8_t kSetNormalized = 28;
// A part's own change handling, raised on the audio thread where it may not
// run (it loads files or waits for a lock).
constexpr uint8_t kPartParameterChanged = 'D';
// Preset lists: global file and folder (never made), a part's file and
// folder, and the steps of MIDI program changes and bank selects.
constexpr uint8_t kGlobalPresetFile = 'E';
constexpr uint8_t kGlobalFolder = 'F';
// The host's program change; any two of them count as one record.
constexpr uint8_t kHostProgramChange = 'I';
constexpr uint8_t kPartPresetFile = 'J';
constexpr uint8_t kPartFolder = 'K';
constexpr uint8_t kParameterChanged = 'L';
constexpr uint8_t kMidiPresetFile = 'M';
constexpr uint8_t kMidiFolder = 'N';
constexpr uint8_t kSelectPart = 'O';
constexpr uint8_t kErrorBox = 'P';
// A part's routing made again where its hand-over could not be had (first:
// the part; second: 1 for its program's patch routing, 0 for its output).
constexpr uint8_t kRouteAgain = 'G';
// A slice's key pressed (positive) or released (negative), for the display.
constexpr uint8_t kMarkSlice = 'X';

}  // namespace idle_command
