// Whole runs of a shipped example damaged on purpose, one value at a time:
// values no pile or soil can have end the echo with status 38 and a line
// naming the table, the entry and the value; case values that would make a
// run without end stop it with status 39; odd but computable values get a
// warning and the run completes; a multiplier of 0 is no soil resistance,
// never a NaN.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/stages.h"
#include "support/rundir.h"

namespace tolve {
namespace {

std::string example() {
    return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/wharf_bent_2d_english.inp");
}

/// The example with the first line starting with `from` replaced by `to`.
std::string damaged(const std::string& from, const std::string& to) {
    std::string t = example();
    const std::size_t at = t.find("\n" + from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) return t;
    const std::size_t end = t.find('\n', at + 1);
    t.replace(at + 1, end - at - 1, to);
    return t;
}

int run(test::RunDir& dir, const std::string& text) {
    dir.write(5, text);
    auto rc = std::make_unique<RunContext>();
    rc->workdir = dir.dir().string();
    int st = 0;
    RUNDRV(*rc, st);
    return st;
}

struct Case {
    const char* from;
    const char* to;
    int status;
    const char* said;  // a line of the runtime file
};

TEST(DamagedModels, RefusedWithTheValueNamed) {
    const Case cases[] = {
        // soil layers
        {"20.0 45.0", "20.0 10.0", 38, "TABLE F, SOIL LAYER     2: BOTTOM =   10.000    , THE BOTTOM"},
        {"20.0 45.0", "15.0 45.0", 38, "TABLE F, SOIL LAYER     2: TOP =   15.000    , THE LAYER OVERLAPS"},
        {"60.0 0.0 34.0 90.0", "60.0 0.0 90.0 90.0 0.0 0.0 0.0 800.0 80000.0", 38,
         "TABLE F, SOIL LAYER     2: FRICTION ANGLE =   90.000    , MUST BE 0 OR MORE"},
        {"50.0 400.0", "-50.0 400.0 0.0 30.0 0.0 0.02 0.0 350.0 3600.0", 38,
         "TABLE F, SOIL LAYER     1: UNIT WEIGHT ="},
        {"60.0 0.0 34.0 90.0", "60.0 0.0 34.0 -90.0 0.0 0.0 0.0 800.0 80000.0", 38,
         "TABLE F, SOIL LAYER     2: K ="},
        // pile groups
        {"0.0 6.0 1.0 1.0 1.0", "0.0 6.0 1.0 1.0 -1.0", 38,
         "TABLE D, PILE GROUP     1: FACT. AXIAL LOAD =  -1.0000    , A MULTIPLIER"},
        {"0.0 6.0 1.0 1.0 1.0", "0.0 0.0 1.0 1.0 1.0", 38,
         "TABLE D, PILE GROUP     1: SPACING =   0.0000    , THE PILES OF THE ROW OVERLAP"},
        {"0.0 6.0 1.0 1.0 1.0", "0.0 6.0 1.0 -1.0 1.0", 38, "TABLE D, PILE GROUP     1: Y-FACTOR ="},
        // pile properties and sections
        {"100 80.0 1", "100 0.0 1", 38, "TABLE E, PILE PROPERTY     1: LENGTH =   0.0000    , A PILE"},
        {"24.0 23.0 0.0", "0.0 23.0 0.0 0.0 0.0 0.0 0.0 0.5", 38,
         "TABLE E, PILE PROPERTY     1: DIAMETER =   0.0000    , MUST BE ABOVE 0 (SECTION RANGE 1)"},
        // case values that set the number of load steps or iterations
        {"1.0E-5 1.0E-5 1.0 0.1", "1.0E-5 1.0E-5 1.0E-30 0.1", 39,
         "LOAD CASE    1: FACTOR TO APPLY THE LOAD IN INCREMENTS MUST BE AT LEAST 0.001, NOT  1.00000E-30"},
        {"1.0E-5 1.0E-5 1.0 0.1", "1.0E-5 1.0E-5 1.0 1.0E-30", 39,
         "LOAD CASE    1: MINIMUM FACTOR FOR LOAD INCREMENTS MUST BE AT LEAST 0.0001"},
        {"0 0 0 1 0 100 100", "0 0 0 1 0 2000000000 100", 39,
         "LOAD CASE    1: MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS MUST BE AT MOST 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        test::RunDir dir("damaged");
        run(dir, damaged(c.from, c.to));
        const std::string log = dir.read(10);
        EXPECT_NE(log.find(c.status == 38 ? "ERROR IN INPUT DATA REFERENCES" : "ERROR IN ANALYSIS CONTROL DATA"),
                  std::string::npos);
        EXPECT_NE(log.find(c.said), std::string::npos) << log.substr(log.size() > 1500 ? log.size() - 1500 : 0);
    }
}

TEST(DamagedModels, OddButComputableValuesWarnAndComplete) {
    const Case cases[] = {
        {"20.0 45.0", "22.0 45.0", 0, "A GAP LIES BETWEEN SOIL LAYERS 1 AND 2;"},
        {"0.0 80.0 1", "0.0 70.0 1", 0, "THE SECTION RANGES OF PILE PROPERTY 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        test::RunDir dir("odd");
        run(dir, damaged(c.from, c.to));
        EXPECT_NE(dir.read(10).find("ANALYSIS COMPLETED"), std::string::npos) << dir.read(10);
        EXPECT_NE(dir.read(10).find(c.said), std::string::npos);
        EXPECT_NE(dir.read(6).find(c.said), std::string::npos);  // the echo
    }
}

TEST(DamagedModels, YFactorOfZeroIsNoSoilResistance) {
    // the front row loses its soil: the run completes with finite numbers
    test::RunDir dir("yzero");
    run(dir, damaged("0.0 6.0 1.0 1.0 1.0", "0.0 6.0 1.0 0.0 1.0"));
    ASSERT_NE(dir.read(10).find("    ANALYSIS COMPLETED"), std::string::npos) << dir.read(10);
    for (int r : {6, 7, 8, 10, 11, 12}) {
        const std::string t = dir.read(r);
        EXPECT_EQ(t.find("NaN"), std::string::npos) << "file record " << r;
        EXPECT_EQ(t.find("Inf"), std::string::npos) << "file record " << r;
    }
}

}  // namespace
}  // namespace tolve
