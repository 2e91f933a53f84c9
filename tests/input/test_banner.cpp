// The report banner on each file, and the split of a file name into the
// parts the banner shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "input/readinp.h"
#include "input_support.h"

namespace tolve {
namespace {

using test::build_file;
using test::Ctl;
using test::InputRun;
using test::lines_of;
using Lines = std::vector<std::string>;

// Five blanks and 73 signs make 78 columns. The tests compare lines in full, so indent and length
// both matter.
const std::string kRule = "     " + std::string(73, '=');
const std::string kDash = "     " + std::string(73, '-');
const std::string k20(20, ' ');

// The caller passes the version already padded to 12 characters, as nothing is padded here. The
// block has ten lines, so whatever follows it starts at index 10.
Lines title_block(const std::string& version12) {
    return {kRule, "", k20 + "  TOLVE, Version " + version12, "", k20 + "   Analysis of A Group of Piles ",
            k20 + "Subjected to Axial and Lateral Loading ", "", kRule, "", ""};
}

// The directory must come with its closing slash, since it is appended as given. With the two
// empty lines at the end the block has nine lines, which puts the date block of a full banner at
// index 10 + 9 = 19.
Lines file_block(const std::string& dir) {
    return {"     Path to file locations      : " + dir,
            "     Name of input data file     : f5.txt",
            "     Name of output echo file    : f6.txt",
            "     Name of output results file : f7.txt",
            "     Name of output summary file : f8.txt",
            "     Name of plot output file    : f9.txt",
            "     Name of runtime file        : f10.txt",
            "",
            ""};
}

/// Checks the date block at `at` and returns the position after it.
std::size_t expect_date_block(const Lines& l, std::size_t at) {
    // ASSERT_GE cannot be used in a function that returns a value, so a failed EXPECT is followed
    // by an explicit return. It keeps the indexing below within the vector when the file is too
    // short.
    EXPECT_GE(l.size(), at + 5);
    if (l.size() < at + 5) return l.size();
    EXPECT_EQ(l[at], kDash);
    EXPECT_EQ(l[at + 1], std::string(26, ' ') + "Time and Date of Analysis");
    EXPECT_EQ(l[at + 2], kDash);
    EXPECT_EQ(l[at + 3], "");
    // Searching from position 0 only tests how the line begins; the date itself is left unchecked
    // because it depends on the run.
    EXPECT_EQ(l[at + 4].rfind(std::string(15, ' ') + "Date:  ", 0), 0u) << l[at + 4];
    return at + 5;
}

// Compares only the lines of `want`, starting at index `from`; further lines in `got` are
// accepted. The ASSERT leaves this helper but not the calling test, which goes on with its next
// check.
void expect_prefix(const Lines& got, const Lines& want, std::size_t from = 0) {
    ASSERT_GE(got.size(), from + want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[from + i], want[i]) << "line " << from + i + 1;
}

TEST(InputBanner, EveryReportFile) {
    InputRun run;
    ASSERT_EQ(run.read(build_file(Ctl()).text()), 0);
    const std::string version = "0.1         ";  // the list's 3 characters padded to 12
    const std::string dir = run.dir().dir().string() + "/";
    const Lines title = title_block(version);
    Lines with_files = title;
    for (const std::string& l : file_block(dir)) with_files.push_back(l);

    // results, echo and per-node files: title block, file block, date block
    for (int rec : {7, 6, 12}) {
        SCOPED_TRACE("record " + std::to_string(rec));
        const Lines l = lines_of(run.file(rec));
        expect_prefix(l, with_files);
        // The title and file blocks take 19 lines, so the date block covers indexes 19 to 23 and
        // `end` is 24. Records 7 and 6 must stop there, and record 12 has 25 lines.
        const std::size_t end = expect_date_block(l, with_files.size());
        // the per-node file ends with one more empty line
        EXPECT_EQ(l.size(), end + (rec == 12 ? 1u : 0u));
        if (rec == 12 && l.size() == end + 1) {
            EXPECT_EQ(l.back(), "");
        }
    }
    // summary: the title block only, then the date block
    {
        const Lines l = lines_of(run.file(8));
        expect_prefix(l, title);
        // Ten title lines and five date lines make 15, and equality with the size shows that
        // nothing follows them.
        EXPECT_EQ(expect_date_block(l, title.size()), l.size());
    }
    // runtime file: the version line, the date block, the run title and the sections
    {
        const Lines l = run.log();
        expect_prefix(l, {"", std::string(10, ' ') + "  TOLVE, Version " + version, ""});
        // Three lines come first here instead of the title block, so the date block starts at
        // index 3 and the run title part at 8.
        const std::size_t at = expect_date_block(l, 3);
        expect_prefix(l,
                      {"", std::string(12, ' ') + "SYNTHETIC TEST FILE" + std::string(61, ' '), "", "",
                       "     READING * TITLE AND VERSION", "     READING S01 CONTROL DATA" + std::string(64, ' ')},
                      at);
    }
}

// Calls WRBANNER directly on a hand-filled context, without reading an input file, to see what is
// printed for a bare file name.
TEST(InputBanner, NameWithoutDirectory) {
    RunContext rc;
    // Memory units let the banner be written and read back without creating files.
    for (int u : {10, 14, 16, 18, 32}) rc.units[u].open_memory();
    rc.files.rec[1] = "V1";
    rc.files.rec[5] = "plain.inp";
    for (int r = 6; r <= 10; ++r) rc.files.rec[r] = "out" + std::to_string(r);
    WRBANNER(rc);
    const Lines l = lines_of(std::string(rc.units[kResults].memory_bytes()));
    // Ten title lines and the seven filled lines of the file block make 17; the assertion protects
    // the fixed indexes used below.
    ASSERT_GE(l.size(), 17u);
    EXPECT_EQ(l[2], k20 + "  TOLVE, Version V1          ");
    const std::string cwd = std::filesystem::current_path().string();
    // An input name without a directory is reported under the current directory, which is asked
    // for at run time so the test works from anywhere.
    EXPECT_EQ(l[10], "     Path to file locations      : " + cwd + "/");
    EXPECT_EQ(l[11], "     Name of input data file     : plain.inp");
    EXPECT_EQ(l[12], "     Name of output echo file    : out6");
}

TEST(InputBanner, SplitPath) {
    // The directory keeps its closing slash and the extension its dot. Only the last dot splits
    // the name, so run.v2.dat gives run.v2 and .dat, and the steps a/.. and . disappear from the
    // directory.
    struct Case {
        const char* file;
        PathParts want;
    } cases[] = {
        {"/data/job 7/pier.inp", {"", "/data/job 7/", "pier", ".inp"}},
        {"/data/a/../b/./run.v2.dat", {"", "/data/b/", "run.v2", ".dat"}},
        {"/data/noext", {"", "/data/", "noext", ""}},
        {"/top.txt", {"", "/", "top", ".txt"}},
    };
    for (const Case& c : cases) {
        const PathParts p = split_path(c.file);
        EXPECT_EQ(p.drive, c.want.drive) << c.file;
        EXPECT_EQ(p.dir, c.want.dir) << c.file;
        EXPECT_EQ(p.name, c.want.name) << c.file;
        EXPECT_EQ(p.ext, c.want.ext) << c.file;
    }
    // A relative path is completed with the current directory, so the expected value has to be
    // built at run time and cannot stand in the table.
    const PathParts rel = split_path("sub/x.inp");
    EXPECT_EQ(rel.dir, (std::filesystem::current_path() / "sub").string() + "/");
    EXPECT_EQ(rel.name + rel.ext, "x.inp");
}

}  // namespace
}  // namespace tolve
