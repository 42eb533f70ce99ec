// SearchParameterTable: where one kind's search fields live among its part's
// parameters, as rows that pair a parameter index with the field of the
// template item or the operator of the criteria it feeds. One table drives
// both directions, so building criteria from the parameters and writing
// criteria back into them can never disagree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/parts/part.h"
#include "framework/base/text/text_string.h"
#include "instrument/library/search_number_text.h"

namespace search_fields {

template <typename Item, typename Criteria>
struct SearchParameterTable {
    // How a decimal number text is written back: "%f", or truncated as "%d".
    enum class DecimalStyle { kSixDecimals, kWhole };

    struct TextRow {
        int parameter;
        TextString Item::*field;
    };
    struct IntegerTextRow {
        int parameter;
        int32_t Item::*field;
    };
    struct DecimalTextRow {
        int parameter;
        float Item::*field;
        DecimalStyle style;
    };
    struct ValueRow {
        int parameter;
        int32_t Item::*field;
    };
    struct OperatorRow {
        int parameter;
        int32_t Criteria::*field;
    };

    std::vector<TextRow> texts;
    std::vector<IntegerTextRow> integerTexts;
    std::vector<DecimalTextRow> decimalTexts;
    std::vector<ValueRow> values;
    std::vector<OperatorRow> operators;
    int criteriaMode;  // 0 "Match Any", 1 "Match All"
};

// The criteria that the search fields of one program slot describe.
template <typename Item, typename Criteria>
Criteria criteriaFromParameters(const Part_c& part, int slot,
                                const SearchParameterTable<Item, Criteria>& table) {
    Item wanted;
    std::string text;
    for (const auto& row : table.texts) {
        part.getTextString(slot, row.parameter, text);
        wanted.*row.field = TextString(text);
    }
    for (const auto& row : table.integerTexts) {
        part.getTextString(slot, row.parameter, text);
        wanted.*row.field = readIntegerSearchText(text);
    }
    for (const auto& row : table.decimalTexts) {
        part.getTextString(slot, row.parameter, text);
        wanted.*row.field = readDecimalSearchText(text);
    }
    for (const auto& row : table.values) wanted.*row.field = part.getValue(slot, row.parameter);
    Criteria criteria;
    criteria.setTemplate(wanted);
    for (const auto& row : table.operators)
        criteria.*row.field = part.getValue(slot, row.parameter);
    criteria.matchAll = part.getValue(slot, table.criteriaMode) != 0;
    return criteria;
}

// Writes the criteria into the search fields of one program slot, each
// through the part's setters, so each is reported as a parameter change.
template <typename Item, typename Criteria>
void criteriaToParameters(Part_c& part, int slot, const Criteria& criteria,
                          const SearchParameterTable<Item, Criteria>& table) {
    using Style = typename SearchParameterTable<Item, Criteria>::DecimalStyle;
    const Item& wanted = criteria.templateItem;
    for (const auto& row : table.texts)
        part.setText(slot, row.parameter, (wanted.*row.field).c_str());
    for (const auto& row : table.integerTexts) {
        part.setText(slot, row.parameter, integerSearchText(wanted.*row.field).c_str());
    }
    for (const auto& row : table.decimalTexts) {
        const float value = wanted.*row.field;
        const std::string text =
            row.style == Style::kWhole ? wholeSearchText(value) : decimalSearchText(value);
        part.setText(slot, row.parameter, text.c_str());
    }
    for (const auto& row : table.values) part.setValue(slot, row.parameter, wanted.*row.field);
    for (const auto& row : table.operators) part.setValue(slot, row.parameter, criteria.*row.field);
    part.setValue(slot, table.criteriaMode, criteria.matchAll ? 1 : 0);
}

}  // namespace search_fields
