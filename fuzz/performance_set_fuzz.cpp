// Reads arbitrary bytes as a performance-set file. A text of fewer than 128
// lines must leave the set as it was; a set read holds only cleaned paths,
// no line break among them, and is written and read back to itself (but
// for an entry ending in a carriage return, which a line end swallows, and
// one that a second cleaning changes, as one starting with a colon).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "instrument/content/performance_set_file.h"

namespace {

using fuzzing::check;

bool holdsRemovedCharacters(const TextString& text) {
    return text.find_first_of("\\*?|\"\n") != TextString::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > performance_set::kMaxFileBytes) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    performance_set::Slots slots;
    slots.fill("/kept");
    if (!performance_set::parse(text, slots)) {
        for (const Tool::Disk::Path_c& slot : slots) check(slot.getText() == "/kept");
        return 0;
    }
    for (const Tool::Disk::Path_c& slot : slots) check(!holdsRemovedCharacters(slot.getText()));
    performance_set::Slots again;
    check(performance_set::parse(performance_set::compose(slots), again));
    for (int i = 0; i < performance_set::kSlots; ++i) {
        const TextString& entry = slots[i].getText();
        if (!entry.empty() && entry.back() == '\r') continue;
        if (Tool::Disk::sanitizePath(entry) != entry) continue;
        check(again[i].getText() == entry);
    }
    return 0;
}
