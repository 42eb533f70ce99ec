// The table of generator numbers, part ids and patch-bay module names.
#include "sound/sources/generators/generator_type.h"

namespace {

// Packs the first four characters big-endian and ignores the terminator. "GS00" gives 0x47533030,
// which is SamKQ_c::kPartId.
constexpr int32_t fourCc(const char (&t)[5]) {
    return (int32_t{t[0]} << 24) | (int32_t{t[1]} << 16) | (int32_t{t[2]} << 8) | int32_t{t[3]};
}

// Rows follow the enum's order, because generatorTypeInfo indexes this table by type. Part ids
// repeat: both kicks use GD01 and both hats use GD03, so a part id alone does not name one type.
constexpr GeneratorTypeInfo kTypes[kGeneratorTypeCount] = {
    {kGeneratorSampler, fourCc("GS00"), "GenSam"},
    {kGeneratorKick1, fourCc("GD01"), "GenKick0"},
    {kGeneratorKick2, fourCc("GD01"), "GenKick1"},
    {kGeneratorSnare1, fourCc("GD04"), "GenSnare0"},
    {kGeneratorSnare2, fourCc("GD05"), "GenSnare1"},
    {kGeneratorTom, fourCc("GD02"), "GenTom"},
    {kGeneratorOpenHat, fourCc("GD03"), "GenOHH"},
    {kGeneratorClosedHat, fourCc("GD03"), "GenCHH"},
    {kGeneratorRide, fourCc("GDC1"), "GenRide1"},
    {kGeneratorCymbal2, fourCc("GOS0"), "GenCym2"},
    {kGeneratorClaps, fourCc("GP02"), "GenClapw1"},
    {kGeneratorPlop, fourCc("GP01"), "GenPlop1"},
    {kGeneratorDrumSynth, fourCc("GDS1"), "DrumSynth"},
};

}  // namespace

GeneratorType generatorTypeOf(int storedValue) {
    if (storedValue < 0 || storedValue >= kGeneratorTypeCount) return kGeneratorSampler;
    return static_cast<GeneratorType>(storedValue);
}

const GeneratorTypeInfo& generatorTypeInfo(int storedValue) {
    return kTypes[generatorTypeOf(storedValue)];
}
