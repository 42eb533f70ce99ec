// ParameterTableRow: one id of the instrument's parameter table as a value: its
// display name, the row and owner that hold its value, and the flags by which
// the parameter interface treats it. The instance copies the rows into the
// engine's table at open, with the owners made into its own parts.
#pragma once

#include <string>

#include "instrument/params/parameter_owner.h"

// The instrument operations a written id calls back; all other ids call none.
enum class ParameterCallback : unsigned char { None, ApplyVolumeLevels, ApplyAutoVelocity };

struct ParameterTableRow {
    // Part codes: s is row s and selects it, 1000 + s row s without selecting,
    // -1 the current sound.
    static constexpr int kNoSelection = 1000;
    static constexpr int kCurrentSound = -1;

    std::string name;  // empty: the record keeps no name
    bool showsValue = false;
    int partCode = kCurrentSound;
    int pageGroup = 0;
    ParameterOwner owner;
    int parameter = -1;
    bool writeProtected = false;
    int soundBlock = -1;
    ParameterCallback callback = ParameterCallback::None;

    int part() const { return partCode % kNoSelection; }
    bool selectsPart() const { return partCode < kNoSelection; }
};
