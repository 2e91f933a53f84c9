// Record files: open status "UNKNOWN", writing and reading lines, records
// left open, rewind, unformatted records, memory units, and
// two threads writing two units at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "io/format.h"
#include "io/unit.h"

namespace {

namespace fs = std::filesystem;
using tolve::io::Form;
using tolve::io::Format;
using tolve::io::kEof;
using tolve::io::Unit;
using tolve::io::Units;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void spit(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class IoUnitFile : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        dir_ = fs::temp_directory_path() /
               ("tolve-io-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// ---------------------------------------------------------------- open status "UNKNOWN"

TEST_F(IoUnitFile, OpenCreatesMissingFileAndKeepsUnwrittenContent) {
    Unit u;
    ASSERT_EQ(u.open(file("new.txt")), 0);
    u.close();
    EXPECT_TRUE(fs::exists(file("new.txt")));
    EXPECT_EQ(slurp(file("new.txt")), "");

    spit(file("old.txt"), "line one\nline two\n");
    ASSERT_EQ(u.open(file("old.txt")), 0);
    std::string line;
    ASSERT_EQ(u.read_line(line), 0);  // reading does not count as writing
    EXPECT_EQ(line, "line one");
    u.flush();
    u.rewind();
    u.close();
    EXPECT_EQ(slurp(file("old.txt")), "line one\nline two\n");
}

TEST_F(IoUnitFile, WrittenFileEndsAfterItsLastLine) {
    spit(file("out.txt"), std::string(5000, 'x') + "\nold second line\nold third line\n");
    static const Format F("(1X,'NEW',I3)");
    Unit u;
    ASSERT_EQ(u.open(file("out.txt")), 0);
    u.write(F, {1});
    u.close();
    EXPECT_EQ(slurp(file("out.txt")), " NEW  1\n");
}

TEST_F(IoUnitFile, FlushWritesCompleteLinesAndCutsTheRest) {
    spit(file("out.txt"), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\nbbbbbbbbbbbbbbbbbbbbbb\n");
    Unit u;
    ASSERT_EQ(u.open(file("out.txt")), 0);
    u.put("first");
    u.end_record();
    u.put("open");  // a record still open stays in the unit
    u.flush();
    EXPECT_EQ(slurp(file("out.txt")), "first\n");
    u.put(" line");
    u.close();
    EXPECT_EQ(slurp(file("out.txt")), "first\nopen line\n");
}

TEST_F(IoUnitFile, WritingAfterReadingReplacesTheRest) {
    spit(file("f.txt"), "one\ntwo\nthree\nfour\n");
    Unit u;
    ASSERT_EQ(u.open(file("f.txt")), 0);
    std::string line;
    ASSERT_EQ(u.read_line(line), 0);
    ASSERT_EQ(u.read_line(line), 0);
    u.put("TWO AND A HALF");
    u.end_record();
    u.rewind();
    std::vector<std::string> got;
    while (u.read_line(line) == 0) got.push_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "TWO AND A HALF"}));
    u.close();
    EXPECT_EQ(slurp(file("f.txt")), "one\ntwo\nTWO AND A HALF\n");
}

TEST_F(IoUnitFile, ReopenCloseAndUnconnectedUnits) {
    Units units;
    ASSERT_EQ(units.open(21, file("a.txt") + "     "), 0);  // trailing blanks of a name are dropped
    EXPECT_TRUE(fs::exists(file("a.txt")));
    units[21].list({"- ANALYSIS STARTED"});
    ASSERT_EQ(units.open(21, file("b.txt")), 0);  // re-opening closes the first file
    EXPECT_EQ(slurp(file("a.txt")), " - ANALYSIS STARTED\n");
    units[21].list({"x"});
    units.close(21);
    units.close(21);  // closing a unit that is not open does nothing
    units.close(55);
    EXPECT_EQ(slurp(file("b.txt")), " x\n");
    EXPECT_FALSE(units.is_open(21));
    static const Format F("(I5)");
    units[21].write(F, {5});  // not connected: discarded
    units[200].write(F, {5});  // outside the table: discarded
    EXPECT_EQ(slurp(file("b.txt")), " x\n");
}

TEST_F(IoUnitFile, OpenFailuresLeaveTheUnitClosed) {
    Unit u;
    EXPECT_GT(u.open(file("no/such/dir/x.txt")), 0);
    EXPECT_FALSE(u.is_open());
    EXPECT_GT(u.open(dir_.string()), 0);  // a directory
    EXPECT_FALSE(u.is_open());
    EXPECT_GT(u.open("   "), 0);
    EXPECT_FALSE(u.is_open());
}

TEST_F(IoUnitFile, WriteErrorsAreKept) {
    Unit u;
    if (u.open("/dev/full") != 0) GTEST_SKIP() << "no /dev/full";
    u.put("lost");
    u.end_record();
    u.flush();
    EXPECT_NE(u.error(), 0);
    u.close();
    EXPECT_NE(u.error(), 0);
    ASSERT_EQ(u.open(file("fine.txt")), 0);
    EXPECT_EQ(u.error(), 0);
}

TEST_F(IoUnitFile, ReadLineAndText) {
    spit(file("in.txt"), "short\r\n" + std::string(130, 'z') + "\n\nlast without end");
    Unit u;
    ASSERT_EQ(u.open(file("in.txt")), 0);
    std::string t;
    ASSERT_EQ(u.read_text(t, 80), 0);
    EXPECT_EQ(t, "short" + std::string(75, ' '));
    EXPECT_EQ(u.record_number(), 1);
    ASSERT_EQ(u.read_text(t, 120), 0);
    EXPECT_EQ(t, std::string(120, 'z'));
    ASSERT_EQ(u.read_line(t), 0);
    EXPECT_EQ(t, "");
    ASSERT_EQ(u.read_line(t), 0);
    EXPECT_EQ(t, "last without end");
    EXPECT_EQ(u.record_number(), 4);
    EXPECT_EQ(u.read_line(t), kEof);
    EXPECT_EQ(u.read_line(t), kEof);
}

TEST_F(IoUnitFile, LongLinesAcrossBufferRefills) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += std::string(static_cast<std::size_t>(i * 97 % 1000), 'a' + i % 26) + "\n";
    spit(file("in.txt"), text);
    Unit u;
    ASSERT_EQ(u.open(file("in.txt"), Form::Formatted, 4096), 0);
    std::string line, back;
    while (u.read_line(line) == 0) back += line + "\n";
    EXPECT_EQ(back, text);
}

