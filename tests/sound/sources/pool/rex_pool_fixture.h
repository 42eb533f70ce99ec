// A pool fixture whose process holds a share of our own test REX library, so
// that REX files made in code render into its zones.
#pragma once

#include "platform/rex/rex_share.h"
#include "tests/sound/sources/pool/pool_test_support.h"
#include "tests/support/rex/test_rex_file.h"

namespace pool_fixtures {

class RexPoolFixture : public PoolFixture {
protected:
    void SetUp() override {
        const vintrel::testing::ScopedEnv library(vintrel::rex::kRexLibraryVariable,
                                                  VINTREL_TEST_REX_LIBRARY);
        ASSERT_EQ(vintrel::rex::processRexShare().acquire(), vintrel::rex::kRexOk);
        pool->setRexAvailable(true);
    }
    void TearDown() override { vintrel::rex::processRexShare().release(); }

    std::string rexFile(const std::string& name, const test_rex::File& file) {
        return makeFile(name, test_rex::build(file));
    }
};

}  // namespace pool_fixtures
