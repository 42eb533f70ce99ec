// The parameter table: names and places of the ids that hosts, controller
// assignments and kit files store, its invariants, page groups and links.
#include "instrument/params/parameter_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "instrument/params/parameter_table_builder.h"

namespace {

// Builds the table and its link lists once for the whole suite, in static storage. This is sound
// only while every test just reads them.
class ParameterTableTest : public ::testing::Test {
protected:
    // Rows come first, since linkParameterAliases reads them. links_ is sized to kParameterCount,
    // so every id, even one without links, has a list to index.
    static void SetUpTestSuite() {
        rows_ = new std::vector<ParameterTableRow>(buildParameterRows());
        links_ = new std::vector<std::vector<int>>(kParameterCount);
        // The lambda captures nothing and appends through the static links_. Both link sources
        // below feed the same lists.
        const AddParameterLink add = [](int id, int linked) { (*links_)[id].push_back(linked); };
        // Aliases go in before the fixed links. A pair that both sources add would appear twice in
        // a list.
        linkParameterAliases(*rows_, add);
        addFixedParameterLinks(add);
    }
    static void TearDownTestSuite() {
        // Frees what SetUpTestSuite allocated.
        delete rows_;
        delete links_;
    }
    static const ParameterTableRow& row(int id) { return (*rows_)[id]; }
    static const std::vector<int>& links(int id) { return (*links_)[id]; }
    // True only when `other` appears exactly once. A pair listed twice fails as surely as one
    // missing.
    static bool linked(int id, int other) {
        return std::count(links(id).begin(), links(id).end(), other) == 1;
    }
    // The parameter an id addresses with its page group's selector at `selector`.
    static int pagedParameter(int id, int selector) {
        const ParameterTableRow& r = row(id);
        // pageGroup is 1-based into kPageGroups, and 0 means no group, so this must only be called
        // for rows with a group. The selector moves the parameter by whole strides.
        return r.parameter + kPageGroups[r.pageGroup - 1].stride * selector;
    }

