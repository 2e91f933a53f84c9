// A unit number standing for another unit: writes go into the other unit's
// file, closing the number ends only the alias.
#include <gtest/gtest.h>

#include <string>

#include "io/unit.h"
#include "support/rundir.h"

namespace tolve {
namespace {

TEST(IoUnitAlias, WritesThroughAndClosesOnlyTheAlias) {
    test::RunDir d("alias");
    io::Units U;
    ASSERT_EQ(U.open(32, d.path(6).string()), 0);
    static const io::Format F("(A)");
    U[32].write(F, {"run line 1"});
    U.alias(6, 32);
    EXPECT_TRUE(U.is_alias(6));
    EXPECT_TRUE(U.is_open(6));
    EXPECT_EQ(&U[6], &U[32]);
    U[6].write(F, {"plate line"});
    U.close(6);  // ends the alias, the run's unit stays open
    EXPECT_FALSE(U.is_alias(6));
    EXPECT_FALSE(U.is_open(6));
    EXPECT_TRUE(U.is_open(32));
    U[6].write(F, {"discarded"});
    U[32].write(F, {"run line 2"});
    // an alias of an alias stands for the unit at the end of the chain;
    // opening the number ends the alias
    U.alias(7, 32);
    U.alias(8, 7);
    EXPECT_EQ(&U[8], &U[32]);
    ASSERT_EQ(U.open(8, d.path(7).string()), 0);
    EXPECT_FALSE(U.is_alias(8));
    U[8].write(F, {"own file"});
    U.close_all();
    EXPECT_FALSE(U.is_alias(7));
    EXPECT_EQ(d.read(6), "run line 1\nplate line\nrun line 2\n");
    EXPECT_EQ(d.read(7), "own file\n");
}

}  // namespace
}  // namespace tolve
