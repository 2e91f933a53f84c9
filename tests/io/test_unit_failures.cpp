// Files that cannot take what is written to them: a device on which every
// write fails (/dev/full), a read-only file, a path that is a directory or
// lies in no directory, and a FORMAT text that cannot be parsed.  A unit
// keeps its first failure, also across its close; the table of units keeps
// the first failure of any of them, also across a unit's reopening; and
// nothing is read back from a file that lost a write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "io/format.h"
#include "io/unit.h"
#include "support/rundir.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using tolve::io::Format;
using tolve::io::kFormatError;
using tolve::io::Unit;
using tolve::io::Units;

class IoFailure : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        dir_ = fs::temp_directory_path() /
               ("tolve-iofail-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

void some_records(Unit& u, int n) {
    static const Format F("(5X,'PILE',I5,F12.4)");
    for (int i = 1; i <= n; ++i) u.write(F, {i, 0.25 * i});
}

// A write to /dev/full fails where the bytes reach the device: at the flush
// of the buffer, or at the close when nothing flushed it before.  The
// failure stays with the unit after the close.
TEST_F(IoFailure, AFullDeviceFailsAtTheWriteOutOfItsBuffer) {
    struct Case {
        const char* how;
        int records;
        bool flush;
    } cases[] = {
        {"a few records, closed", 3, false},
        {"a few records, flushed", 3, true},
        {"more records than the buffer holds", 20000, false},
    };
    for (const Case& c : cases) {
        Unit u;
        ASSERT_EQ(u.open("/dev/full", tolve::io::Form::Formatted, 4096), 0) << c.how;
        some_records(u, c.records);
        if (c.records < 100) {
            EXPECT_EQ(u.error(), 0) << c.how << ": still in the buffer";
        }
        if (c.flush) {
            u.flush();
            EXPECT_EQ(u.error(), ENOSPC) << c.how;
        }
        EXPECT_EQ(u.close(), ENOSPC) << c.how;
        EXPECT_EQ(u.error(), ENOSPC) << c.how;
        EXPECT_EQ(u.path(), "/dev/full") << c.how;
    }
}

// A device that takes every write (/dev/null) has not failed: it has no end
// to cut after the last record, and is not asked to.
TEST_F(IoFailure, ADeviceThatTakesEverythingHasNotFailed) {
    Unit u;
    ASSERT_EQ(u.open("/dev/null", tolve::io::Form::Formatted, 4096), 0);
    some_records(u, 20000);
    u.flush();
    some_records(u, 3);
    EXPECT_EQ(u.close(), 0);
}

// A file without line ends is read no further than the longest record a
// line may hold: a device that never ends (an input named /dev/zero) gives
// a reason instead of filling the memory until the process dies.  A line of
// exactly that length still reads whole.
TEST_F(IoFailure, ALineBeyondTheLongestRecordIsAReason) {
    using tolve::io::kMaxTextRecord;
    using tolve::io::kRecordTooLong;
    {
        Unit u;
        ASSERT_EQ(u.open("/dev/zero"), 0);
        std::string line;
        EXPECT_EQ(u.read_line(line), kRecordTooLong);
        EXPECT_NE(tolve::io::error_text(kRecordTooLong).find("longer than 1048576"), std::string::npos);
    }
    const std::string path = file("long.txt");
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        const std::string whole(kMaxTextRecord, 'a'), over(kMaxTextRecord + 1, 'b');
        std::fprintf(f, "%s\n%s\nlast\n", whole.c_str(), over.c_str());
        std::fclose(f);
    }
    Unit u;
    ASSERT_EQ(u.open(path), 0);
    std::string line;
    ASSERT_EQ(u.read_line(line), 0);
    EXPECT_EQ(line.size(), kMaxTextRecord);
    EXPECT_EQ(u.read_line(line), kRecordTooLong);
}

// Opens that fail leave the unit unconnected with the failure and the name.
TEST_F(IoFailure, AnOpenThatFailsIsTheUnitsFailure) {
    fs::create_directories(dir_ / "adir");
    struct Case {
        std::string path;
        int err;
    } cases[] = {
        {file("adir"), EISDIR},
        {file("no/such/dir/f.txt"), ENOENT},
    };
    for (const Case& c : cases) {
        Unit u;
        EXPECT_EQ(u.open(c.path), c.err) << c.path;
        EXPECT_FALSE(u.is_open());
        EXPECT_EQ(u.error(), c.err) << c.path;
        EXPECT_EQ(u.path(), c.path);
        EXPECT_EQ(u.close(), c.err) << c.path;
    }
    // a unit given no name at all has not failed: nothing was meant
    Unit u;
    EXPECT_NE(u.open(""), 0);
    EXPECT_EQ(u.error(), 0);
}

