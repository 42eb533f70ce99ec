// Tests of a groove's name and tempo read from its file's base name.
#include "librarian/scan/groove_name.h"

#include <gtest/gtest.h>

namespace {

using Tool::Search::grooveNameAndTempo;

// Expected name and tempo for one base name. A tempo of 100 goes with a name left whole, where no
// mark was taken.
struct NameCase {
    const char* baseName;
    const char* name;
    int tempo;
};

class GrooveNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(GrooveNameTest, NameAndTempoComeFromTheLastShortMark) {
    const auto named = grooveNameAndTempo(GetParam().baseName);
    EXPECT_EQ(named.name, GetParam().name);
    EXPECT_EQ(named.tempo, GetParam().tempo);
}

// Traced: "Funk (96)" gives "Funk " with its blank and 96, and "Go (9)" is left whole. "Beat
// (abc)" gives "Beat " with tempo 0, and "Go ( -7)" gives -7. "Go (80)(x)" stays whole, while "Go
// (80)x)" is cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrooveNameTest,
    ::testing::Values(NameCase{"Funk (96)", "Funk ", 96}, NameCase{"Funk", "Funk", 100},
                      NameCase{"Funk (96) take two", "Funk ", 96},
                      NameCase{"Beat (1200 bpm)", "Beat (1200 bpm)", 100},
                      NameCase{"Beat (abc)", "Beat ", 0}, NameCase{"A(1)", "A(1)", 100},
                      NameCase{"(120)", "", 120}, NameCase{"Go (9)", "Go (9)", 100},
                      NameCase{"Go (1234)", "Go ", 1234}, NameCase{"Go ( -7)", "Go ", -7},
                      NameCase{"Go (80)(x)", "Go (80)(x)", 100}, NameCase{"Go (80)x)", "Go ", 80},
                      NameCase{"Go )80(", "Go )80(", 100}, NameCase{"Go 80)", "Go 80)", 100}));

}  // namespace
