// VintrelGloIns_c: what the drum machine keeps per sound beyond the engine's
// own per-part settings ("SYG2"), one program slot of 126 parameters per
// sound: name, pan, coarse tune and level, generator kind, the twelve-slot
// modulation matrix, the sample display's state, metadata and librarian
// search fields, and the three insert slots with their routing. The
// instrument registers it as a block of part programs, so each sound's row
// travels with that sound's program data (bank chunk, pad, kit and loop
// files). The parameter order, ranges and item texts are that stored layout;
// the matrix destinations also accept their older names when read back.
#pragma once

#include "framework/base/parts/part_zobrix.h"
#include "framework/base/text/coded_enu_data.h"

class VintrelGloIns_c : public PartZOBRIX_c {
public:
    static constexpr int kPartId = 0x53594732;  // "SYG2"
    static constexpr int kParameterCount = 126;
    static constexpr int kMatrixSlots = 12;
    static constexpr int kInsertSlots = 3;

    // Parameter numbers the instrument reads or writes; the matrix, effect
    // and criteria groups are their first number + slot.
    enum Parameter : int {
        kVersion = 0,
        kProgramName = 1,
        kPanorama = 2,
        kCoarseTune = 3,
        kMainVolume = 4,
        kExportKitPath = 7,
        kImportKitPath = 8,
        kVelocityZonePage = 11,
        kFilterType = 14,
        kEnvelopeDepth = 15,
        kEnvelopeInvert = 16,
        kFilterOn = 17,
        kGeneratorType = 23,
        kHuman1 = 25,
        kHuman2 = 26,
        kSampleDisplayZoom = 27,
        kSampleDisplaySlider = 28,
        kSampleDisplaySliderSize = 29,
        kSampleDisplayZone = 30,
        kModulationSource = 31,       // + matrix slot 0..11
        kModulationAmount = 43,       // + matrix slot
        kModulationDestination = 55,  // + matrix slot
        kVoices = 67,
        kHumanOn = 68,
        kCompressorOn = 69,
        kLfoPage = 72,
        kGroupId = 76,
        kSoundType = 77,
        kSoundLength = 79,
        kSampleRate = 80,
        kBitDepth = 81,
        kChannels = 82,
        kMatrixScreen = 113,
        kEffectType = 114,  // + 2 × insert slot 0..2
        kEffectOn = 115,    // + 2 × insert slot
        kSend1Route = 122,
        kSend2Route = 123,
        kReserved = 124,
        kEqOn = 125,
    };

    VintrelGloIns_c() = default;
    ~VintrelGloIns_c() override = default;

    int getPartId() const override { return kPartId; }
    // Takes the shared set, or creates it (the block's scrambled kind) with
    // one row per program; a new set gets the matrix name lists built and
    // the parameters defined (124 stays undefined), then row 0 copied into
    // every row. A set already defined is left alone.
    void defineParameters(ParaSet_c** shared, int programs) override;

    bool createdSet() const { return createdSet_; }
    const CodedEnuData_c& modulationSources() const { return sources_; }
    const CodedEnuData_c& modulationDestinations() const { return destinations_; }

private:
    void defineMatrix(Parameter_c* row);

    bool createdSet_ = false;
    // The parameters' descriptors point into these lists.
    CodedEnuData_c sources_;
    CodedEnuData_c destinations_;
};
