// Load-type names and the resultant of concentrated loads at the origin.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "input/eqload.h"
#include "input/loadtype.h"

namespace tolve {
namespace {

TEST(ControlLoadType, NamesAreBlankFilledTo32) {
    struct Row {
        int code;
        const char* name;
    };
    const Row rows[] = {{0, "Dead, DL"},       {7, "Soils, Hsl"}, {8, "Roof Live, Lr"},
                        {11, "Temperature, Tm"}, {12, "Special, Sp"}, {-1, "Special, Sp"}};
    for (const Row& r : rows) {
        std::string name = "previous content that is longer than thirty-two characters";
        LOADTYPE(r.code, name);
        std::string want = r.name;
        want.resize(32, ' ');
        EXPECT_EQ(name, want) << r.code;
    }
}

struct EqLoad : ::testing::Test {
    std::unique_ptr<InputData> d = std::make_unique<InputData>();
    /// Adds one concentrated load (input order) to case lc.
    void load(int lc, std::initializer_list<double> v) {
        const int k = ++d->NCLOAD(lc);
        int i = 1;
        for (double x : v) d->CLOAD(lc, k, i++) = x;
        d->NLC = std::max(d->NLC, lc);
        if (d->LCSCALE(lc) == 0.0) d->LCSCALE(lc) = 1.0;
    }
    Fixed<double, 6> r;
    void expect(std::initializer_list<double> want) {
        int k = 1;
        for (double w : want) EXPECT_DOUBLE_EQ(r(k++), w) << "slot " << k - 1;
    }
};

TEST_F(EqLoad, LeverArmsInBothModels) {
    // a vertical force of 100 at y = 3: the moment about Z is -300 in both models
    load(1, {100, 0, 0, 0, 0, 0, 0, 3, 0});
    d->c.IDIM = 3;
    EQLOADLC(*d, 1, r);
    expect({100, 0, 0, 0, 0, -300});
    d->c.IDIM = 2;
    EQLOADLC(*d, 1, r);
    expect({100, 0, 0, 0, 0, -300});
    // a force Y of 10 at x = 2, z = 5
    load(2, {0, 10, 0, 0, 0, 0, 2, 0, 5});
    d->c.IDIM = 3;
    EQLOADLC(*d, 2, r);
    expect({0, 10, 0, -50, 0, 20});
}

TEST_F(EqLoad, InputPositionsLandInTheirSlots) {
    d->c.IDIM = 3;
    load(1, {1, 2, 3, 4, 5, 6, 0, 0, 0});
    EQLOADLC(*d, 1, r);
    expect({1, 2, 4, 6, 5, 3});
    // positions 4, 5, 6 and 9 mean nothing in the plane
    d->c.IDIM = 2;
    d->CLOAD(1, 1, 9) = 7;
    EQLOADLC(*d, 1, r);
    expect({1, 2, 0, 0, 0, 3});
}

TEST_F(EqLoad, ScaleFactorAndPointOfDefinition) {
    d->c.IDIM = 3;
    load(1, {10, 20, 0, 30, 0, 0, 1, 1, 1});
    d->LCSCALE(1) = 2.0;
    EQLOADLC(*d, 1, r);
    expect({20, 40, 60, 20, -40, 20});
    d->LCSCALE(1) = 0.0;
    EQLOADLC(*d, 1, r);
    expect({0, 0, 0, 0, 0, 0});
    d->LCSCALE(1) = 1.0;
    d->LCSPEC(1) = 1;
    EQLOADLC(*d, 1, r);
    expect({0, 0, 0, 0, 0, 0});
    // no such case
    EQLOADLC(*d, 0, r);
    expect({0, 0, 0, 0, 0, 0});
    EQLOADLC(*d, 2, r);
    expect({0, 0, 0, 0, 0, 0});
}

TEST_F(EqLoad, CombinationSumsScaledCases) {
    d->c.IDIM = 3;
    load(1, {100, 10, 0, 0, 0, 0, 0, 0, 0});
    load(2, {50, 0, 0, 0, 0, 0, 0, 2, 0});
    d->LCSCALE(2) = 2.0;
    load(3, {1000, 0, 0, 0, 0, 0, 0, 0, 0});
    d->LCSPEC(3) = 1;  // prescribed at a point: never enters a combination
    d->NCOMB = 1;
    d->NCBLC(1) = 5;
    const int cases[] = {1, 2, 1, 3, 9};  // 9 names no case
    const double fac[] = {1.5, -1.0, 1.0, 1.0, 1.0};
    for (int i = 1; i <= 5; ++i) d->CBLC(1, i) = cases[i - 1], d->CBFAC(1, i) = fac[i - 1];
    EQLOADCB(*d, 1, r);
    expect({2.5 * 100 - 100, 2.5 * 10, 0, 0, 0, 200});
    d->NCBLC(1) = 0;
    EQLOADCB(*d, 1, r);
    expect({0, 0, 0, 0, 0, 0});
}

}  // namespace
}  // namespace tolve
