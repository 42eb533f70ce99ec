// Cache lines come from files anyone may edit, damage or bring from another
// machine: each line of the input is read by the four item kinds and the four
// criteria kinds. A refused item is left cleared, and whenever a written line
// reads back, writing it again gives the same line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "librarian/criteria/librarian_kit_criteria.h"
#include "librarian/criteria/librarian_loop_criteria.h"
#include "librarian/criteria/librarian_midi_criteria.h"
#include "librarian/criteria/librarian_pad_criteria.h"

namespace {

using namespace Tool::Search;

// The written form is a fixed point: once a line has been read and written,
// reading and writing it again changes nothing.
template <typename Record>
void checkWrittenLineIsStable(const Record& read) {
    const TextString line = read.toCacheLine();
    Record again;
    if (!again.fromCacheLine(line)) return;
    if (again.toCacheLine() != line) std::abort();
}

template <typename Item>
void checkItem(const TextString& line) {
    Item item;
    item.name = "previous";
    if (!item.fromCacheLine(line)) {
        if (!(item == Item())) std::abort();
        return;
    }
    checkWrittenLineIsStable(item);
}

template <typename Criteria>
void checkCriteria(const TextString& line) {
    Criteria criteria;
    if (!criteria.fromCacheLine(line)) return;
    (void)criteria.isEmpty();
    (void)criteria.matches(criteria.templateItem);
    checkWrittenLineIsStable(criteria);
}

void checkLine(const TextString& line) {
    checkItem<LibrarianPadItem_c>(line);
    checkItem<LibrarianLoopItem_c>(line);
    checkItem<LibrarianKitItem_c>(line);
    checkItem<LibrarianMidiItem_c>(line);
    checkCriteria<LibrarianPadCriteria_c>(line);
    checkCriteria<LibrarianLoopCriteria_c>(line);
    checkCriteria<LibrarianKitCriteria_c>(line);
    checkCriteria<LibrarianMidiCriteria_c>(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        checkLine(TextString(text.substr(begin, end - begin)));
        begin = end + 1;
    }
    return 0;
}
