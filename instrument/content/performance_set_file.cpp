// Composing and reading the performance-set file's lines.
#include "instrument/content/performance_set_file.h"

namespace performance_set {

std::string compose(const Slots& slots) {
    std::string text;
    for (const Tool::Disk::Path_c& slot : slots) {
        text += slot.getText();
        text += '\n';
    }
    return text;
}

bool parse(const std::string& text, Slots& slots) {
    Slots read;
    int lines = 0;
    size_t start = 0;
    // A line feed after the 128th line does not start an extra line: with "a\nb\n" start reaches
    // the text's end, giving two lines rather than three.
    while (lines < kSlots && start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t length = end - start;
        if (length > 0 && text[end - 1] == '\r') --length;
        read[lines++] = Tool::Disk::Path_c(TextString(text.substr(start, length)));
        start = end + 1;
    }
    // A short text is rejected whole, and because lines were read into a local array the caller's
    // slots stay unchanged.
    if (lines < kSlots) return false;
    slots = read;
    return true;
}

}  // namespace performance_set