// ---------------------------------------------------------------- records left open

TEST_F(IoUnitFile, BackslashLeavesTheLineOpenForTheNextWrite) {
    static const Format FA("(5X,'  DISPLACEMENT X,',\\)");
    static const Format FB("(5X,I4,4X,\\)");
    static const Format FC("(F8.2)");
    static const Format FS("(/5X,'  ROTATION X     = ',\\)");
    static const Format FE("(1H )");
    Unit u;
    u.open_memory();
    u.write(FA, {});
    u.write(FB, {12});  // the 4 blanks before '\' stay in the line
    u.write(FC, {1.5});
    u.write(FS, {});    // '/' ends the empty record, then leaves the next one open
    u.put("X");
    u.write(FE, {});    // "1H " continues the open line and ends it
    EXPECT_EQ(u.memory_bytes(),
              "       DISPLACEMENT X,       12        1.50\n"
              "\n"
              "       ROTATION X     = X \n");
    u.write(FA, {});
    EXPECT_EQ(u.memory_bytes().substr(72), "       DISPLACEMENT X,");  // the open line, without its end
    u.close();  // closing ends the open record
    EXPECT_FALSE(u.is_open());
}

TEST_F(IoUnitFile, OpenRecordIsEndedByClose) {
    Unit u;
    ASSERT_EQ(u.open(file("o.txt")), 0);
    static const Format F("(' TARGET =',\\)");
    u.write(F, {});
    u.close();
    EXPECT_EQ(slurp(file("o.txt")), " TARGET =\n");
}