    static std::vector<ParameterTableRow>* rows_;
    static std::vector<std::vector<int>>* links_;
};
std::vector<ParameterTableRow>* ParameterTableTest::rows_ = nullptr;
std::vector<std::vector<int>>* ParameterTableTest::links_ = nullptr;

// The table has one row for each id from 0 to kParameterCount − 1.
TEST_F(ParameterTableTest, HoldsEveryIdOnce) {
    EXPECT_EQ(rows_->size(), size_t{kParameterCount});
}

// Names are compared byte for byte. Trailing spaces, cut-off words such as "Righ" and "Sustan",
// the empty name and the repeated names are all stored as they are. Trimming or fixing them would
// change what hosts see.
TEST_F(ParameterTableTest, NamesAreKeptVerbatim) {
    const struct {
        int id;
        const char* name;
    } cases[] = {
        {4, "Env Pit Curve 1"},
        {5, "Env Pit Curve 1"},
        {44, "LFO 2 Retrigger"},
        {160, "Slice Group"},
        {736, "Pad 47 Snd 2 Rou"},
        {832, "OHH Thin"},
        {833, "Claps Decay     "},
        {840, "Ride Cutoff   "},
        {853, "Plop Drive "},
        {878, "Delay 0/0/0 Wet"},
        {1188, "Delay 6/2/2 Wet"},
        {1193, "Ins Delay Wet"},
        {1208, "Ins Delay Wet"},
        {1223, "Ping Pong 0/0/0 Wet"},
        {1229, "Ping Pong 0/0/0 Righ"},
        {3766, "Ins Compr. Thesh."},
        {3776, "Crusher 0/0/0 Wet"},
        {4190, "Send-EQ 0 Lo Sh Freq"},
        {4399, "Send-EQ 20 Hi Sh Gain"},
        {4400, "Master Volume"},
        {4414, "Loop 5 Tuning"},
        {4475, "Volume Snd 20"},
        {4476, "Routing Snd 20"},
        {4477, "Pan Snd 20"},
        {4479, "Slice Group"},
        {4489, "-"},
        {5248, "Env Amp Sustan"},
        {5253, "Env Fil Sustan"},
        {5260, "Scrollbar Size"},
        {5261, ""},
        {5575, "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(row(c.id).name, c.name) << "id " << c.id;
}

// part() is the part a row belongs to, or −1 when there is none (ids 0 and 1193). selectsPart()
// says whether touching the row makes that part current.
TEST_F(ParameterTableTest, PartCodesSayRowAndSelection) {
    const struct {
        int id;
        int part;
        bool selects;
    } cases[] = {
        {0, -1, true},    {161, 0, true},    {166, 0, false},  // pad 0's mute
        {731, 47, true},  {878, 0, true},    {1188, 20, true}, {1193, -1, true},
        {4190, 0, false}, {4399, 20, false}, {4400, 0, false}, {4476, 20, false},
        {4518, 0, true},  {4683, 0, true},   {4972, 0, true},  {5041, 0, true},
        {5194, 0, true},  {5228, 0, true},   {5409, 0, false}, {5568, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(row(c.id).part(), c.part) << "id " << c.id;
        EXPECT_EQ(row(c.id).selectsPart(), c.selects) << "id " << c.id;
    }
}

// Each of the 48 pads has 12 ids from 161. Offset 5 is the mute: 161 + 5 = 166, the case that
// selects nothing.
TEST_F(ParameterTableTest, OnlyAPadsMuteLeavesTheCurrentSound) {
    for (int pad = 0; pad < 48; ++pad)
        for (int j = 0; j < 12; ++j)
            EXPECT_EQ(row(161 + 12 * pad + j).selectsPart(), j != 5) << "pad " << pad << " " << j;
}

// Every row is checked for the table-wide rules. An ownerless row carries −1 as parameter and part
// code, the ranges hold, and each of the two callbacks sits on exactly its ids.
TEST_F(ParameterTableTest, RowsKeepTheirInvariants) {
    for (int id = 0; id < kParameterCount; ++id) {
        const ParameterTableRow& r = row(id);
        // Labels each failure with the id it came from.
        SCOPED_TRACE(id);
        if (r.owner.isNone()) {
            EXPECT_EQ(r.parameter, -1);
            EXPECT_EQ(r.partCode, -1);
        } else {
            EXPECT_GE(r.parameter, 0);
        }
        EXPECT_TRUE(r.pageGroup >= 0 && r.pageGroup <= 4);
        EXPECT_TRUE(r.soundBlock >= -1 && r.soundBlock <= 1);
        // Master Volume (4400) through 4407 are the rows that apply volume levels.
        const bool volume = id >= 4400 && id <= 4407;
        EXPECT_EQ(r.callback == ParameterCallback::ApplyVolumeLevels, volume);
        EXPECT_EQ(r.callback == ParameterCallback::ApplyAutoVelocity, id == 5095);
    }
}

TEST_F(ParameterTableTest, EffectIdsNameTheirSlotsModule) {
    // Unit 20, slot 2 of the delay: the unit's child 0 + 9 × 2.
    EXPECT_EQ(row(1188).owner, ownerOf(OwnerKind::SendEffect, 20, 18));
    // 1208, an "Ins Delay Wet" row, belongs to instrument effect 0, child 0, in sound block 1, not
    // to a send unit.
    EXPECT_EQ(row(1208).owner, ownerOf(OwnerKind::InstrumentEffect, 0, 0));
    EXPECT_EQ(row(1208).soundBlock, 1);
    // 3776, the crusher's first row, is child 8 of send unit 0 with parameter 11.
    EXPECT_EQ(row(3776).owner, ownerOf(OwnerKind::SendEffect, 0, 8));
    EXPECT_EQ(row(3776).parameter, 11);
}

TEST_F(ParameterTableTest, PageGroupsMoveToTheSelectedPage) {
    // 18's parameter plus two strides of its group lands on 51.
    EXPECT_EQ(pagedParameter(18, 2), 51);      // matrix row 0 on screen 2
    // Selectors −1 and 3 give 195 and 199. Four strides add 4, so this group's stride is 1 and row
    // 5088's parameter is 196.
    EXPECT_EQ(pagedParameter(5088, 3), 199);   // pad 47 in user map 3
    EXPECT_EQ(pagedParameter(5088, -1), 195);  // no user map: 7 + 4 × 47
    // Zone row 5 on zone page 4 is zone 29, the last of a sound.
    EXPECT_EQ((pagedParameter(5096 + 14 * 5, 4) - 9) / 20, 29);
    // 5094, kSdSample, belongs to the sound settings and can't be written.
    EXPECT_EQ(row(5094).owner, soundSettings());
    EXPECT_TRUE(row(5094).writeProtected);
}

TEST_F(ParameterTableTest, TheNineFirstPitchIdsListEachOther) {
    // 0 and 80 start the pad and slice edit blocks, 5239 is the pad sample display, and 5261 to
    // 5371, 22 apart, are the six loop displays.
    const int ids[] = {0, 80, 5239, 5261, 5283, 5305, 5327, 5349, 5371};
    for (int id : ids) {
        std::set<int> expected(std::begin(ids), std::end(ids));
        expected.erase(id);
        // Each lists the other eight and never itself.
        EXPECT_EQ(std::set<int>(links(id).begin(), links(id).end()), expected) << id;
        // The reversed range must be ascending, so each list holds its ids in descending order.
        EXPECT_TRUE(std::is_sorted(links(id).rbegin(), links(id).rend())) << id;
    }
}

TEST_F(ParameterTableTest, AliasesJoinRepeatedIdsOfOneValue) {
    // Each pair names two ids of one value. The link must run both ways, and exactly once each
    // way.
    const std::pair<int, int> pairs[] = {
        {5007, 5008}, {5200, 5211}, {5201, 5211}, {5568, 5574}, {5230, 5231},
        {4539, 4608}, {4539, 4542}, {72, 3752},   {75, 3767},
    };
    for (auto [a, b] : pairs) {
        EXPECT_TRUE(linked(a, b)) << a << " " << b;
        EXPECT_TRUE(linked(b, a)) << b << " " << a;
    }
    // 4490, the first editor-state id, has no owner, so no alias can reach it.
    EXPECT_TRUE(links(4490).empty());  // no owner, no aliases
}

TEST_F(ParameterTableTest, NoLinkRowOverflows) {
    size_t longest = 0;
    for (int id = 0; id < kParameterCount; ++id) longest = std::max(longest, links(id).size());
    // No id gathers more than 13 links.
    EXPECT_LE(longest, 13u);
}

TEST_F(ParameterTableTest, EveryLoopsEditedSliceLinksToTheVoiceDisplayAndLoopZero) {
    for (int loop = 0; loop < 6; ++loop) {
        // loopRow(0, kLoopEditedSlice) is 5423, and loop rows are 9 ids apart, so loop 5's is
        // 5468.
        const int editedSlice = 5423 + 9 * loop;
        EXPECT_TRUE(linked(editedSlice, 4489)) << loop;
        EXPECT_TRUE(linked(editedSlice, 5261)) << loop;
        // Two ids before each loop's edited slice sits a link to that loop's own sample display,
        // 22 ids per loop from 5261.
        EXPECT_TRUE(linked(editedSlice - 2, 5261 + 22 * loop)) << loop;
    }
    // 5412, inside the row tags, links to 5409.
    EXPECT_TRUE(linked(5412, 5409));
}

}  // namespace
