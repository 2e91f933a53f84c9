// Table K of piles whose heads meet: the shipped wharf bent with its middle
// row moved onto the battered rear row's head line, and the flexible-cap
// footing made rigid with two of its piles battered from one head point.
// In space their factors are those of their spacing at the ground line, or
// none where they meet there too; two rows of the plane model at one Y
// leave each other out.  The echo names the pair; once each got a P-FACTOR
// of 0 and lost all its soil.
#include <gtest/gtest.h>

#include <string>

#include "support/edit.h"
#include "support/rundir.h"

namespace tolve {
namespace {

std::string example(const char* name) { return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/" + name); }

/// The row of group g of the first factor table after `from` in the echo.
std::string factor_row(const std::string& echo, std::size_t from, int g) {
    const std::string key = "\n                " + std::to_string(g) + "      ";
    const std::size_t at = echo.find(key, from);
    if (at == std::string::npos) return "";
    return echo.substr(at + 1, echo.find('\n', at + 1) - at - 1);
}

TEST(MeetingHeads, TableKNamesThePairAndSpacesItAtTheGroundLine) {
    const std::string one_line =
        "       ** WARNING **  ROWS OF GROUPS     2 AND     3 STAND AT ONE Y: THE PLANE MODEL\n"
        "       PUTS BOTH ON ONE LINE, WHETHER THEIR PILES MEET OR ALTERNATE ALONG THE ROW,\n"
        "       SO THEIR SPACING CANNOT BE KNOWN, AND NEITHER REDUCES THE P-FACTOR OF THE\n"
        "       OTHER (WHERE THEY ACT ON EACH OTHER, GIVE THE FACTORS IN THE PILE-GROUP TABLE)\n";
    const std::string wharf = example("wharf_bent_2d_english.inp");
    const std::string rear = "0.0 10.0 14.0 5.0";
    const struct {
        const char* what;
        std::string input;
        std::string said;
        const char* f2;  // the P-FACTOR rows of groups 2 and 3
        const char* f3;
    } cases[] = {
        // the plane model cannot know where two rows at one Y stand along
        // the row: they leave each other out, and each keeps the factor of
        // its own row alone, as with the middle row 1000 ft away (0.8972)
        {"plane: a batter pair joined at one head", test::line_edited(wharf, "0.0 0.0 0.0 5.0", "0.0 10.0 -14.0 5.0"),
         one_line, "0.8972", "0.8972"},
        {"plane: a vertical and a battered row at one Y", test::line_edited(wharf, "0.0 0.0 0.0 5.0", "0.0 10.0 0.0 5.0"),
         one_line, "0.8972", "0.8972"},
        {"plane: the ground line at both heads",
         test::line_edited(test::line_edited(wharf, "0.0 0.0 0.0 5.0", "0.0 10.0 0.0 0.0"), rear, "0.0 10.0 14.0 0.0"),
         one_line, "0.8972", "0.8972"},
        {"plane: the middle row 1000 ft away", test::line_edited(wharf, "0.0 0.0 0.0 5.0", "0.0 1000.0 0.0 5.0"), "",
         "0.8972", "0.8972"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::RunDir dir("meet");
        ASSERT_EQ(dir.run(c.input), 0);
        const std::string echo = dir.read(6);
        const std::size_t k = echo.find("* TABLE K *");
        ASSERT_NE(k, std::string::npos);
        EXPECT_NE(echo.find(c.said, k), std::string::npos) << echo.substr(k, 1200);
        if (c.said.empty()) {
            EXPECT_EQ(echo.find("STAND AT ONE Y", k), std::string::npos);
        }
        EXPECT_NE(factor_row(echo, k, 2).find(c.f2), std::string::npos) << factor_row(echo, k, 2);
        EXPECT_NE(factor_row(echo, k, 3).find(c.f3), std::string::npos) << factor_row(echo, k, 3);
        EXPECT_NE(dir.read(11).find("1 ANALYSIS COMPLETED"), std::string::npos);
    }

    // space: the footing's piles 1 and 2 battered 15 degrees either way
    // along Y from the origin, the ground line 2 m down (1.07 m apart there)
    std::string foot = example("flexible_cap_3d_si.inp");
    foot = test::line_edited(foot, "2 3 0 1 0 0 0 0 0", "2 3 0 0 0 0 0 1 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0");
    foot = test::line_edited(foot, "0.0 0.0 4 4 3.0E7 0.2", "* PILE CAP RECORD REMOVED");
    foot = test::swapped(foot, "* PILE CAP RECORD REMOVED\n", "");
    foot = test::line_edited(foot, "0.0 -1.3 -1.3 0.0 90.0 0.0 1.0", "0.0 0.0 0.0 0.0 75.0 0.0 2.0");
    foot = test::line_edited(foot, "0.0 1.3 -1.3 0.0 90.0 0.0 1.0", "0.0 0.0 0.0 180.0 75.0 0.0 2.0");
    test::RunDir dir("meet3");
    ASSERT_EQ(dir.run(foot), 0);
    const std::string echo = dir.read(6);
    const std::size_t k = echo.find("* TABLE K *");
    ASSERT_NE(k, std::string::npos);
    EXPECT_NE(echo.find("       PILES OF GROUPS     1 AND     2 MEET AT THEIR HEADS:\n", k), std::string::npos);
    EXPECT_EQ(echo.find("THE PLANE MODEL", k), std::string::npos);
    // along +Y pile 1 enters the soil ahead of pile 2
    EXPECT_NE(factor_row(echo, k, 1).find("0.6320"), std::string::npos) << factor_row(echo, k, 1);
    EXPECT_NE(factor_row(echo, k, 2).find("0.4637"), std::string::npos) << factor_row(echo, k, 2);
    const std::string cmp = dir.read(11);
    EXPECT_EQ(cmp.find("SOLUTION AT"), std::string::npos) << cmp;
}

}  // namespace
}  // namespace tolve
