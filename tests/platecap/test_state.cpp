#include <gtest/gtest.h>

#include "platecap/platecap_state.h"

namespace tolve {
namespace {

// The work space is column-major: node n's component k is both (k, n) and the
// flat position 6(n - 1) + k, and an element's block is contiguous.
TEST(PlateState, ColumnMajorWorkSpaceAndReleasedCounts) {
    PlateControl c;
    c.NPOIN = 5;
    c.NELEM = 2;
    c.NNODE = 4;
    c.NMATS = 1;
    c.set_sizes();
    PlateWork w;
    ASSERT_EQ(w.allocate(c), 0);
    EXPECT_EQ(w.ASDIS.size(), 30u);
    EXPECT_EQ(w.ELKMAT.size(), 24u * 24u * 2u);
    EXPECT_FALSE(w.FIXNOD.allocated());  // no restraints: empty, not an error

    ColArray<double, 2> v;
    ASSERT_EQ(v.allocate(6, 5), 0);
    v(4, 3) = 7.5;
    EXPECT_EQ(v[6 * (3 - 1) + 4], 7.5);
    w.ELKMAT(3, 5, 2) = 1.25;
    EXPECT_EQ(w.ELKMAT.col(2)[(5 - 1) * 24 + 3 - 1], 1.25);

    ColFixed<double, 5, 27, 9> sr;  // column-major: first index fastest
    sr(2, 1, 1) = 3.0;
    sr(1, 1, 2) = 4.0;
    EXPECT_EQ(sr.data()[1], 3.0);
    EXPECT_EQ(sr.data()[5 * 27], 4.0);

    w.release();
    EXPECT_FALSE(w.ELKMAT.allocated());
    EXPECT_EQ(w.ELKMAT.size(), 0u);
}

}  // namespace
}  // namespace tolve
