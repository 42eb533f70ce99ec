// Table rows handed to the typed definers of Parameter_c.
#include "framework/base/params/parameter_rows.h"

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"

// The meaning of edgeIsInfinite depends on the shape: a numeric row gets an infinite maximum, and
// a decibel row gets a minus-infinity minimum. A list row ignores the flag and gets no extra item
// runs.
void defineParameterRow(Parameter_c& p, const ParameterRow& row) {
    switch (row.shape) {
        case ParameterRow::Shape::Numeric:
            // displayWidth is always 0, so a numeric row's text is never cut.
            p.defineNumeric(row.name, row.unit, row.curve, row.min, row.max,
                            static_cast<int16_t>(row.decimals), row.defaultValue, 0);
            if (row.edgeIsInfinite) p.setInfiniteAtMax(true);
            return;
        case ParameterRow::Shape::List:
            p.defineList(row.name, row.unit, row.min, row.max, static_cast<int16_t>(row.decimals),
                         row.defaultValue, row.items, nullptr);
            return;
        case ParameterRow::Shape::OnOff:
            p.defineOnOff(row.name, row.defaultValue);
            return;
        case ParameterRow::Shape::Decibel:
            p.defineDecibel(row.name, row.min, row.max, row.defaultValue, row.edgeIsInfinite);
            return;
        case ParameterRow::Shape::Pan:
            p.definePan(row.name);
            return;
    }
}

bool defineParameterTable(ParaSet_c* set, std::span<const ParameterRow> rows) {
    if (set == nullptr || set->isDefined()) return false;
    // Any earlier false return leaves the set unwritten. With 3 rows and 5 parameters, parameters
    // 3 and 4 of slot 0 stay as they were and are copied along with the rest.
    if (static_cast<int64_t>(rows.size()) > set->getParameterCount()) return false;
    Parameter_c* first = set->getSlot(0);
    if (first == nullptr) return false;
    for (size_t i = 0; i < rows.size(); ++i) defineParameterRow(first[i], rows[i]);
    // The copy runs only after every row is in slot 0, so each slot receives the finished
    // definitions.
    set->replicateFirstSlot();
    return true;
}
