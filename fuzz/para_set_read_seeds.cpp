// Writes the seed blocks of the program-block fuzz target: slots of its
// parameter set as the set itself writes them, one with every default and one
// with every parameter moved, so that the target starts from blocks that read
// whole instead of stopping at the first word.
//   para_set_read_seeds fuzz/corpus/para_set_read_fuzz
#include <cstdio>
#include <string>

#include "framework/engine/midi/ecs2.h"
#include "fuzz/para_set_every_kind.h"
#include "fuzz/seed_file.h"

namespace {

void moveEveryParameter(ParaSet_c& set, int slot) {
    set.setValue(slot, 0, -37);
    set.setValue(slot, 1, 2);
    set.setValue(slot, 2, 9);
    set.setValue(slot, 3, 6950);
    set.setValue(slot, 4, -12);
    set.setOn(slot, 5, true);
    set.setText(slot, 6, "C:\\Samples\\Drums\\Kick 01.wav");
    Parameter_c& table = set.getSlot(slot)[7];
    for (int i = 0; i < 5; ++i) table.setFloat(i, 0.25f * static_cast<float>(i) - 0.5f);
    set.setValue(slot, 8, 20);
    set.setValue(slot, 9, 7);
    set.setText(slot, 10, "Rock Kit");
    set.setValue(slot, 11, 2);
    set.setValue(slot, 13, -123456789);
}

// The controller assignments' set with a few entries of every mode.
bool writeAssignments(const std::string& path) {
    ECS2_c assignments(nullptr, nullptr);
    ParaSet_c* set = nullptr;
    assignments.defineSingleSlotParameters(&set);
    for (int i = 0; i < 5; ++i) {
        ControllerAssignment a;
        a.key = i == 4 ? 1030 : 20 + i;
        a.parameterId = i % 2 == 0 ? 4000 + i : -(4000 + i);
        a.minimum = 0.1f * static_cast<float>(i);
        a.maximum = 1.0f - 0.1f * static_cast<float>(i);
        a.minController = 10 * i;
        a.maxController = 127 - 5 * i;
        a.part = 51 * i;
        a.channel = i;
        a.curve = i - 2;
        a.mode = i;
        a.group = i;
        assignments.setAssignment(i, a);
    }
    set->setValue(0, ECS2_c::kActiveGroup, 3);
    return fuzzing::writeSlotFile(*set, 0, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    ParaSet_c set(fuzzing::kPartId, 2, fuzzing::kParameters);
    fuzzing::defineEveryKind(set);
    moveEveryParameter(set, 1);
    const std::string folder = argv[1];
    const bool written = fuzzing::writeSlotFile(set, 0, folder + "/defaults") &&
                         fuzzing::writeSlotFile(set, 1, folder + "/every_parameter_moved") &&
                         writeAssignments(folder + "/controller_assignments");
    if (!written) std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return written ? 0 : 1;
}
