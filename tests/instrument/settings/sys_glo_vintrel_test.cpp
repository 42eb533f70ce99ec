// The note switches in the settings store: defaults, the value's name and
// tag, and a change read back by another instance.
#include "instrument/settings/sys_glo_vintrel.h"

#include <gtest/gtest.h>

#include "framework/base/params/para_set.h"
#include "framework/base/system/os_lib.h"
#include "platform/os/scoped_test_env.h"

namespace {

TEST(SysGloVintrelTest, SwitchesStartOffAndAChangeIsStoredForEveryInstance) {
    // The sandbox is declared before both instances, so it is destroyed after them and outlives
    // every registry read and write they make.
    vintrel::testing::SettingsSandbox sandbox;
    SysGloVintrel_c part("KQV");
    ASSERT_NE(part.getParaSet(), nullptr);
    EXPECT_EQ(part.valueName(), "KQVSysGloVintrelProdSpec");
    EXPECT_EQ(part.getParaSet()->getPartId(), 0x53595050);
    EXPECT_EQ(part.getParaSet()->getParameterCount(), 3);
    EXPECT_EQ(part.getParaSet()->getBlockOrder(), 0);
    EXPECT_EQ(part.getValue(0, SysGloVintrel_c::kVersion), 200);
    EXPECT_FALSE(part.map35To84());
    EXPECT_FALSE(part.noteSelectsPad());
    // Starts false because nothing has been stored under the value name yet, so the load has
    // nothing to read.
    EXPECT_FALSE(part.loadFromRegistry());

    // A single switch change writes the whole value under its name. The read-back checks only its
    // first eight hex characters, which match the part id 0x53595050 written byte by byte from its
    // low end.
    part.setOn(0, SysGloVintrel_c::kNoteSelectsPad, true);
    char hex[256];
    ASSERT_TRUE(OsLib_c::readRegistryString("KQVSysGloVintrelProdSpec", hex, sizeof hex));
    EXPECT_EQ(std::string(hex).substr(0, 8), "50505953");

    // A fresh instance starts at the defaults. Only loadFromRegistry brings in the stored change,
    // and the switch that was never touched stays off.
    SysGloVintrel_c other("KQV");
    EXPECT_TRUE(other.loadFromRegistry());
    EXPECT_TRUE(other.noteSelectsPad());
    EXPECT_FALSE(other.map35To84());
}

}  // namespace