TEST(IoItems, KindsThatDoNotSuitTheirDescriptor) {
    static const Format F("(F6.1,E10.2,G6.2,I4,I4,A3,A3)");
    Unit u;
    u.open_memory();
    u.write(F, {3, -2, 7, 2.5, "X", 12, "ABCD"});
    EXPECT_EQ(u.memory_bytes(), "   3.0 -0.20E+01     7" "****" "****" "***" "ABC\n");
}

// ---------------------------------------------------------------- unformatted records

TEST_F(IoUnitFile, UnformattedRecordsByteByByte) {
    Unit u;
    ASSERT_EQ(u.open(file("u.bin"), Form::Unformatted), 0);
    const std::int32_t three[3] = {7, 2, 1};
    const double x = 1.5;
    u.write_record(three, sizeof three);
    u.write_record(nullptr, 0);
    u.write_record(&x, sizeof x);
    u.close();
    const std::string b = slurp(file("u.bin"));
    const unsigned char want[] = {
        12, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 12, 0, 0, 0,  // three integers
        0, 0, 0, 0, 0, 0, 0, 0,                                        // an empty record
        8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xf8, 0x3f, 8, 0, 0, 0};         // 1.5
    ASSERT_EQ(b.size(), sizeof want);
    for (std::size_t i = 0; i < sizeof want; ++i)
        EXPECT_EQ(static_cast<unsigned char>(b[i]), want[i]) << "byte " << i;

    ASSERT_EQ(u.open(file("u.bin"), Form::Unformatted), 0);
    std::vector<unsigned char> r;
    ASSERT_EQ(u.read_record(r), 0);
    ASSERT_EQ(r.size(), 12u);
    std::int32_t back[3];
    std::memcpy(back, r.data(), 12);
    EXPECT_EQ(back[0], 7);
    EXPECT_EQ(back[2], 1);
    ASSERT_EQ(u.read_record(r), 0);
    EXPECT_TRUE(r.empty());
    ASSERT_EQ(u.read_record(r), 0);
    double y = 0;
    std::memcpy(&y, r.data(), 8);
    EXPECT_EQ(y, 1.5);
    EXPECT_EQ(u.read_record(r), kEof);
}

TEST_F(IoUnitFile, UnformattedReadingBackAndDamagedFiles) {
    // the pattern of a scratch file: write records through a small buffer,
    // one larger than the buffer, then read them back from the start
    Unit u;
    ASSERT_EQ(u.open(file("eq.bin"), Form::Unformatted, 4096), 0);
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        std::vector<double> row(static_cast<std::size_t>(1 + i % 50), static_cast<double>(i));
        if (i == 1500) row.assign(2000, 1500.0);  // larger than the buffer
        u.write_record(row.data(), row.size() * sizeof(double));
    }
    u.rewind();
    std::vector<unsigned char> r;
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(u.read_record(r), 0) << i;
        const std::size_t len = i == 1500 ? 2000 : static_cast<std::size_t>(1 + i % 50);
        ASSERT_EQ(r.size(), len * sizeof(double)) << i;
        double v;
        std::memcpy(&v, r.data() + (len - 1) * sizeof(double), sizeof v);
        ASSERT_EQ(v, static_cast<double>(i));
    }
    EXPECT_EQ(u.read_record(r), kEof);
    u.close();

    // a record cut short and a trailer that does not match
    std::string good = slurp(file("eq.bin"));
    spit(file("cut.bin"), good.substr(0, 6));
    ASSERT_EQ(u.open(file("cut.bin"), Form::Unformatted), 0);
    EXPECT_GT(u.read_record(r), 0);
    u.close();
    std::string bad = good.substr(0, 12);
    bad[8] = 9;
    spit(file("bad.bin"), bad);
    ASSERT_EQ(u.open(file("bad.bin"), Form::Unformatted), 0);
    EXPECT_GT(u.read_record(r), 0);
    u.close();
    EXPECT_EQ(slurp(file("bad.bin")), bad);  // reading never changes the file
}

// ---------------------------------------------------------------- memory units

