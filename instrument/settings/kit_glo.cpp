// The kit metadata table.
#include "instrument/settings/kit_glo.h"

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "instrument/settings/item_run.h"

namespace {

// Each run's width recurs as the fifth argument of the listRow that uses it (11, 12, 3, 2, 9), and
// its names give that list's items in order. A width must fit the longest name, as "SingleSample"
// and "Multisampled" fill 12.
constexpr auto kTypeItems = itemRun<11>({"Sampled", "Synthesized"});
// The search lists put "Not set" first: their rows span -1..1 with default -1, three values for
// three items.
constexpr auto kSearchTypeItems = itemRun<11>({"Not set", "Sampled", "Synthesized"});
constexpr auto kSearchMultisampledItems = itemRun<12>({"Not set", "SingleSample", "Multisampled"});
constexpr auto kTextCriteriaItems = itemRun<3>({"=", "*<", "<*>"});
// Five items for the range 0..4 of Rating Criteria; "<=" and ">=" fill the width of 2 exactly.
constexpr auto kNumberCriteriaItems = itemRun<2>({"<", ">", "=", "<=", ">="});
constexpr auto kCriteriaModeItems = itemRun<9>({"Match Any", "Match All"});

// One row per Parameter value, so position i is the enum's value i: 28 rows, from the reserved row
// 0 to Saved To Library at 27.
constexpr ParameterRow kRows[KitGlo_c::kParameterCount] = {
    undefinedRow(),
    textRow("KitName", false),
    listRow("Type", "", 0, 1, 11, 0, kTypeItems.c_str()),
    onOffRow("Multisampled", 0),
    numberRow("Rating", "", 0, 10, 0, 0),
    textRow("Style", false),
    textRow("User1", false),
    textRow("User2", false),
    textRow("User3", false),
    textRow("User4", false),
    textRow("SName", false),
    listRow("SType", "", -1, 1, 11, -1, kSearchTypeItems.c_str()),
    listRow("SMultisampled", "", -1, 1, 12, -1, kSearchMultisampledItems.c_str()),
    numberRow("SRating", "", -1, 10, 0, -1),
    textRow("Style", false),  // the style searched for; the name repeats
    textRow("SUser1", false),
    textRow("SUser2", false),
    textRow("SUser3", false),
    textRow("SUser4", false),
    listRow("Name Criteria", "", 0, 2, 3, 2, kTextCriteriaItems.c_str()),
    listRow("Rating Criteria", "", 0, 4, 2, 4, kNumberCriteriaItems.c_str()),
    listRow("Style Criteria", "", 0, 2, 3, 2, kTextCriteriaItems.c_str()),
    listRow("User1 Criteria", "", 0, 2, 3, 2, kTextCriteriaItems.c_str()),
    listRow("User2 Criteria", "", 0, 2, 3, 2, kTextCriteriaItems.c_str()),
    listRow("User3 Criteria", "", 0, 2, 3, 2, kTextCriteriaItems.c_str()),
    listRow("User4 Criteria", "", 0, 2, 3, 2, kTextCriteriaItems.c_str()),
    listRow("Criteria Mode", "", 0, 1, 9, 0, kCriteriaModeItems.c_str()),
    onOffRow("Saved To Library", 0),
};

}  // namespace

void KitGlo_c::defineParameters(ParaSet_c** shared, int /*programs*/) {
    ParaSet_c* set = obtainParaSet(shared, 1, kParameterCount);
    defineParameterSet(set, kRows, kParameterCount);
}
