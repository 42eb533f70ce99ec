// The parameter table in an opened instrument: every id reaches the part the
// table names, the engine names, links and resolves ids through it, selects
// sounds by its part codes, and refuses what would reach a value the id does
// not show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/base/params/para_set.h"
#include "instrument/graph/opened_instrument.h"
#include "instrument/params/parameter_table.h"

namespace {

using graph_test::OpenedInstrument;

// Opens the instrument before each test. The helpers read that instance's parameter table, its
// link rows and its host names.
class ParameterBindingTest : public OpenedInstrument {
protected:
    void SetUp() override { open(); }
    // Indexes the table directly, so the id must lie within the table.
    const EPAS_c& entry(int id) { return instrument->parameterTable()[id]; }
    std::vector<int> links(int id) {
        std::vector<int> out;
        instrument->parameterLinks().forEachLink(id, [&](int linked) { out.push_back(linked); });
        return out;
    }
    // True only when other occurs exactly once in id's row, so a duplicated link fails just as a
    // missing one does.
    bool linked(int id, int other) {
        const std::vector<int> row = links(id);
        return std::count(row.begin(), row.end(), other) == 1;
    }
    std::string hostName(int index) {
        // The buffer is zero-filled, so an index the call writes nothing for gives an empty
        // string.
        char text[64] = {};
        instrument->getParameterNameText(index, text, sizeof text);
        return text;
    }
    VintrelTone_c& voice() { return *instrument->soundVoice(0); }
    VintrelInst_c& sound() { return *instrument->soundInstrument(0); }
};

// The rows are built again and compared record by record, and each record's index must equal its
// position. An owner kind of None leaves the record without an owner. Any other kind must bind
// one, with a parameter id below that owner's parameter count.
TEST_F(ParameterBindingTest, EveryRecordSitsAtItsId) {
    const std::vector<ParameterTableRow> rows = buildParameterRows();
    ASSERT_EQ(instrument->parameterTable().size(), rows.size());
    for (int id = 0; id < kParameterCount; ++id) {
        const EPAS_c& e = entry(id);
        ASSERT_EQ(e.index, id);
        EXPECT_EQ(e.name, rows[id].name) << id;
        EXPECT_EQ(e.part, rows[id].part()) << id;
        EXPECT_EQ(e.selectsPart, rows[id].selectsPart()) << id;
        EXPECT_EQ(e.slotGroup, rows[id].pageGroup) << id;
        EXPECT_EQ(e.groupNumber, rows[id].soundBlock) << id;
        EXPECT_EQ(e.notAutomatable != 0, rows[id].writeProtected) << id;
        EXPECT_EQ(e.namingFlag != 0, rows[id].showsValue) << id;
        // Every owner the instance has is bound; the parts it lacks hold no value.
        const OwnerKind kind = rows[id].owner.kind;
        const bool absent = kind == OwnerKind::None;
        EXPECT_EQ(e.owner == nullptr, absent) << id;
        if (!absent) {
            EXPECT_EQ(e.parameterId, rows[id].parameter) << id;
            EXPECT_LT(e.parameterId, e.owner->getParaSet()->getParameterCount()) << id;
        }
    }
}

// Each case names the part an id must reach, its parameter there and the record's part number. The
// ids written as sums are worked out in place: 5419 + 9 * 3 + 3 is 5449, which is bound to loop
// slicer 3's parameter 4.
TEST_F(ParameterBindingTest, OwnersAreTheInstancesParts) {
    Vintrel_c& v = *instrument;
    const struct {
        int id;
        Part_c* owner;
        int parameter;
        int part;
    } cases[] = {
        {0, &voice().pitchEnvelope(), 1, -1},
        {6, &voice().ampEnvelope(), 1, -1},
        {15, &v.soundSettings(), 113, -1},
        {30, &voice().lfo(0), 10, -1},
        {44, &v.soundSettings(), 75, -1},
        {46, &voice().filter(), 3, -1},
        {51, &voice().filterEnvelope(), 1, -1},
        {60, &sound().equaliser(), 7, -1},
        {70, &voice().distortion(), 2, -1},
        {71, &voice().crusher(), 2, -1},
        {72, sound().slots().effect(0, 7), 5, -1},
        {79, &voice().hum(), 2, -1},
        {161, &v.soundSettings(), 2, 0},
        {166, &v.partSettings(), 4, 0},
        {169, &sound().levelStage(1), 1, 0},
        {170, &sound().levelStage(2), 1, 0},
        {774, voice().generatorPart(1), 5, -1},
        {785, voice().generatorPart(2), 2, -1},
        {821, voice().generatorPart(6), 0, -1},
        {827, voice().generatorPart(7), 0, -1},
        {833, voice().generatorPart(10), 3, -1},
        {839, voice().generatorPart(8), 3, -1},
        {848, voice().generatorPart(11), 2, -1},
        {856, voice().generatorPart(9), 2, -1},
        {861, &voice().drumSynth(), 1, -1},
        {878, v.sendUnit(0)->slots().effect(0, 0), 5, 0},
        {1188, v.sendUnit(20)->slots().effect(2, 0), 5, 20},
        {1208, sound().slots().effect(0, 0), 5, -1},
        {3776, v.sendUnit(0)->slots().effect(0, 8), 11, 0},
        {4190, &v.sendUnit(0)->equaliser(), 7, 0},
        {4400, &v.synthSettings(), 28, 0},
        {4401, &v.instrumentSettings(), 31, 0},
        {4475, &v.sendUnit(20)->levelStage(), 1, 20},
        {4476, v.sendUnit(20), 7, 20},
        {4497, &v.synthSettings(), 25, 0},
        {4501, &v.noteSwitches(), 2, 0},
        {5007, &v.kitSettings(), 1, 0},
        {5036, &v.systemSettings(), 3, 0},
        {5089, &v.padMapper(), 1, 0},
        {5096, &v.samplePool(), 9, -1},
        {5194, &v.systemSettings(), 12, 0},
        {4973 + 2, &v.loopSlicer(2), 46, 0},
        {5001 + 5, &v.loopSlicer(5), 6, 0},
        {5419 + 9 * 3 + 3, &v.loopSlicer(3), 4, 0},
        {5473, &v.loopSlicer(0), 8, 0},
        {5512, &v.loopSlicer(0), 45, 0},
        {4498, &v.controllerAssignments(), 1, 0},
        {4499, &v.controllerAssignments(), 2, 0},
    };
    for (const auto& c : cases) {
        // Without this check, a null accessor result would match a record that has no owner.
        ASSERT_NE(c.owner, nullptr) << c.id;
        EXPECT_EQ(entry(c.id).owner, c.owner) << c.id;
        EXPECT_EQ(entry(c.id).parameterId, c.parameter) << c.id;
        EXPECT_EQ(entry(c.id).part, c.part) << c.id;
    }
}

// Names are compared verbatim, trailing spaces included. Past the table the names repeat every
// 5600 indices: 5605 reads as index 5, and 5600 * 3 + 4490 reads as 4490.
TEST_F(ParameterBindingTest, HostNamesComeFromTheTable) {
    const struct {
        int index;
        const char* name;
    } cases[] = {
        {4, "Env Pit Curve 1"},
        {5, "Env Pit Curve 1"},
        {44, "LFO 2 Retrigger"},
        {160, "Slice Group"},
        {736, "Pad 47 Snd 2 Rou"},
        {832, "OHH Thin"},
        {833, "Claps Decay     "},
        {878, "Delay 0/0/0 Wet"},
        {1188, "Delay 6/2/2 Wet"},
        {1208, "Ins Delay Wet"},
        {1229, "Ping Pong 0/0/0 Righ"},
        {3766, "Ins Compr. Thesh."},
        {4399, "Send-EQ 20 Hi Sh Gain"},
        {4479, "Slice Group"},
        {4490, "hidden"},
        {5575, "hidden"},
        {5576, "reserved"},
        {5599, "reserved"},
        {5605, "Env Pit Curve 1"},
        {5600 * 3 + 4490, "hidden"},
    };
    for (const auto& c : cases) EXPECT_EQ(hostName(c.index), c.name) << c.index;
}

// The nine ids in firstPitch form one group: each links to the other eight and to nothing else.
// Each of the six loop ids 5423 + 9k links to both 4489 and 5261. 4498 and 4499 link each way, and
// no id has more than 13 links.
TEST_F(ParameterBindingTest, AliasesAndFixedLinksReachTheEngine) {
    const int firstPitch[] = {0, 80, 5239, 5261, 5283, 5305, 5327, 5349, 5371};
    for (int id : firstPitch) {
        EXPECT_EQ(links(id).size(), 8u) << id;
        for (int other : firstPitch) {
            if (other == id) continue;
            EXPECT_TRUE(linked(id, other)) << id << " " << other;
        }
    }
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(linked(5423 + 9 * k, 4489)) << k;
        EXPECT_TRUE(linked(5423 + 9 * k, 5261)) << k;
    }
    EXPECT_TRUE(linked(4498, 4499));
    EXPECT_TRUE(linked(4499, 4498));
    for (int id = 0; id < kParameterCount; ++id) EXPECT_LE(links(id).size(), 13u) << id;
}

