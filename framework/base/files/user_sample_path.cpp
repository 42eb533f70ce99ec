// UserSamplePath_c: one user sample folder's line in the stored folder list.
#include "framework/base/files/user_sample_path.h"

TextString UserSamplePath_c::formatConfigLine() const {
    TextString line = path.isEmpty() ? TextString(" ") : path.getText();
    line += '|';
    TextString trimmed = name;
    line += trimmed.trim().empty() ? TextString(" ") : name;
    return line;
}

bool UserSamplePath_c::parseConfigLine(const TextString& line) {
    StringList runs;
    line.split(runs, '|');
    if (runs.size() != 2) {
        path = "";
        name.clear();
        return false;
    }
    // A path written as a blank (an empty one) reads back empty, and so does
    // one that cleans to blanks alone, which would be written as such a blank.
    const Tool::Disk::Path_c read = Tool::Disk::Path_c::existingFolderAsGiven(runs[0]);
    TextString readText = read.getText();
    path = readText.trim().empty() ? Tool::Disk::Path_c() : read;
    name = runs[1];
    name.trim();
    return true;
}
