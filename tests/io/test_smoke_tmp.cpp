/*
 * Checks one formatted record in memory, byte for byte.
 */
#include <gtest/gtest.h>
#include "io/unit.h"
using namespace tolve::io;
TEST(IoSmoke, Basic) {
    Unit u; u.open_memory();
    static const Format F("(1X,'TEXT',I5,1P,G12.4)");
    u.write(F, {3, 12345.6});
    // 12345.6 is past 10**4, so G12.4 takes the exponent form.
    EXPECT_EQ(u.memory_bytes(), " TEXT    3  1.2346E+04\n");
}