// The controller-assignment switches are the assignments' own: the host
// switches learn on through 4498 and reads it back.
TEST_F(ParameterBindingTest, TheControllerSwitchesReachTheAssignments) {
    Vintrel_c& v = *instrument;
    v.setIntParameter(4498, 1);
    EXPECT_TRUE(v.controllerAssignments().learnOn());
    EXPECT_EQ(v.getIntParameter(4498), 1);
    v.setIntParameter(4498, 0);
    EXPECT_FALSE(v.controllerAssignments().learnOn());
}

// Showing loop 4 rebinds all 40 ids from 5473 to 5512 to that loop's slicer with part 0. Id 5473
// keeps parameter 8, the same as its slicer 0 binding, so only the owner moves. The ids on either
// side keep their bindings.
TEST_F(ParameterBindingTest, LoopInformationFollowsTheLoopShown) {
    Vintrel_c& v = *instrument;
    v.showLoopInformation(4);
    for (int id = 5473; id <= 5512; ++id) {
        EXPECT_EQ(entry(id).owner, &v.loopSlicer(4)) << id;
        EXPECT_EQ(entry(id).part, 0) << id;
    }
    EXPECT_EQ(entry(5473).parameterId, 8);
    EXPECT_EQ(entry(5472).owner, nullptr);
    EXPECT_EQ(entry(5513).owner, &v.instrumentSettings());
}