TEST_F(IoUnitFile, ABoundedFileEndsWithItsLastLineAndTakesNoMore) {
    // lines of 30 characters and their line ends: the write of the fourth
    // and fifth begins at 93, below the bound of 100, and ends both; the
    // next begins at 155: in its place the last line, and no later write of
    // any kind reaches the file
    const std::string line(30, 'x');
    Unit m;
    m.open_memory();
    m.put("FROM MEMORY");
    m.end_record();
    Unit u;
    ASSERT_EQ(u.open(file("bounded.txt")), 0);
    u.bound(100, "CUT HERE");
    const Format a("(A)");
    u.write(a, {line});
    u.list({line.substr(1)});
    u.flush();  // the bytes written out count as those in the buffer
    u.put(line);
    u.end_record();
    EXPECT_FALSE(u.cut());
    u.write(Format("(A/A)"), {line, line});  // begins below the bound: both records
    EXPECT_FALSE(u.cut());
    u.write(a, {line});
    EXPECT_TRUE(u.cut());
    u.write(a, {line});
    u.list({1});
    u.put("more");
    u.put_blanks(3);
    u.end_record();
    u.append_from(m);
    u.close();
    const std::string l = line + "\n";
    EXPECT_EQ(slurp(file("bounded.txt")), l + " " + line.substr(1) + "\n" + l + l + l + "CUT HERE\n");
    // opening the unit again lifts the bound
    ASSERT_EQ(u.open(file("bounded.txt")), 0);
    for (int i = 0; i < 10; ++i) u.write(a, {line});
    EXPECT_FALSE(u.cut());
    u.close();
    EXPECT_EQ(slurp(file("bounded.txt")).size(), 10 * l.size());
}

TEST_F(IoUnitFile, MemoryUnitsReplayIntoAFile) {
    static const Format F("(5X,'** WARNING **  ','PILE GROUP',I5)");
    Unit pile1, pile2;
    pile1.open_memory();
    pile2.open_memory();
    pile2.write(F, {2});
    pile1.write(F, {1});
    pile1.put("open");
    const char* before = pile2.memory_bytes().data();
    Unit out;
    ASSERT_EQ(out.open(file("w.txt")), 0);
    out.put("head");  // an open record of the target is ended first
    out.append_from(pile1);
    out.put(" end");  // the copied open record stays open
    out.append_from(pile2);
    out.close();
    EXPECT_EQ(slurp(file("w.txt")),
              "head\n     ** WARNING **  PILE GROUP    1\nopen end\n     ** WARNING **  PILE GROUP    2\n");
    pile2.clear_memory();
    EXPECT_TRUE(pile2.memory_bytes().empty());
    pile2.write(F, {3});
    EXPECT_EQ(pile2.memory_bytes().data(), before);  // capacity kept: no new storage
    EXPECT_EQ(pile2.memory_bytes(), "     ** WARNING **  PILE GROUP    3\n");
}

// ---------------------------------------------------------------- threads

TEST_F(IoUnitFile, TwoThreadsWriteTwoUnitsAtOnce) {
    static const Format F("(1X,I5,1P,10G12.4)");
    static const Format L("(1X,'PILE',I3,\\)");
    static const Format R("(3F10.4)");
    auto work = [](Unit& u, int seed) {
        for (int i = 0; i < 4000; ++i) {
            const double a = seed * 1.0e-3 * i + 0.5;
            u.write(F, {i, a, -a, a * 1e5, a * 1e-5, a * 7, a / 3, 0.0, -0.0, 1e10 * a, a * a});
            u.write(L, {seed});
            u.write(R, {a, a, a});
            u.list({"ROW", i, a});
        }
    };
    Unit a, b, ref;
    ASSERT_EQ(a.open(file("a.txt"), Form::Formatted, 1 << 20), 0);
    ASSERT_EQ(b.open(file("b.txt"), Form::Formatted, 4096), 0);
    std::thread ta(work, std::ref(a), 1);
    std::thread tb(work, std::ref(b), 2);
    ta.join();
    tb.join();
    a.close();
    b.close();
    for (int seed : {1, 2}) {
        ref.open_memory();
        work(ref, seed);
        EXPECT_EQ(slurp(file(seed == 1 ? "a.txt" : "b.txt")), std::string(ref.memory_bytes())) << seed;
        ref.close();
    }
}

}  // namespace
