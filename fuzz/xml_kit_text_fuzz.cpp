// Hands arbitrary bytes to the XML kit reader: to its text helpers as they
// are, then as a kit file to the importer, whose instrument is the readers'
// engine, made once. The text laid out once lays out the same again; every
// attribute the import reads, written again into an element, reads back the
// same, and every number read from it, written again, reads back the same.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/reader_engine_at_start.h"
#include "fuzz/reader_fuzz.h"
#include "instrument/imports/inter_battery.h"
#include "instrument/imports/kit_xml_text.h"

using fuzzing::check;

namespace {

// The attributes the import reads of its elements.
constexpr const char* kAttributes[] = {"index",     "label",    "volume",     "pan",     "output",
                                       "muteGroup", "rootKey",  "status",     "vattack", "vhold",
                                       "vdecay",    "vsustain", "vrelease",   "pitch",   "file",
                                       "lowVelo",   "highVelo", "layerVolume"};

std::string decimalText(double x) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

void checkAttributesReadBack(std::string_view line) {
    // A line without a quotation mark has no attribute to read.
    if (line.find('"') == std::string_view::npos) return;
    for (const char* name : kAttributes) {
        const std::string value = kit_xml::getAttribute(line, name);
        if (value.empty()) continue;
        const std::string element = std::string("<Sample ") + name + "=\"" + value + "\"/>";
        check(kit_xml::getAttribute(element, name) == value);
        const int n = kit_xml::readInteger(value);
        check(kit_xml::readInteger(std::to_string(n)) == n);
        const double x = kit_xml::readDecimal(value);
        check(std::isfinite(x) && kit_xml::readDecimal(decimalText(x)) == x);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    const std::string text =
        kit_xml::normalise(std::string_view(reinterpret_cast<const char*>(data), size));
    check(kit_xml::normalise(text) == text);
    for (std::string_view line : kit_xml::splitLines(text)) checkAttributesReadBack(line);

    fuzzing::importFromMemory(data, size, [](Synth& owner, const char* path) {
        InterBattery_c importer(owner);
        if (importer.open(path)) importer.apply();
    });
    return 0;
}
