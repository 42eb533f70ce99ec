// OsLib_c: the operating-system services the framework's classes share: settings kept
// outside the host's project (under the key `Software\Morvask`, user layer first, then
// machine layer), the two message boxes, the millisecond clock and random numbers.
// It holds no state; classes embed one and call through it, or call the statics directly.
// debugTrace stands beside it for developer diagnostics.
#pragma once

#include <cstdint>

#include "platform/os/trace.h"

class OsLib_c {
public:
    // The one settings key every value lives under.
    static constexpr const char* kRegistryKey = "Software\\Morvask";

    virtual ~OsLib_c() = default;

    // Empties out, then copies a text value (a blob reads as its hex text) of at most
    // size - 1 bytes, always terminated. A longer value counts as not read at that layer.
    static bool readRegistryString(const char* valueName, char* out, int size);
    static bool readRegistryString(const char* prefix, const char* name, char* out, int size);
    // Stores a text value in the user layer; true only when it was stored.
    static bool writeRegistryString(const char* valueName, const char* text);
    static void writeRegistryString(const char* prefix, const char* name, const char* text);

    // Sets out to 0, then reads a 32-bit value; a text or blob reads as absent.
    static bool readRegistryInt(const char* valueName, int32_t* out);
    // The same, also telling a value that is not stored (false, *failed false)
    // from a settings file that could not be read (false, *failed true), so
    // that a caller never writes a default over a value it could not see.
    static bool readRegistryInt(const char* valueName, int32_t* out, bool* failed);
    // Stores a 32-bit value; true only when it was stored.
    static bool writeRegistryInt(const char* valueName, int32_t value);

    // A byte blob, read back whole whatever its size, into a new buffer the caller
    // releases with free (length + 2 bytes, zeroed past the data). A text value is decoded
    // two characters per byte, high nibble first, 0-9 and A-F counting 0..15 and every
    // other character 0, an odd last character ignored.
    static bool readRegistryHex(const char* valueName, uint8_t** bytes, int* length);
    // Stores bytes as a blob (upper-case hex in the settings file); true when stored.
    static bool writeRegistryHex(const char* valueName, const uint8_t* bytes, int length);

    // An error box with one OK button (the caption first, then the text).
    static void showError(const char* caption, const char* text);
    // A Yes/No question; true only when Yes was chosen.
    static bool askYesNo(const char* caption, const char* text);

    // Milliseconds, 32 bits, wrapping: compare by unsigned difference.
    static uint32_t getTime();
    // 0..32767
    static int random();
    // 0.0..1.0, both ends included.
    static float randomUnit();
    // -1.0..1.0
    static float randomBipolar();
    // The mappings randomUnit and randomBipolar apply to a draw of 0..32767.
    static float unitFromRandom(int draw);
    static float bipolarFromRandom(int draw);
};

// The longest trace line, terminating zero included; longer texts are cut.
inline constexpr int kDebugTraceSize = vintrel::os::kTraceBufferSize;

// Formats like printf into a bounded buffer and passes the line to the trace.
void debugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
