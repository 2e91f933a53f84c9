// Every FORMAT text of the sources parses.  The texts are read from the
// sources themselves at test time: every construction of an io::Format from
// string literals (adjacent literals joined, escapes resolved), in any file
// under src/.  A FORMAT that the record layer could not parse would make
// every write with it fail the run; here it fails the build's tests instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "io/format.h"
#include "support/rundir.h"

namespace {

namespace fs = std::filesystem;

struct Text {
    std::string where;  // file:line
    std::string text;
};

struct Scan {
    std::vector<Text> texts;
    std::vector<std::string> composed;  // constructions from anything but literals (file:line)
};

bool ident(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The source with comments replaced by blanks (line ends kept), literals
// left as they are.
std::string without_comments(const std::string& s) {
    std::string o = s;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '"' || c == '\'') {  // a literal: skip it whole
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
            i = j + 1;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') o[i++] = ' ';
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const std::size_t e = s.find("*/", i + 2);
            const std::size_t end = e == std::string::npos ? s.size() : e + 2;
            for (; i < end; ++i)
                if (o[i] != '\n') o[i] = ' ';
        } else {
            ++i;
        }
    }
    return o;
}

std::size_t skip_blanks(const std::string& s, std::size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

// Adjacent string literals from i on, joined; false when there is none.
bool literals(const std::string& s, std::size_t i, std::string& out) {
    out.clear();
    bool any = false;
    for (i = skip_blanks(s, i); i < s.size() && s[i] == '"'; i = skip_blanks(s, i)) {
        any = true;
        for (++i; i < s.size() && s[i] != '"'; ++i) {
            if (s[i] != '\\') {
                out.push_back(s[i]);
                continue;
            }
            const char e = s[++i];
            out.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
        }
        ++i;
    }
    return any;
}

Scan scan_sources() {
    Scan r;
    const fs::path root = fs::path(TOLVE_SOURCE_DIR) / "src";
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        const std::string rel = fs::relative(p, TOLVE_SOURCE_DIR).string();
        if (rel.rfind("src/io/format.", 0) == 0) continue;  // the class itself
        const std::string s = without_comments(tolve::test::slurp(p));
        auto where = [&](std::size_t at) {
            return rel + ":" + std::to_string(1 + std::count(s.begin(), s.begin() + static_cast<long>(at), '\n'));
        };
        for (std::size_t at = s.find("Format"); at != std::string::npos; at = s.find("Format", at + 6)) {
            if ((at > 0 && ident(s[at - 1])) || (at + 6 < s.size() && ident(s[at + 6]))) continue;
            std::size_t i = skip_blanks(s, at + 6);
            if (i < s.size() && ident(s[i])) {  // Format NAME ...
                while (i < s.size() && ident(s[i])) ++i;
                i = skip_blanks(s, i);
                if (i >= s.size() || (s[i] != '(' && s[i] != '{')) continue;  // an array, a parameter
            } else if (s.compare(i, 2, ">(") == 0) {  // make_unique<io::Format>(...)
                ++i;
            } else if (i >= s.size() || s[i] != '(') {
                continue;  // a reference, a pointer, a qualified name
            }
            std::string text;
            if (literals(s, i + 1, text))
                r.texts.push_back({where(at), text});
            else
                r.composed.push_back(rel);
        }
    }
    return r;
}

TEST(FormatTexts, EveryFormatOfTheSourcesParses) {
    const Scan sc = scan_sources();
    for (const Text& t : sc.texts) {
        const tolve::io::Format f(t.text);
        EXPECT_TRUE(f.ok()) << t.where << ": " << t.text << ": " << f.error();
    }
    // the scan reads the forms the sources use: a one-line text, texts split
    // over lines, the elements of an array of FORMATs, a doubled quote
    auto found = [&](const std::string& text) {
        return std::any_of(sc.texts.begin(), sc.texts.end(), [&](const Text& t) { return t.text == text; });
    };
    EXPECT_TRUE(found("(5X,I5,5X,'NO CONVERGENCE ON PILE CAP')"));
    EXPECT_TRUE(found("(/,/,/,5X,'LOAD CASE ENV : ','1',/,5X,'CASE NAME     : ','MINIMUM ENVELOPE')"));
    EXPECT_TRUE(found("(5X,'DOF   : 1 (FORCE X)')"));
    EXPECT_TRUE(found("(5X,'**** FATAL ERROR ****',/,5X,'A FILE OF THE RUN CANNOT BE WRITTEN:',/,5X,A,/,5X,A)"));
    // FORMATs put together at run time are the progress texts of the cap
    // solvers alone; CapProgress.TheFormsOfTheText writes every one of them
    EXPECT_EQ(std::set<std::string>(sc.composed.begin(), sc.composed.end()),
              std::set<std::string>{"src/cap/capfiles.cpp"});
}

// The scan itself, on a small text of every form.
TEST(FormatTexts, TheScanJoinsLiteralsAndSkipsComments) {
    const std::string src =
        "static const io::Format A(\"(I5,\"\n   \"'X''Y')\");  // io::Format B(\"(Q)\")\n"
        "/* io::Format C(\"(Q)\") */ const io::Format& f();\n"
        "static const io::Format D[2] = {io::Format(\"(A\\\\)\"), io::Format(\"(\\\"E\\\")\")};\n";
    const std::string s = without_comments(src);
    EXPECT_EQ(s.find("(Q)"), std::string::npos);
    std::string t;
    ASSERT_TRUE(literals(s, s.find('(') + 1, t));
    EXPECT_EQ(t, "(I5,'X''Y')");
    ASSERT_TRUE(literals(s, s.find("Format(") + 7, t));
    EXPECT_EQ(t, "(A\\)");
    ASSERT_TRUE(literals(s, s.rfind("Format(") + 7, t));
    EXPECT_EQ(t, "(\"E\")");
}

}  // namespace