// An earlier run's results made read-only: the open succeeds (the file may
// be read), the first write fails with the reason of the refused write, and
// the old content is left as it was.
TEST_F(IoFailure, AReadOnlyFileFailsAtItsFirstWrite) {
    const std::string path = file("old.out");
    tolve::test::spit(path, "OLD RESULTS\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ::chmod(dir_.c_str(), 0755);
    const int r = tolve::test::as_unprivileged([&] {
        Unit u;
        if (u.open(path) != 0) return 1;
        std::string line;
        if (u.read_line(line) != 0 || line != "OLD RESULTS") return 2;  // it can be read
        u.rewind();
        some_records(u, 2);
        if (u.error() != EACCES) return 3;  // at once, not only when the buffer goes out
        if (u.close() != EACCES) return 4;
        return 0;
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(tolve::test::slurp(path), "OLD RESULTS\n");
}

TEST_F(IoFailure, TheTableKeepsTheFirstFailureOfAnyUnit) {
    const std::string good = file("good.txt");
    {   // a scratch file that failed, then opened again on a good file
        Units us;
        ASSERT_EQ(us.open(13, "/dev/full"), 0);
        some_records(us[13], 2);
        us.close(13);
        ASSERT_EQ(us.open(13, good), 0);
        some_records(us[13], 2);
        us.close(13);
        EXPECT_EQ(us[13].error(), 0);
        const Units::Failure& f = us.failure();
        EXPECT_EQ(f.unit, 13);
        EXPECT_EQ(f.err, ENOSPC);
        EXPECT_EQ(f.path, "/dev/full");
    }
    {   // the first to fail wins, not the lowest number
        Units us;
        ASSERT_EQ(us.open(16, "/dev/full"), 0);
        ASSERT_EQ(us.open(14, "/dev/full"), 0);
        some_records(us[16], 1);
        some_records(us[14], 1);
        us.close(16);
        us.close(14);
        EXPECT_EQ(us.failure().unit, 16);
    }
    {   // a unit still connected whose flush failed is seen too
        Units us;
        ASSERT_EQ(us.open(19, good), 0);
        ASSERT_EQ(us.open(14, "/dev/full"), 0);
        EXPECT_EQ(us.failure().err, 0);
        some_records(us[14], 1);
        EXPECT_EQ(us.failure().err, 0);  // still in its buffer
        us[14].flush();
        EXPECT_EQ(us.failure().unit, 14);
        EXPECT_EQ(us.failure().err, ENOSPC);
    }
    {   // a unit whose failures do not count (the progress file)
        Units us;
        us.ignore_failures(21);
        ASSERT_EQ(us.open(21, "/dev/full"), 0);
        some_records(us[21], 1);
        us.close(21);
        EXPECT_EQ(us.open(21, file("no/such/dir/p.txt")), ENOENT);
        EXPECT_EQ(us.failure().err, 0);
    }
    {   // an open that failed, unit never written
        Units us;
        EXPECT_EQ(us.open(23, file("no/such/dir/s.txt")), ENOENT);
        EXPECT_EQ(us.failure().unit, 23);
    }
}

// Nothing is read back from a file that lost a write: it does not hold what
// was written to it (here the records of an earlier run, since a failed
// write sends nothing more to the file; on /dev/full an endless record of
// zeros).  Through the same connection, rewound, every read returns the
// failure; through the table, the file opened again to be read back is
// refused and the unit left unconnected.  A file that lost nothing reads
// back what was written, record for record.
TEST_F(IoFailure, NothingIsReadBackFromAFileThatLostAWrite) {
    static const Format bad("(I5,Q)");
    static const Format rec("('NEW RECORD',I2)");
    const std::string path = file("scratch.txt");
    const std::string old = "OLD RECORD 1\nOLD RECORD 2\n";
    struct Case {
        const char* how;
        bool lose;
        bool table;
    } cases[] = {
        {"lost, rewound", true, false},
        {"lost, opened again through the table", true, true},
        {"kept, rewound", false, false},
        {"kept, opened again through the table", false, true},
    };
    for (const Case& c : cases) {
        tolve::test::spit(path, old);
        Units us;
        ASSERT_EQ(us.open(13, path), 0) << c.how;
        us[13].write(rec, {1});
        if (c.lose) us[13].write(bad, {2});
        us[13].write(rec, {3});
        if (c.table) {
            us.close(13);
            EXPECT_EQ(us.open_read_back(13, path), c.lose ? kFormatError : 0) << c.how;
            EXPECT_EQ(us.is_open(13), !c.lose) << c.how;
        } else {
            us[13].rewind();
        }
        EXPECT_EQ(us.lost(13), c.lose ? kFormatError : 0) << c.how;
        std::string a, b;
        const int st = us[13].read_line(a);
        if (c.lose) {
            EXPECT_EQ(st, c.table ? tolve::io::kNotOpen : kFormatError) << c.how << ": read " << a;
            EXPECT_EQ(tolve::test::slurp(path), old) << c.how;
        } else {
            EXPECT_EQ(st, 0) << c.how;
            EXPECT_EQ(us[13].read_line(b), 0) << c.how;
            EXPECT_EQ(a + "/" + b, "NEW RECORD 1/NEW RECORD 3") << c.how;
            EXPECT_EQ(us[13].read_line(b), tolve::io::kEof) << c.how;
        }
        us.close(13);
    }
}

// FORMAT texts that cannot be parsed: a reason, no descriptor, no abort.
TEST(FormatFaults, EveryFaultIsAReasonNotAnAbort) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"I5)", "begins with '('"},
        {"(I5", "missing ')'"},
        {"(I5))", "text after the closing parenthesis"},
        {"(Q5)", "unknown edit descriptor"},
        {"(F10)", "F needs .d"},
        {"(E12)", "needs .d"},
        {"(E12.4E0)", "zero exponent digits"},
        {"(E12.4E12)", "more than 9 exponent digits"},
        {"(0I5)", "zero repeat count"},
        {"(I0)", "zero width"},
        {"(A0)", "zero width"},
        {"(T0)", "column 0"},
        {"('ABC)", "unterminated literal"},
        {"(9H12345)", "Hollerith text runs past the end"},
        {"(3'AB')", "repeat count before a literal"},
        {"(EN12.4)", "EN editing is not supported"},
        {"(-3I5)", "scale factor"},
        {"(BQ)", "BN or BZ"},
        {"(I999999)", "number too large"},
        {"(F10.)", "digits after '.'"},
        {"(100000(100000(I1)))", "too many descriptors"},
        {"(I5,", "missing ')'"},
        {"", "begins with '('"},
    };
    for (const Case& c : cases) {
        const Format f(c.text);
        EXPECT_FALSE(f.ok()) << c.text;
        EXPECT_NE(f.error().find(c.reason), std::string::npos) << c.text << ": " << f.error();
        EXPECT_NE(f.error().find("at character"), std::string::npos) << f.error();
        EXPECT_TRUE(f.ops().empty()) << c.text;
    }
    // the texts of the system parse, including a deep nest well within bounds
    for (const char* ok : {"(5X,'PILE',I5,1P,G12.4)", "(2(3(I2,1X)),'/')", "(E11.4E3)", "(A)"}) {
        const Format f(ok);
        EXPECT_TRUE(f.ok()) << ok << ": " << f.error();
    }
}

// A write with such a FORMAT writes nothing and fails its unit; a memory
// unit (a pile's buffer in a parallel loop) passes its failure to the file
// it is copied into.
TEST_F(IoFailure, AWriteWithABadFormatFailsItsUnit) {
    static const Format bad("(I5,Q)");
    static const Format good("(I5)");
    const std::string path = file("r.txt");
    {
        Unit u;
        ASSERT_EQ(u.open(path), 0);
        u.write(good, {1});
        u.write(bad, {2});
        u.write(good, {3});
        EXPECT_EQ(u.error(), kFormatError);
        EXPECT_EQ(u.close(), kFormatError);
    }
    {
        Unit m, u;
        m.open_memory();
        m.write(bad, {2});
        EXPECT_EQ(m.error(), kFormatError);
        EXPECT_TRUE(m.memory_bytes().empty());
        ASSERT_EQ(u.open(path), 0);
        u.append_from(m);
        EXPECT_EQ(u.close(), kFormatError);
    }
    EXPECT_EQ(tolve::io::error_text(kFormatError), "a FORMAT text that cannot be parsed");
    EXPECT_EQ(tolve::io::error_text(ENOSPC), std::strerror(ENOSPC));
}

}  // namespace
