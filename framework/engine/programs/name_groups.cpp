// NameGroups: the table of naming-group rows and the composition of a text.
#include "framework/engine/programs/name_groups.h"

void NameGroups::clear(int partCount) {
    // Every row, used or not, is reset to displayIndex -1, the range 0 .. partCount and format 3.
    for (NameGroup& row : rows_) row = NameGroup{-1, 0, partCount, 0, 3};
    count_ = 0;
}

bool NameGroups::add(int displayIndex, int firstPart, int endPart, int rangeFlag, int format) {
    // A third call answers false.
    if (count_ >= kMaxGroups) return false;
    rows_[count_++] = NameGroup{displayIndex, firstPart, endPart, rangeFlag, format};
    return true;
}

std::string NameGroups::compose(int format, const char* name, const char* value, const char* unit) {
    // A null value or unit counts as empty text.
    const std::string v = value != nullptr ? value : "";
    const std::string u = unit != nullptr ? unit : "";
    switch (format) {
        case 2:
            // The value "440" with the unit "Hz" gives "440 Hz". With an empty unit a trailing
            // space remains: "440 ".
            return v + " " + u;
        case 3:
            return std::string(name != nullptr ? name : "") + " " + v + " " + u;
        default:
            return v;
    }
}
