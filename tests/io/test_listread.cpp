// Free-format reading of records (list-directed input) and fixed-column
// numeric fields.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "io/listread.h"
#include "io/unit.h"

namespace {

namespace fs = std::filesystem;
using tolve::io::kBadValue;
using tolve::io::kEof;
using tolve::io::ListRead;
using tolve::io::Unit;

// A unit reading the given text from a scratch file.
class IoListRead : public ::testing::Test {
protected:
    void load(const std::string& text) {
        static int serial = 0;
        path_ = fs::temp_directory_path() /
                ("tolve-lr-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".txt");
        std::ofstream(path_, std::ios::binary) << text;
        ASSERT_EQ(u_.open(path_.string()), 0);
    }
    void TearDown() override {
        u_.close();
        if (!path_.empty()) fs::remove(path_);
    }
    Unit u_;
    fs::path path_;
};

TEST_F(IoListRead, SeparatorsRecordsSpanningLinesAndRestOfLineSkipped) {
    load("3, 2.5 ,-4\n"
         "  1 2\n"
         "3\n"
         "10 20 30 40\n"
         "50\n");
    int a = 0, c = 0;
    double b = 0;
    ListRead{u_}(a)(b)(c);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2.5);
    EXPECT_EQ(c, -4);
    int x[3] = {};
    {
        ListRead rd(u_);  // one record over two lines
        for (int& v : x) rd(v);
        EXPECT_EQ(rd.finish(), 0);
    }
    EXPECT_EQ(x[0], 1);
    EXPECT_EQ(x[2], 3);
    int p = 0, q = 0;
    ListRead{u_}(p)(q);  // the rest of "10 20 30 40" is skipped
    int r = 0;
    ListRead{u_}(r);
    EXPECT_EQ(p, 10);
    EXPECT_EQ(q, 20);
    EXPECT_EQ(r, 50);
}

TEST_F(IoListRead, SlashNullValuesAndRepeatCounts) {
    load("1,\n,2\n"          // 1, null, 2
         "1 , , 3\n"         // null in the middle
         ", 5 6\n"           // leading comma: first item null
         "2*7 2* 9\n"        // r*c and r* (null values)
         "2 / 3\n"           // a slash ends the record
         "4*1.5D0 9\n"
         "8\n");
    int a, b, c;
    auto reset = [&] { a = b = c = -1; };
    reset();
    ListRead{u_}(a)(b)(c);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 2);
    reset();
    ListRead{u_}(a)(b)(c);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 3);
    reset();
    ListRead{u_}(a)(b)(c);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 6);
    reset();
    ListRead{u_}(a)(b)(c);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(c, -1);
    reset();
    {
        ListRead rd(u_);
        rd(a)(b)(c);
        EXPECT_EQ(rd.finish(), 0);  // the slash ended the READ: no error, the items after it kept
    }
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, -1);
    double v[3] = {};
    ListRead{u_}(v[0])(v[1])(v[2]);
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[2], 1.5);  // the fourth repeat and the 9 are skipped with the line
    reset();
    ListRead{u_}(a);
    EXPECT_EQ(a, 8);
}

TEST_F(IoListRead, CharacterItems) {
    load("'PIPE 24''' HP14X73, \"A\"\"B\"\n"
         "'SPANS\n"
         "TWO LINES' X\n"
         "LONGNAME/\n");
    std::string s1, s2, s3, s4, s5 = "keep";
    ListRead{u_}(s1, 10)(s2, 4)(s3, 3);
    EXPECT_EQ(s1, "PIPE 24'  ");  // quoted, doubled quote, padded
    EXPECT_EQ(s2, "HP14");        // unquoted, cut at its length
    EXPECT_EQ(s3, "A\"B");
    ListRead{u_}(s4, 20);
    EXPECT_EQ(s4, "SPANSTWO LINES      ");  // a quoted value goes on in the next line
    ListRead{u_}(s4, 8)(s5, 4);
    EXPECT_EQ(s4, "LONGNAME");
    EXPECT_EQ(s5, "keep");
}

