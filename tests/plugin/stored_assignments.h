// The settings store's controller assignments, which an instance reads when
// it resumes, written before the instance is made; and the instrument's
// parameter ids by owner, which the assignments name.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/engine/midi/ecs2.h"
#include "framework/engine/settings/registry_slot.h"
#include "instrument/params/parameter_table.h"

namespace plugin_test {

// The instrument's parameter-table id of an owner's parameter, or -1.
inline int tableId(ParameterOwner owner, int parameter) {
    const std::vector<ParameterTableRow> rows = buildParameterRows();
    for (size_t id = 0; id < rows.size(); ++id) {
        if (rows[id].owner == owner && rows[id].parameter == parameter) return static_cast<int>(id);
    }
    return -1;
}

// Controller `key` on channel 0 moves parameter `id` of part `part`.
struct StoredAssignment {
    int key;
    int part;
    int id;
};

class StoredAssignments : public ECS2_c {
public:
    StoredAssignments() : ECS2_c(nullptr, nullptr) { defineSingleSlotParameters(&set_); }
    // Entries 0, 1, ... in the list's order, in normal mode over the full ranges.
    bool store(std::initializer_list<StoredAssignment> list) {
        int entry = 0;
        for (const StoredAssignment& s : list) {
            ControllerAssignment a;
            a.key = s.key;
            a.part = s.part;
            a.parameterId = s.id;
            a.mode = ControllerAssignment::kNormal;
            setAssignment(entry++, a);
        }
        return writeSlotToRegistry(*set_, 0, "KQVECS2");
    }

private:
    ParaSet_c* set_ = nullptr;
};

}  // namespace plugin_test
