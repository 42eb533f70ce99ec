// The tuning table part: its parameters, the equal-tempered table, the key
// search and TUN file loading.
#include "framework/engine/tuning/note_freq_table.h"

#include <cmath>
#include <string>

#include "framework/base/files/disk.h"
#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/engine/tuning/tun_file.h"
#include "platform/os/regular_file.h"

namespace {

// This is one twelfth of an octave as a power-of-two exponent, so each key step is one
// equal-tempered semitone.
constexpr double kSemitone = 0.083333333333333;

}  // namespace

void NoteFreqTable_c::defineSingleSlotParameters(ParaSet_c** shared) {
    if (ParaSet_c* set = obtainParaSet(shared, 1, kParameterCount)) {
        Parameter_c* row = set->getSlot(0);
        row[kVersion].defineNumeric("Version", "", 0.0f, 200, 9900, 2, 200, 0);
        row[kOnOff].defineOnOff("On/Off", 0);
        row[kFrequencies].defineFloatArray("Frequencies", TuningTable_i::kKeyCount);
        row[kFilePath].defineString("TUN-File Path", true, false, "");
        row[kLoadCommand].defineString("Load Command ", false, false, "");
        set->replicateFirstSlot();
    }
    // This runs whether or not a set was obtained here. frequencies points at slot 0's float array
    // whenever that slot exists, and is null otherwise.
    Parameter_c* row = getProgramParameters(0);
    frequencies = row != nullptr ? row[kFrequencies].getFloatArray() : nullptr;
    buildTable();
}

void NoteFreqTable_c::buildTable() {
    // Without the array, nothing is written, not even the file path.
    if (frequencies == nullptr) return;
    for (int k = 0; k < TuningTable_i::kKeyCount; ++k) {
        // Key k gets kKeyZeroHz times 2^(k/12), so key 12 is twice key zero and key 24 is four
        // times key zero.
        frequencies[k] = static_cast<float>(TunFile::kKeyZeroHz * std::exp2(k * kSemitone));
    }
    if (Parameter_c* row = getProgramParameters(0)) row[kFilePath].setString(kEqualName);
}

void NoteFreqTable_c::resetToDefaults() {
    // The table is rebuilt after the base reset, so it ends equal-tempered whatever that reset
    // left in the array.
    Part_c::resetToDefaults();
    buildTable();
}

void NoteFreqTable_c::resetProgramSlots(int first, int end) {
    Part_c::resetProgramSlots(first, end);
    // The table lives in slot 0, so it is rebuilt only when the range first..end-1 includes slot
    // 0: first 0 with end 2 rebuilds, first 1 with end 3 does not.
    if (first <= 0 && end > 0) buildTable();
}

float NoteFreqTable_c::keyToFrequency(float key) const {
    return interpolateKeyFrequency(frequencies, key);
}

int NoteFreqTable_c::frequencyToKey(float hz) const {
    return keyBelowFrequency(frequencies, hz);
}

bool NoteFreqTable_c::loadTunFile(const char* path) {
    // A missing table, a null or empty path, and (below) a path longer than kMaxOpenPath are all
    // rejected before the disk is touched.
    if (frequencies == nullptr || path == nullptr || path[0] == '\0') return false;
    std::string name(path);
    if (name.size() > Disk_c::kMaxOpenPath) return false;
    char resolved[Disk_c::kPathSize];
    // The work is done on a copy, so the caller's text, such as the parameter string passed by
    // parameterChanged, is left as it was.
    Disk_c::normalizeSeparators(name.data());
    Disk_c::resolveNameCase(name.c_str(), resolved);
    std::string text;
    // At most kMaxFileBytes are read. Any result other than kFileRead fails the load before apply
    // can touch the table.
    if (vintrel::os::readRegularFile(resolved, TunFile::kMaxFileBytes, text) !=
        vintrel::os::kFileRead) {
        return false;
    }
    // The result is whatever TunFile::apply reports for the text it was given.
    return TunFile::apply(text, frequencies);
}

void NoteFreqTable_c::parameterChanged(int slot, int param) {
    Part_c::parameterChanged(slot, param);
    // Slots from kMaxProgramSlots on are only passed to the base.
    if (slot >= kMaxProgramSlots) return;
    Parameter_c* row = getProgramParameters(slot);
    if (row == nullptr) return;
    // A change of -1 (every parameter) also reloads the named file.
    if (param == kFilePath || param == -1) {
        loadTunFile(row[kFilePath].getText());
    } else if (param == kLoadCommand && row[kLoadCommand].getText()[0] != '\0') {
        // A non-empty load command is copied into the file path and then handled as a path change,
        // so both kinds of load take the same route through loadTunFile.
        row[kFilePath].setString(row[kLoadCommand].getText());
        parameterChanged(slot, kFilePath);
    }
}
