// TABLE F prints the e50 of an elastic-subgrade layer exactly where the tip
// curve of a generated load-settlement curve reads it: a driven pile's tip
// in the layer, where a stress limit above 0.1 and no friction make the tip
// rules take the soil as a clay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/rundir.h"
#include "support/single_pile.h"
#include "support/text.h"

namespace tolve {
namespace {

TEST(TipE50, PrintedWhereTheTipCurveReadsIt) {
    struct Case {
        const char* what;
        double limit, e50, phi;  // of the elastic subgrade
        double bottom;           // of the elastic subgrade (the pile's tip is at 15 m)
        bool fails;       // the tip curve ends the run ("LS CURVE, E50 VALUE IS ZERO")
        bool row;         // the layer has its e50 row, the values e50 and e50
    };
    const Case cases[] = {
        {"a limit, e50 given: the tip curve reads it", 20.0, 0.02, 0.0, 30.0, false, true},
        {"a limit, no e50: the row shows the 0 that ends the curve", 20.0, 0.0, 0.0, 30.0, true, true},
        {"no limit: the tip is no clay", 0.0, 0.0, 0.0, 30.0, false, false},
        {"a friction angle: the tip is no clay", 20.0, 0.0, 30.0, 30.0, false, false},
        {"the tip below the layer", 20.0, 0.0, 0.0, 10.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SinglePile m;
        m.layers = {{12, 0.0, c.bottom, {9.0, c.limit, c.phi, 10000.0, 0, c.e50, 0, 0, 0}, {}}};
        if (c.bottom < 30.0) m.layers.push_back({1, c.bottom, 30.0, {8.0, 20.0, 0, 0, 0, 0, 0, 0, 0}, {}});
        test::RunDir dir("tipe50");
        dir.run(m.text());
        const std::string log = dir.read(10);
        EXPECT_EQ(log.find("LS CURVE, E50 VALUE IS ZERO") != std::string::npos, c.fails) << log;
        const std::string echo = dir.read(6);
        const std::size_t l1 = echo.find("LAYER  1");
        const std::size_t end = std::min(echo.find("LAYER  2"), echo.find("TABLE H"));
        ASSERT_TRUE(l1 != std::string::npos && end != std::string::npos);
        const std::string layer1 = echo.substr(l1, end - l1);
        const std::size_t at = layer1.find("STRAIN AT 50% STRESS");
        ASSERT_EQ(at != std::string::npos, c.row) << layer1;
        if (c.row) {
            const std::string line = layer1.substr(at + 20, layer1.find('\n', at) - at - 20);
            EXPECT_EQ(test::numbers(line), (std::vector<double>{c.e50, c.e50})) << line;
        }
    }
}

}  // namespace
}  // namespace tolve
