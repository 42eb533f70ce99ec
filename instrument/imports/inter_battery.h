// InterBattery_c: imports an XML drum kit, a patch element holding one slot
// element per pad, each holding one sample element per velocity layer. The
// slot's attributes set the pad's strip, tuning and amplitude envelope, its
// samples go to zones 0, 1, 2 ... of the current sound; every value goes
// through the instrument's parameter interface by id. Logarithmic values of
// 0 or below, where the logarithm has no value, give a level its minimum
// and leave a tuning unset. The elements are read first: a kit without a
// slot, or whose patch element never closes (a file cut short), is not
// applied. The loader makes one per import.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/base/files/path.h"
#include "instrument/imports/inter.h"

class InterBattery_c : public Inter_c {
public:
    // A kit text is far smaller; a longer file is refused whole.
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr int kPads = 48;
    // Samples taken per slot: the 31st replaces zone 24.
    static constexpr int kMaxLayerIndex = 30;

    explicit InterBattery_c(Synth& owner) : Inter_c(owner) {}
    ~InterBattery_c() override = default;

    bool open(const char* path) override;
    void apply() override;

protected:
    bool parse() override;

private:
    enum class Element { kPatch, kPatchEnd, kSlot, kSample };
    struct ElementLine {
        Element element;
        std::string_view line;  // within `text`
    };

    bool readWholeFile(std::string& out);
    void parsePatch(std::string_view line);
    void parseSlot(std::string_view line);
    void parseEnvelope(std::string_view line, int flags);
    void parseSample(std::string_view line);
    // The sample's file: absolute as given, else inside the folder named
    // after the kit with " samples"; empty when it does not exist.
    Tool::Disk::Path_c resolveSamplePath(const std::string& file) const;
    // id := 30 steps per doubling of the level v; the minimum for v <= 0.
    void setLevel(int id, double v);

    Tool::Disk::Path_c kitPath;
    // The file's text, one element a line, and the elements the import sets.
    std::string text;
    std::vector<ElementLine> elements;
    int layerCount = 0;
    int savedPart = 0;
    int pad = 0;
    bool reverse = false;
};
