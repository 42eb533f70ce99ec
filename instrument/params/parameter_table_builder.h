// ParameterTableBuilder: appends the rows of the parameter table in id order.
// Each family of ids is written by its own function; the builder keeps the
// running id, so a family states only where it starts, and a family that
// would start anywhere else is a fault of the table, caught at once.
#pragma once

#include <string>
#include <vector>

#include "instrument/params/parameter_ids.h"
#include "instrument/params/parameter_table_row.h"

// A display name with the index of the owner's parameter it shows.
struct NamedParameter {
    const char* name;
    int parameter;
};

class ParameterTableBuilder {
public:
    explicit ParameterTableBuilder(std::vector<ParameterTableRow>& rows) : rows_(rows) {}

    int nextId() const { return static_cast<int>(rows_.size()); }
    // Stops the build with std::logic_error when the next id is not `id`.
    void expectNext(int id) const;

    void add(ParameterTableRow row) { rows_.push_back(std::move(row)); }
    // `count` ids that hold no value and serve the editor as bare tags.
    void addTags(int count, const char* name);

private:
    std::vector<ParameterTableRow>& rows_;
};

// A display name made from a printf format of our own tables.
std::string formattedName(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Shorthands for the rows' owners.
constexpr ParameterOwner soundSettings() {
    return ownerOf(OwnerKind::SoundSettings);
}
constexpr ParameterOwner instrumentSettings() {
    return ownerOf(OwnerKind::InstrumentSettings);
}
constexpr ParameterOwner synthSoundSettings() {
    return ownerOf(OwnerKind::SynthSoundSettings);
}
