// Reads arbitrary bytes as a "Samples.cfg" text. Every folder read has a
// name without a bar or outer blanks and a path without a bar, and its line
// reads back to the same folder (but for a path that a second cleaning
// changes, as one starting with a colon, and texts holding a zero byte,
// where a line ends for the writer).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "instrument/content/sample_folders.h"

namespace {

using fuzzing::check;

// A list file is a few lines per folder; the reader refuses a larger one.
constexpr size_t kLargestList = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kLargestList) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const UserSamplePath_c& entry : SampleFolders::parseList(text)) {
        check(entry.path.getText().find('|') == TextString::npos);
        check(entry.name.find('|') == std::string::npos);
        check(entry.name.empty() || (entry.name.front() != ' ' && entry.name.back() != ' '));
        const TextString& path = entry.path.getText();
        if (Tool::Disk::sanitizePath(path) != path) continue;
        if (path.find('\0') != TextString::npos || entry.name.find('\0') != std::string::npos) {
            continue;
        }
        UserSamplePath_c back;
        check(back.parseConfigLine(entry.formatConfigLine()));
        check(back == entry);
    }
    return 0;
}