// Traces: with id 15 set to 2, id 18 reaches parameter 51 of the sound settings. With map 3
// active, id 5088 reaches parameter 199 of the pad mapper. With id 5034 at 4, id 5166 reaches
// sample pool parameter 589.
TEST_F(ParameterBindingTest, PageGroupsResolveThroughTheirSelectors) {
    Vintrel_c& v = *instrument;
    v.setIntParameter(15, 2);  // "Matrix Screen"
    ParameterTarget t = v.findParameterMapping(18);
    EXPECT_EQ(t.owner, &v.soundSettings());
    EXPECT_EQ(t.id, 51);
    v.padMapper().setValue(0, PadMapper_c::kActiveMap, 3);
    t = v.findParameterMapping(5041 + 47);
    EXPECT_EQ(t.owner, &v.padMapper());
    EXPECT_EQ(t.id, 199);
    v.setIntParameter(5034, 4);  // "Vel Zone"
    t = v.findParameterMapping(5096 + 14 * 5);
    EXPECT_EQ(t.owner, &v.samplePool());
    EXPECT_EQ(t.id, 9 + 20 * 29);  // zone 29's "Filename"
}

// "SD Sample" runs past the sound's last zone: an id shifted beyond it holds
// no value instead of another zone's.
TEST_F(ParameterBindingTest, PageOffsetPastTheLastZoneResolvesToNothing) {
    Vintrel_c& v = *instrument;
    const int rowFiveStart = 5096 + 14 * 5 + 8;  // zone row 5, "Start Frame"
    // Display zone 24 is the last that still resolves id 5174, to pool parameter 595. At 25 the id
    // resolves to nothing, reads 0, and ignores both integer and automated writes.
    v.soundSettings().setValue(0, VintrelGloIns_c::kSampleDisplayZone, 24);
    ParameterTarget t = v.findParameterMapping(rowFiveStart);
    ASSERT_TRUE(t.resolved());
    EXPECT_EQ(t.id, 9 + 20 * 29 + 6);
    v.soundSettings().setValue(0, VintrelGloIns_c::kSampleDisplayZone, 25);
    EXPECT_FALSE(v.findParameterMapping(rowFiveStart).resolved());
    EXPECT_EQ(v.getIntParameter(rowFiveStart), 0);
    const int before = v.samplePool().getValue(0, 9 + 20 * 29 + 6);
    v.setIntParameter(rowFiveStart, 1000);
    v.setParameterAutomated(rowFiveStart, 0.5f);
    EXPECT_EQ(v.samplePool().getValue(0, 9 + 20 * 29 + 6), before);
    // Row 6's file name one zone past the last would be the sound's "Alt Mode".
    const int rowSixFile = 5096 + 14 * 6;
    // Likewise, 29 is the last display zone for row six's file name, id 5180. At 30 a write
    // through that id leaves the sound's alt mode as it was.
    v.soundSettings().setValue(0, VintrelGloIns_c::kSampleDisplayZone, 29);
    EXPECT_EQ(v.findParameterMapping(rowSixFile).id, 9 + 20 * 29);
    v.soundSettings().setValue(0, VintrelGloIns_c::kSampleDisplayZone, 30);
    EXPECT_FALSE(v.findParameterMapping(rowSixFile).resolved());
    const int altMode = v.samplePool().getValue(0, pool_layout::kAltMode);
    v.setIntParameter(rowSixFile, altMode + 1);
    EXPECT_EQ(v.samplePool().getValue(0, pool_layout::kAltMode), altMode);
}

