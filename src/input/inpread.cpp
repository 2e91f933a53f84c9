/*
 * Reads the input data as records and text lines and logs the first failure. A Rec reads its items
 * one by one and remembers the first bad item and the first oversized real; end() picks which of
 * them goes to fault(). The failed flag kept by the reader is what makes later records, lines and
 * checks return false. A range check belongs before the next Rec, whose constructor clears the
 * item addresses that give the check its line number.
 */
#include "input/inpread.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "io/format.h"

namespace tolve::input {

namespace {


std::string trimmed(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

std::string upper(std::string_view s) {
    std::string u(s);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char above 127 can give.
    for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return u;
}

/// The offending text as the message shows it: quoted, cut when very long.
std::string quoted(std::string_view tok) {
    constexpr std::size_t kMax = 40;
    const bool cut = tok.size() > kMax;
    std::string q;
    q.reserve(kMax + 5);
    q.push_back('\'');
    q.append(tok.substr(0, cut ? kMax : tok.size()));
    if (cut) q.append("...");
    q.push_back('\'');
    return q;
}

}  // namespace

// ---------------------------------------------------------------- Rec

Rec::Rec(InpReader& r) : r_(r) {
    r.int_lines_.clear();
    if (!r.failed()) {
        rd_.emplace(r.in());
        rd_->finite_only(true);
    }
}

// A record dropped without end() is still finished here; its result is lost, but a fault stays set
// in the reader.
Rec::~Rec() {
    if (!ended_) (void)end();
}

// Runs after every item, so item_ counts from 1. Only the first item seen with a nonzero status is
// kept. Callers must have checked that rd_ exists.
void Rec::note(const char* kind) {
    ++item_;
    if (!bad_kind_ && rd_->status() != 0) {
        bad_kind_ = kind;
        bad_item_ = item_;
    }
}

Rec& Rec::operator()(int& v) {
    if (rd_) {
        (*rd_)(v);
        note("AN INTEGER");
        // The address identifies the item later, so a check must be given the same variable that
        // was read here.
        r_.int_lines_.emplace_back(&v, rd_->line());
    }
    return *this;
}

Rec& Rec::operator()(double& v) {
    if (rd_) {
        (*rd_)(v);
        note("A REAL NUMBER");
        // The negated comparison also catches a NaN, which fails every ordering test. Exactly
        // 1.0E+20 passes.
        if (big_item_ == 0 && rd_->status() == 0 && !(std::fabs(v) <= kMaxInputReal)) {
            big_item_ = item_;
            big_ = v;
            big_line_ = rd_->line();
        }
    }
    return *this;
}

Rec& Rec::text(std::string& v, int len) {
    if (rd_) {
        (*rd_)(v, len);
        note("A CHARACTER VALUE");
    }
    return *this;
}

bool Rec::end() {
    if (ended_) return !r_.failed();
    ended_ = true;
    if (!rd_) return false;  // the reader was already stopped: nothing read
    const int st = rd_->finish();
    // An oversized real is reported only when the whole record read without error; a read failure
    // takes precedence.
    if (st == 0 && big_item_ > 0) {
        char found[32];
        std::snprintf(found, sizeof found, "%.6G", big_);
        r_.fault(big_line_ > 0 ? big_line_ : r_.last_line(),
                 "A REAL NUMBER OF MAGNITUDE AT MOST 1.0E+20 (ITEM " + std::to_string(big_item_) +
                     " OF THE RECORD)",
                 found);
        return false;
    }
    if (st == 0) return true;
    // The kind of the item, unless the value failed for another reason (an
    // unclosed quote, a bad repeat count), which the list read names.
    const std::string said = upper(rd_->expected());
    const bool named =
        st > 0 && (said.find("QUOTE") != std::string::npos || said.find("REPEAT") != std::string::npos);
    std::string expected = (named || !bad_kind_) ? said : bad_kind_;
    if (expected.empty()) expected = "A VALUE";
    // bad_item_ is still 0 when the failure first showed in finish(), and then no item number is
    // given.
    if (bad_item_ > 0) expected += " (ITEM " + std::to_string(bad_item_) + " OF THE RECORD)";
    if (st == io::kEof) {
        r_.fault(r_.last_line() + 1, expected, "THE END OF THE FILE");
    } else {
        const std::string& tok = rd_->bad_token();
        const long line = rd_->line() > 0 ? rd_->line() : r_.last_line();
        r_.fault(line, expected, tok.empty() ? "AN UNREADABLE RECORD" : quoted(tok));
    }
    return false;
}

// ---------------------------------------------------------- InpReader

InpReader::InpReader(RunContext& rc) : rc_(rc) {}

io::Unit& InpReader::in() { return rc_.units[kInput]; }

long InpReader::last_line() { return in().record_number(); }

// Matches by address, not by value, so two items holding the same number keep their own lines.
long InpReader::line_of(const int& item) {
    for (const auto& [at, line] : int_lines_)
        if (at == &item && line > 0) return line;
    return last_line();
}

void InpReader::fault(long line, const std::string& expected, const std::string& found) {
    if (failed_) return;
    // Set before the log is written, so the reader counts as stopped whatever the writes do.
    failed_ = true;
    static const io::Format F1("(5X,'**** INPUT ERROR ****')");
    static const io::Format F2("(5X,'SECTION: ',A)");
    static const io::Format F3("(5X,'LINE',I6,': EXPECTED ',A,', FOUND ',A)");
    io::Unit& log = rc_.units[kLog];
    const std::string sec = trimmed(section_);
    log.write(F1, {});
    log.write(F2, {sec});
    log.write(F3, {line, expected, found});
}

int InpReader::read_text(std::string& text, int width) {
    // An editor's UTF-8 byte-order mark before the first line is no part
    // of it.
    if (in().record_number() != 0) return in().read_text(text, width);
    const int st = in().read_line(text);
    if (st != 0) return st;
    // Erased before the resize, so the three mark bytes do not use up any of the width.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    text.resize(static_cast<std::size_t>(width), ' ');
    return 0;
}

bool InpReader::title(const char* what) {
    if (failed_) return false;
    std::string t;
    const int st = read_text(t, 80);
    if (st != 0) {
        fault(last_line() + (st == io::kEof ? 1 : 0),
              std::string("THE TITLE LINE OF THE SECTION ") + what,
              st == io::kEof ? "THE END OF THE FILE" : "AN UNREADABLE RECORD");
        return false;
    }
    // Replaced only after a good read, so a missing title is reported under the section before it.
    section_ = t;
    static const io::Format F("(5X,'READING ',A)");
    rc_.units[kLog].write(F, {t});
    return true;
}

bool InpReader::line(std::string& text, const char* what) {
    if (failed_) return false;
    // Read into a local first, so the caller's text is unchanged on failure.
    std::string t;
    const int st = read_text(t, 80);
    if (st != 0) {
        fault(last_line() + (st == io::kEof ? 1 : 0), what,
              st == io::kEof ? "THE END OF THE FILE" : "AN UNREADABLE RECORD");
        return false;
    }
    text = std::move(t);
    return true;
}

bool InpReader::skip_record(const char* what) {
    if (failed_) return false;
    std::string t;
    const int st = in().read_line(t);
    if (st != 0) {
        fault(last_line() + (st == io::kEof ? 1 : 0), what,
              st == io::kEof ? "THE END OF THE FILE" : "AN UNREADABLE RECORD");
        return false;
    }
    return true;
}

bool InpReader::count(const int& n, int cap, const char* name) {
    if (failed_) return false;
    // Only the upper bound is tested: with a cap of 100, 101 faults while 0 and negative counts
    // pass. least() tests a lower bound.
    if (n <= cap) return true;
    fault(line_of(n), std::string("A COUNT ") + name + " OF AT MOST " + std::to_string(cap),
          std::to_string(n));
    return false;
}

bool InpReader::least(const int& n, int lo, const char* what) {
    if (failed_) return false;
    if (n >= lo) return true;
    fault(line_of(n), std::string(what) + " OF AT LEAST " + std::to_string(lo), std::to_string(n));
    return false;
}

bool InpReader::limit(const int& n, int cap, const char* what) {
    if (failed_) return false;
    if (n <= cap) return true;
    fault(line_of(n), std::string(what) + " OF AT MOST " + std::to_string(cap), std::to_string(n));
    return false;
}

}  // namespace tolve::input