TEST_F(IoListRead, RealForms) {
    load("1.5D3 -2.5d-2 .5 -3. 1E2 7 1.5+3 +4.25E+001 1e-400\n");
    double v[9] = {};
    ListRead rd(u_);
    for (double& x : v) rd(x);
    ASSERT_EQ(rd.finish(), 0);
    const double want[9] = {1500.0, -0.025, 0.5, -3.0, 100.0, 7.0, 1500.0, 42.5, 0.0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(v[i], want[i]) << i;
}

TEST_F(IoListRead, ErrorsReportLineTokenAndWhatWasExpected) {
    load("1 2\n"
         "1.5 2\n"
         "7 abc\n"
         "NaN\n"
         "-1e400 3\n"
         "99999999999\n"
         "'quoted'\n"
         "5\n");
    int a = 0, b = 0;
    double x = 0;
    ListRead{u_}(a)(b);
    {
        ListRead rd(u_);
        rd(a)(b);
        EXPECT_EQ(rd.finish(), kBadValue);
        EXPECT_EQ(rd.line(), 2);
        EXPECT_EQ(rd.bad_token(), "1.5");  // an integer item does not take a real constant
        EXPECT_STREQ(rd.expected(), "an integer");
        EXPECT_EQ(rd.message(), "line 2: expected an integer, found '1.5'");
    }
    EXPECT_EQ(a, 1);
    {
        ListRead rd(u_);
        rd(a)(x);
        EXPECT_EQ(rd.status(), kBadValue);
        EXPECT_EQ(rd.line(), 3);
        EXPECT_EQ(rd.bad_token(), "abc");
        EXPECT_STREQ(rd.expected(), "a real number");
    }
    EXPECT_EQ(a, 7);
    {
        ListRead rd(u_);
        rd.finite_only()(x);
        EXPECT_EQ(rd.finish(), kBadValue);
        EXPECT_EQ(rd.bad_token(), "NaN");
        EXPECT_STREQ(rd.expected(), "a finite real number");
    }
    {
        ListRead rd(u_);  // without finite_only an overflow reads as an infinity
        rd(x);
        EXPECT_EQ(rd.finish(), 0);
        EXPECT_TRUE(std::isinf(x) && x < 0);
    }
    {
        ListRead rd(u_);
        rd(a);
        EXPECT_EQ(rd.finish(), kBadValue);  // out of range
        EXPECT_EQ(rd.line(), 6);
    }
    {
        ListRead rd(u_);
        rd(a);
        EXPECT_EQ(rd.finish(), kBadValue);
    }
    {
        ListRead rd(u_);
        rd(a)(b);
        EXPECT_EQ(rd.finish(), kEof);  // the file ends inside the record
        EXPECT_EQ(rd.message(), "line 8: the file ends where more values were expected");
    }
    EXPECT_EQ(a, 5);
    EXPECT_EQ(ListRead{u_}.finish(), kEof);
}

TEST_F(IoListRead, BadRepeatCountsAndUnclosedQuotes) {
    load("0*5 1\n'never closed\nstill open\n");
    int a = -1;
    {
        ListRead rd(u_);
        rd(a);
        EXPECT_EQ(rd.finish(), kBadValue);
        EXPECT_STREQ(rd.expected(), "a positive repeat count");
    }
    std::string s;
    {
        ListRead rd(u_);
        rd(s, 8);
        EXPECT_EQ(rd.finish(), kBadValue);
        EXPECT_STREQ(rd.expected(), "the closing quote");
    }
    EXPECT_EQ(a, -1);
    Unit closed;
    ListRead rd(closed);
    rd(a);
    EXPECT_EQ(rd.finish(), tolve::io::kNotOpen);
}

TEST_F(IoListRead, ReadWithoutItemsSkipsALine) {
    load("skip me\n42\n");
    EXPECT_EQ(ListRead{u_}.finish(), 0);
    int a = 0;
    ListRead{u_}(a);
    EXPECT_EQ(a, 42);
}

}  // namespace
