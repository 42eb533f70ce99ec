// NameGroups: at most two rules by which a change of a part's parameter
// writes that parameter's value text into the part's "Global Display" text
// (per-part settings), for the changed part alone or for every part of the
// group's range, so that an editor control shows what was last changed.
#pragma once

#include <string>

struct NameGroup {
    int displayIndex = -1;  // the parameter index that shows the text; -1 = unused
    int firstPart = 0;
    int endPart = 0;    // one past the last part of the range
    int rangeFlag = 0;  // 0: the changed part only; above 0: every part of the range
    int format = 3;     // see NameGroups::compose

    bool holds(int part) const { return firstPart <= part && part < endPart; }
};

class NameGroups {
public:
    static constexpr int kMaxGroups = 2;
    // The value text of a composed name is at most this long.
    static constexpr int kValueTextLength = 23;

    // No rows; a row made later ranges over 0 .. partCount by default.
    void clear(int partCount);
    // Appends a row; false (and nothing changed) when two rows exist.
    bool add(int displayIndex, int firstPart, int endPart, int rangeFlag, int format);

    int count() const { return count_; }
    const NameGroup& at(int g) const { return rows_[g]; }

    // 2: "value unit"; 3: "name value unit"; any other: the value alone.
    static std::string compose(int format, const char* name, const char* value, const char* unit);

private:
    NameGroup rows_[kMaxGroups];
    int count_ = 0;
};
