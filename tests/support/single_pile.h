// One driven pipe pile (610 mm x 12.7 mm, 15 m, 75 increments, head and
// ground line at X = 0) under a small load, in SI units and the plane
// model, on the soil layers a test gives: a whole input data file to run
// with RunDir.  With curve depths, control item 12 asks for the printed
// p-y curves of table N at those depths.  With `english` the same model is
// written in English units, every value converted from its SI value.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tolve::test {

struct SinglePile {
    /// One layer: soil type, top and bottom X (m), and the nine values of
    /// its top and bottom rows (unit weight, c, phi, k, Er, e50, RQD or J,
    /// side friction, tip resistance).
    struct Layer {
        int type = 1;
        double top = 0.0, bottom = 30.0;
        std::vector<double> vtop, vbot;  // vbot empty: the top row again
    };
    std::vector<Layer> layers;
    std::vector<double> curves;  // X of each printed p-y curve (m)
    bool cyclic = false;
    int cycles = 0;
    double length = 15.0;
    int install = 1;  // 1 driven pile, 2 drilled shaft
    bool english = false;

    // SI to English: length of the layout (m to ft), of a section (mm to
    // in), force (kN to lb), stress (kPa to psi), soil stress (kPa to psf)
    static constexpr double kIn = 0.0254, kLb = 4.4482216152605e-3;
    double ft(double m) const { return english ? m / (12 * kIn) : m; }
    double sec(double mm, int power = 1) const {
        double v = mm;
        if (english)
            for (int i = 0; i < power; ++i) v /= 1000 * kIn;
        return v;
    }
    double lb(double kn) const { return english ? kn / kLb : kn; }
    double psi(double kpa) const { return english ? kpa * kIn * kIn / kLb : kpa; }
    double psf(double kpa) const { return english ? 144 * psi(kpa) : kpa; }
    double len(double m) const { return english ? m / kIn : m; }  // m to in
    /// The nine values of a layer row in the run's units (rock strength of
    /// types 6 and 9 in psi, other strengths in psf).
    std::vector<double> soil_row(int type, std::vector<double> v) const {
        if (!english) return v;
        v.resize(9, 0.0);
        v[0] = 1728 * lb(v[0]) * kIn * kIn * kIn;  // kN/m3 to pcf
        v[1] = type == 6 || type == 9 ? psi(v[1]) : psf(v[1]);
        v[3] = lb(v[3]) * kIn * kIn * kIn;  // kN/m3 to lb/in3
        v[4] = psi(v[4]);
        v[7] = psf(v[7]);
        v[8] = psf(v[8]);
        return v;
    }

    static std::string num(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.10g", v);
        return b;
    }
    static std::string row(const std::vector<double>& v) {
        std::string s;
        for (double x : v) s += num(x) + " ";
        return s + "\n";
    }

    std::string text() const {
        std::string s =
            "SINGLE PILE\n" + std::string(english ? "ENGLISH" : "SI") + " UNITS\n* CONTROL DATA\n" +
            (english ? "1" : "2") + " 2 0 0 0 0 0 0 0 0 0 " +
            std::string(curves.empty() ? "0" : "1") +
            " 0 0 0 0 0 0 1 0 0 0 0 0\n"
            "* PILE CAP\n" + (english ? num(ft(4.0)) + " " + num(ft(5.0)) + " " + num(ft(1.2)) : "4.0 5.0 1.2") + " 0.0 0.0 0\n"
            "* LOAD CASES\n1 0 0 0 0\n"
            "0 0 0 " + std::string(cyclic ? "0 " : "1 ") + std::to_string(cycles) + " 100 100\n" +
            (english ? num(len(1.0E-5)) + " " + num(len(1.0E-6)) : "1.0E-5 1.0E-6") + " 1.0 0.1\nSMALL LOAD\n0 0 0 0 0 0 0 0\n"
            "2 15 1.0 0 0.0 0.0 0 0 0 0 0\n0\n"
            "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0\n1\n" +
            (english ? num(lb(10.0)) + " " + num(lb(1.0)) : "10.0 1.0") + " 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0 0 0 0 0 0 0 0\n0\n"
            "* LOAD COMBINATIONS\n0 0 0 0 0\n* SETS OF DISTRIBUTED LOAD\n0\n"
            "* SETS OF SOIL MOVEMENT\n0\n"
            "* PILE GROUPS\n1\n2 1 1 0 0 0 1\n0.0 " + (english ? num(ft(1.8)) : "1.8") + " 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n"
            "* PILE PROPERTIES\n1\n1 1\n75 " + num(ft(length)) + " " + std::to_string(install) +
            "\n0.0 " + num(ft(length)) + " 1\n"
            "* CROSS SECTIONS\n1\n1 0 1 0\n'PIPE 610 X 12.7'\n";
        if (english) {
            s += row({sec(610.0), sec(584.6), 0.0, 0.0, 0.0, 0.0, 0.0, sec(12.7)});
            s += row({psi(77.0E6), sec(23831.0, 2), sec(1.0633E9, 4), sec(1.0633E9, 4), 0.0,
                      lb(163740.0) / (kIn * kIn), lb(1563.0) / kIn, lb(2460.0), psi(200.0E6), 0.0,
                      sec(1916.0), 1, lb(1563.0) / kIn, lb(2460.0), 0});
            s += "12 0 " + num(sec(12.7)) + " 1 0 0\n'NONE'\n";
        } else {
            s += "610.0 584.6 0.0 0.0 0.0 0.0 0.0 12.7\n"
                 "77.0E6 23831.0 1.0633E9 1.0633E9 0.0 163740.0 1563.0 2460.0 200.0E6 0.0 1916.0 1 "
                 "1563.0 2460.0 0\n12 0 12.7 1 0 0\n'NONE'\n";
        }
        s += "* SOIL LAYERS\n" + std::to_string(layers.size()) + "\n";
        int n = 0;
        for (const Layer& l : layers) {
            s += std::to_string(++n) + " " + std::to_string(l.type) + "\n" + num(ft(l.top)) + " " +
                 num(ft(l.bottom)) + "\n2 9\n" + row(soil_row(l.type, l.vtop)) +
                 row(soil_row(l.type, l.vbot.empty() ? l.vtop : l.vbot));
        }
        if (!curves.empty()) {
            s += "* P-Y CURVES TO PRINT\n" + std::to_string(curves.size()) + "\n";
            for (double x : curves) s += "1 " + num(ft(x)) + "\n0\n";
        }
        s += "* GENERATED LOAD-SETTLEMENT CURVES\n1\n1\n* MOMENT-CURVATURE SETS\n0\n"
             "* NONLINEAR SECTION CURVES, FIRST FAMILY\n0\n"
             "* NONLINEAR SECTION CURVES, SECOND FAMILY\n0\n";
        return s;
    }
};

}  // namespace tolve::test