// With no user map active, pad p's key-map id shows pad p - 1's fourth map;
// writing through it would change that map behind the user's back.
TEST_F(ParameterBindingTest, KeyMapWritesWithoutAnActiveMapAreDropped) {
    // With no active map, pad 5 reads pad 4's key in map 3, and the integer, automated and string
    // writes all leave that key unchanged. Once map 1 is active, the same id writes pad 5's own
    // key in that map.
    Vintrel_c& v = *instrument;
    PadMapper_c& mapper = v.padMapper();
    ASSERT_EQ(mapper.activeMap(), -1);
    const int pad = 5;
    const int shown = mapper.mapKey(3, pad - 1);
    EXPECT_EQ(v.findParameterMapping(5041 + pad).id, PadMapper_c::keyParameter(pad - 1, 3));
    EXPECT_EQ(v.getIntParameter(5041 + pad), shown);
    v.setIntParameter(5041 + pad, 70);
    v.setParameterAutomated(5041 + pad, 0.9f);
    v.setStringParameter(5041 + pad, "80");
    EXPECT_EQ(mapper.mapKey(3, pad - 1), shown);
    mapper.setValue(0, PadMapper_c::kActiveMap, 1);
    v.setIntParameter(5041 + pad, 70);
    EXPECT_EQ(mapper.mapKey(1, pad), 70);
}

// Pad 7's strip spans ids 245 to 256 (161 + 12 * 7 + j). Each automated write there makes pad 7
// the current part, except j == 5, which leaves part 0. The current part is reset to 0 before each
// write so every case starts alike.
TEST_F(ParameterBindingTest, OnlyAPadsMuteLeavesTheCurrentSound) {
    Vintrel_c& v = *instrument;
    const int pad = 7;
    for (int j = 0; j < 12; ++j) {
        v.setCurrentPart(0);
        v.setParameterAutomated(161 + 12 * pad + j, 1.0f);
        EXPECT_EQ(v.getCurrentPart(), j == 5 ? 0 : pad) << "strip id " << j;
    }
}

// The change-notice id is 4999. Pad 3's Edited flag stays 1 after id 4926 is written with 0, and
// there are 2 name groups.
TEST_F(ParameterBindingTest, OpenSetsTheEnginesSpecialIds) {
    Vintrel_c& v = *instrument;
    EXPECT_EQ(v.changeNoticeIndex(), 4999);
    // The pads' "Edited" flags are not written through the table.
    v.setCurrentPart(3);
    ASSERT_EQ(v.partSetting(3, SynGloIns_c::kEdited), 1);
    v.setParameterAutomated(4923 + 3, 0.0f);
    EXPECT_EQ(v.partSetting(3, SynGloIns_c::kEdited), 1);
    ASSERT_EQ(v.nameGroups().count(), 2);
}

}  // namespace
