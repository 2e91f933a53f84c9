// Numbered units: sequential record files on POSIX descriptors with our own
// buffering, or in-memory record stores.
//
// A file unit keeps one buffer that is either a write buffer (bytes destined
// for the file from offset `base`) or a read buffer (bytes of the file from
// offset `base`, consumed up to `rpos`).  Reads and writes go through pread /
// pwrite at explicit offsets, so the logical position is always known.  The
// first time a run of writes reaches the file, the file is cut after it: a
// file that is written ends after its last record, one never written keeps
// its content.
//
// The first failure of the file (an open, a write, a cut or a close that
// failed) stays with the unit as its error: after it nothing more is
// written to the file, and the run learns of it where it asks (Units keeps
// the first failure of the whole table).  Writing checks no more per record
// than before: the error arises where bytes reach the file, once per buffer.
//
// The record being written lives at the tail of the write buffer, from
// `rec` to `len`; `col` is the column where the next character goes (T, TL,
// TR and X move it; characters written past the end of the record first fill
// the gap with blanks, and a move that is not followed by characters adds
// nothing when the record ends).
#include "io/unit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tolve::io {

struct Unit::Impl {
    enum class Mode : std::uint8_t { Idle, Write, Read };

    int fd = -1;
    bool memory = false;
    bool connected = false;
    Form form = Form::Formatted;
    std::string path;

    char* buf = nullptr;
    std::size_t cap = 0;      // allocated bytes
    std::size_t limit = 0;    // write-out threshold of a file unit
    std::size_t len = 0;      // bytes in the buffer
    Mode mode = Mode::Idle;
    long long base = 0;       // file offset of buf[0]
    std::size_t rpos = 0;     // read cursor inside the buffer
    bool need_cut = false;    // the file must end where this run of writes ends
    bool regular = false;     // a regular file (only such a file is cut: not /dev/null)
    bool rec_open = false;
    std::size_t rec = 0;      // start of the open record in buf
    std::size_t col = 0;      // next column in the open record
    long recno = 0;
    bool eof_seen = false;    // the read buffer holds the end of the file
    int err = 0;              // first failure of the file
    int deny = 0;             // why the file could only be opened for reading (a write fails with it)
    std::uint64_t most = 0;   // the bound of the file's size (0: none)
    std::string last_line;    // the record that ends a file cut at its bound
    bool cut = false;         // the bound has cut the file: nothing more is written

    ~Impl() {
        if (fd >= 0) ::close(fd);
        std::free(buf);
    }

    /// An empty buffer at the start of the file, no record open, in mode m.
    void rewound(Mode m) {
        len = 0;
        rpos = 0;
        base = 0;
        mode = m;
        rec_open = false;
        col = 0;
        recno = 0;
    }

    void reserve(std::size_t need) {
        if (need <= cap) return;
        std::size_t nc = cap ? cap : 256;
        while (nc < need) nc *= 2;
        char* nb = static_cast<char*>(std::realloc(buf, nc));
        if (!nb) std::abort();
        buf = nb;
        cap = nc;
    }

    // ---- physical output
    bool pwrite_all(const char* p, std::size_t n, long long off) {
        if (err) return false;  // a file that lost a write gets nothing more
        while (n > 0) {
            ssize_t k = ::pwrite(fd, p, n, static_cast<off_t>(off));
            if (k < 0) {
                if (errno == EINTR) continue;
                if (!err) err = errno;
                return false;
            }
            p += k;
            n -= static_cast<std::size_t>(k);
            off += k;
        }
        return true;
    }

    // Writes the complete records (buf[0..upto)) to the file and keeps the rest.
    void write_out(std::size_t upto) {
        if (memory || fd < 0) return;
        if (upto > 0) pwrite_all(buf, upto, base);
        base += static_cast<long long>(upto);
        if (need_cut) {
            if (!err && regular && ::ftruncate(fd, static_cast<off_t>(base)) != 0) err = errno;
            need_cut = false;
        }
        if (upto > 0 && upto < len) std::memmove(buf, buf + upto, len - upto);
        len -= upto;
        if (rec_open) rec -= upto;
    }

    // Logical position of the next byte to read or write.
    long long position() const {
        if (mode == Mode::Read) return base + static_cast<long long>(rpos);
        return base + static_cast<long long>(len);
    }

    // Switch to writing at the current logical position.
    void to_write() {
        if (mode == Mode::Write) return;
        if (memory) {
            mode = Mode::Write;
            return;
        }
        long long p = position();
        base = p;
        len = 0;
        rpos = 0;
        eof_seen = false;
        mode = Mode::Write;
        need_cut = true;
        if (deny && !err) err = deny;  // a file the user may not write
        // room for the record that crosses the write-out limit, so the
        // buffer does not grow at a moment that depends on what was written
        if (cap < limit + 4096) reserve(limit + 4096);
    }

    // Ends any open record and writes everything out; the unit becomes idle
    // at the logical position.
    void settle() {
        if (mode == Mode::Write) {
            if (rec_open) end_record();
            if (!memory) {
                write_out(len);
                mode = Mode::Idle;
            }
        } else if (mode == Mode::Read && !memory) {
            base = position();
            len = 0;
            rpos = 0;
            eof_seen = false;
            mode = Mode::Idle;
        }
    }

    // ---- record building
    void begin_record() {
        to_write();
        if (!rec_open) {
            rec_open = true;
            rec = len;
            col = 0;
        }
    }
    // Room for n characters at the current column; returns where they go.
    char* place(std::size_t n) {
        begin_record();
        const std::size_t rlen = len - rec;
        const std::size_t end = rec + col + n;
        if (end > len) reserve(end + 1);
        if (col > rlen) std::memset(buf + len, ' ', col - rlen);
        char* p = buf + rec + col;
        if (end > len) len = end;
        col += n;
        return p;
    }
    void put(const char* s, std::size_t n) {
        char* p = place(n);  // even an empty text makes pending blanks part of the record
        if (n > 0) std::memcpy(p, s, n);
    }
    // Makes the blanks of a pending move part of the record.
    void materialize() {
        if (rec_open && col > len - rec) place(0);
    }
    void end_record() {
        begin_record();
        reserve(len + 1);
        buf[len++] = '\n';
        rec_open = false;
        col = 0;
        ++recno;
        if (!memory && len >= limit) write_out(len);
    }

    // True when a write must leave the file alone: the bound has cut it,
    // or cuts it now, the write beginning a record at or past the bound.
    bool held() {
        if (cut) return true;
        if (most == 0 || memory || form != Form::Formatted || rec_open || mode == Mode::Read) return false;
        if (static_cast<std::uint64_t>(position()) < most) return false;
        put(last_line.data(), last_line.size());
        end_record();
        cut = true;
        return true;
    }

    // ---- reading
    // Ensures at least one unread byte (or returns false at end of file).
    bool fill_more() {
        if (memory) return false;
        if (eof_seen) return false;
        // keep unread bytes
        if (rpos > 0) {
            std::memmove(buf, buf + rpos, len - rpos);
            base += static_cast<long long>(rpos);
            len -= rpos;
            rpos = 0;
        }
        std::size_t want = std::max<std::size_t>(limit, 65536);
        if (cap < len + want) reserve(len + want);
        for (;;) {
            ssize_t k = ::pread(fd, buf + len, cap - len, static_cast<off_t>(base + static_cast<long long>(len)));
            if (k < 0) {
                if (errno == EINTR) continue;
                eof_seen = true;
                return false;
            }
            if (k == 0) {
                eof_seen = true;
                return false;
            }
            len += static_cast<std::size_t>(k);
            return true;
        }
    }

    int to_read() {
        if (!connected) return kNotOpen;
        if (mode == Mode::Write) {
            if (rec_open) end_record();
            if (memory) {
                mode = Mode::Read;
                return err;
            }
            write_out(len);
            mode = Mode::Idle;
        }
        // A file that lost a write does not hold what was written to it:
        // nothing is read back from it (a device such as /dev/full would
        // give an endless record of zeros).
        if (err) return err;
        if (mode == Mode::Idle) {
            mode = Mode::Read;
            if (!memory) {
                len = 0;
                rpos = 0;
                eof_seen = false;
            }
        }
        return 0;
    }

    int read_line(std::string& line) {
        if (int st = to_read()) return st;
        line.clear();
        std::size_t scanned = 0;  // unread bytes already searched
        for (;;) {
            const std::size_t avail = len - rpos - scanned;
            const char* nl =
                avail > 0 ? static_cast<const char*>(std::memchr(buf + rpos + scanned, '\n', avail)) : nullptr;
            if (nl) {
                const std::size_t e = static_cast<std::size_t>(nl - buf);
                if (e - rpos > kMaxTextRecord) {  // the same reason whether or not it ended in the buffer
                    rpos = e + 1;
                    ++recno;
                    return kRecordTooLong;
                }
                std::size_t le = e;
                if (le > rpos && buf[le - 1] == '\r') --le;
                line.assign(buf + rpos, le - rpos);
                rpos = e + 1;
                ++recno;
                return 0;
            }
            scanned = len - rpos;
            if (scanned > kMaxTextRecord) return kRecordTooLong;
            if (!fill_more()) {  // (fill_more keeps the unread bytes, from rpos on)
                if (len > rpos) {  // a last line without its line end (no longer than scanned)
                    std::size_t le = len;
                    if (buf[le - 1] == '\r') --le;
                    line.assign(buf + rpos, le - rpos);
                    rpos = len;
                    ++recno;
                    return 0;
                }
                return kEof;
            }
        }
    }

    // Reads exactly n bytes into out; returns 0, kEof (nothing available) or
    // kBadRecord (the file ends inside).
    int read_bytes(void* out, std::size_t n) {
        char* o = static_cast<char*>(out);
        std::size_t got = 0;
        while (got < n) {
            if (rpos == len) {
                if (!fill_more()) return got == 0 ? kEof : kBadRecord;
            }
            std::size_t k = std::min(n - got, len - rpos);
            std::memcpy(o + got, buf + rpos, k);
            rpos += k;
            got += k;
        }
        return 0;
    }

    // ---- positioning
    void seek(long long p) {
        // the unit is settled (idle) before this is called
        if (memory) {
            rpos = static_cast<std::size_t>(p);
            return;
        }
        base = p;
        len = 0;
        rpos = 0;
        eof_seen = false;
        mode = Mode::Idle;
    }
};

// ---------------------------------------------------------------- Unit

Unit::Unit() : p_(std::make_unique<Impl>()) {}
Unit::~Unit() { close(); }

int Unit::open(std::string_view path, Form form, std::size_t buffer_bytes, bool create) {
    close();
    while (!path.empty() && (path.back() == ' ' || path.back() == '\0')) path.remove_suffix(1);
    std::string name(path);
    if (name.empty()) return ENOENT;  // no file named: nothing failed
    Impl& u = *p_;
    // a file that may only be read is connected for reading: its first
    // write fails with the reason of the refused open
    int deny = 0;
    int fd = ::open(name.c_str(), O_RDWR | (create ? O_CREAT : 0) | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        deny = errno;
        fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    }
    int fail = fd < 0 ? (errno ? errno : EIO) : 0;
    struct stat st {};
    const bool known = !fail && ::fstat(fd, &st) == 0;
    if (known && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail = EISDIR;
    }
    if (fail) {  // not connected; the unit keeps the failure and the name
        u.path = std::move(name);
        u.err = fail;
        return fail;
    }
    u.fd = fd;
    u.memory = false;
    u.connected = true;
    u.form = form;
    u.path = std::move(name);
    u.limit = std::max<std::size_t>(buffer_bytes, 4096);
    u.rewound(Impl::Mode::Idle);
    u.need_cut = false;
    u.eof_seen = false;
    u.err = 0;
    u.deny = deny;
    u.regular = !known || S_ISREG(st.st_mode);
    u.most = 0;
    u.cut = false;
    return 0;
}

void Unit::open_memory(std::size_t reserve_bytes) {
    close();
    Impl& u = *p_;
    u.memory = true;
    u.connected = true;
    u.form = Form::Formatted;
    u.path.clear();
    u.reserve(reserve_bytes);
    u.rewound(Impl::Mode::Write);
    u.err = 0;
    u.deny = 0;
}

void Unit::empty_file() {
    Impl& u = *p_;
    if (!u.connected || u.memory) return;
    u.rewound(Impl::Mode::Idle);
    if (u.regular && !u.err && ::ftruncate(u.fd, 0) != 0) u.err = errno;
}

int Unit::close() {
    Impl& u = *p_;
    if (!u.connected) return u.err;
    if (!u.memory) {
        u.settle();
        if (::close(u.fd) != 0 && errno != EINTR && !u.err) u.err = errno;
        u.fd = -1;
    } else if (u.rec_open) {
        u.end_record();
    }
    u.connected = false;
    u.memory = false;
    u.rewound(Impl::Mode::Idle);
    // (the name stays, so that a failure can still be told with it; a file
    // unit gives its large buffer back; a memory unit keeps capacity)
    return u.err;
}

bool Unit::is_open() const { return p_->connected; }
const std::string& Unit::path() const { return p_->path; }
Form Unit::form() const { return p_->form; }
int Unit::error() const { return p_->err; }

void Unit::bound(std::uint64_t bytes, std::string_view last_line) {
    p_->most = bytes;
    p_->last_line.assign(last_line);
}

bool Unit::cut() const { return p_->cut; }

// ---- formatted writing

namespace {

// Executes a FORMAT on a unit.  `hold` is set by '\' / '$' and cleared by
// any later descriptor that is processed.
void run_format(Unit::Impl& u, const Format& f, const Item* items, std::size_t n) {
    using Op = Format::Op;
    const std::vector<Op>& ops = f.ops();
    const std::string_view lits = f.lits();
    const std::size_t nops = ops.size();
    std::size_t next = 0;  // next item
    std::size_t i = 0;     // next op
    int k = 0;             // scale factor
    bool hold = false;
    bool used_in_pass = false;
    // left tab limit: T and TL count from where this write began its record
    std::size_t ltl = u.rec_open ? u.col : 0;
    u.begin_record();
    for (;;) {
        if (i == nops) {
            if (next >= n || !f.has_data()) break;
            if (!used_in_pass) break;  // no data descriptor consumed a value: give up
            // format reversion: the record ends and the FORMAT restarts at
            // the last top-level group (or at its beginning)
            u.end_record();
            u.begin_record();
            ltl = 0;
            i = f.reversion();
            used_in_pass = false;
            hold = false;
            continue;
        }
        const Op& op = ops[i];
        if (op.data()) {
            if (next >= n) break;
            hold = false;
            used_in_pass = true;
            const Item& it = items[next++];
            switch (op.code) {
            case Op::I:
                if (it.kind() == Item::Kind::Int)
                    edit_int(u.place(static_cast<std::size_t>(op.a)), op.a, op.b, it.as_int());
                else
                    std::memset(u.place(static_cast<std::size_t>(op.a)), '*', static_cast<std::size_t>(op.a));
                break;
            case Op::F:
            case Op::E:
            case Op::D:
            case Op::ES:
            case Op::G: {
                char* o = u.place(static_cast<std::size_t>(op.a));
                const bool as_real = it.kind() == Item::Kind::Real ||
                                     (it.kind() == Item::Kind::Int && op.code != Op::G);
                if (as_real) {
                    // an integer handed to F, E or D stands for its value
                    const double x = it.kind() == Item::Kind::Real ? it.as_real() : static_cast<double>(it.as_int());
                    switch (op.code) {
                    case Op::F: edit_f(o, op.a, op.b, x, k); break;
                    case Op::E: edit_e(o, op.a, op.b, x, k, op.c, 'E'); break;
                    case Op::D: edit_e(o, op.a, op.b, x, k, 0, 'D'); break;
                    case Op::ES: edit_e(o, op.a, op.b, x, 1, op.c, 'E'); break;
                    default: edit_g(o, op.a, op.b, x, k, op.c); break;
                    }
                } else if (it.kind() == Item::Kind::Int) {  // G edits an integer as Iw
                    edit_int(o, op.a, -1, it.as_int());
                } else if (it.kind() == Item::Kind::Logical && op.code == Op::G) {
                    std::memset(o, ' ', static_cast<std::size_t>(op.a));
                    o[op.a - 1] = it.as_int() ? 'T' : 'F';
                } else {
                    std::memset(o, '*', static_cast<std::size_t>(op.a));
                }
                break;
            }
            case Op::A: {
                if (it.kind() != Item::Kind::Chars) {
                    const std::size_t w = op.a > 0 ? static_cast<std::size_t>(op.a) : 1;
                    std::memset(u.place(w), '*', w);
                    break;
                }
                std::string_view s = it.as_chars();
                if (op.a < 0) {
                    u.put(s.data(), s.size());
                } else {
                    const std::size_t w = static_cast<std::size_t>(op.a);
                    char* o = u.place(w);
                    if (s.size() >= w) {
                        std::memcpy(o, s.data(), w);
                    } else {
                        std::memset(o, ' ', w - s.size());
                        std::memcpy(o + (w - s.size()), s.data(), s.size());
                    }
                }
                break;
            }
            case Op::L: {
                char* o = u.place(static_cast<std::size_t>(op.a));
                std::memset(o, ' ', static_cast<std::size_t>(op.a));
                bool v = it.kind() == Item::Kind::Real ? it.as_real() != 0.0 : it.as_int() != 0;
                o[op.a - 1] = v ? 'T' : 'F';
                break;
            }
            default:
                break;
            }
            ++i;
            continue;
        }
        switch (op.code) {
        case Op::Lit:
            u.put(lits.data() + op.a, static_cast<std::size_t>(op.b));
            hold = false;
            break;
        case Op::X:
        case Op::TR:
            u.col += static_cast<std::size_t>(op.a);
            hold = false;
            break;
        case Op::TL:
            u.col = u.col >= ltl + static_cast<std::size_t>(op.a) ? u.col - static_cast<std::size_t>(op.a) : ltl;
            hold = false;
            break;
        case Op::T:
            u.col = ltl + static_cast<std::size_t>(op.a - 1);
            hold = false;
            break;
        case Op::Slash:
            u.end_record();
            u.begin_record();
            ltl = 0;
            hold = false;
            break;
        case Op::Hold:
            hold = true;
            break;
        case Op::Colon:
            if (next >= n) {
                i = nops;
                goto done;
            }
            break;
        case Op::P:
            k = op.a;
            break;
        default:
            break;
        }
        ++i;
    }
done:
    if (hold) {
        u.materialize();  // blanks before '\' belong to the line that goes on
    } else {
        u.end_record();
    }
}

}  // namespace

void Unit::write(const Format& f, std::initializer_list<Item> items) {
    write(f, std::span<const Item>(items.begin(), items.size()));
}

void Unit::write(const Format& f, std::span<const Item> items) {
    Impl& u = *p_;
    if (!u.connected || u.held()) return;
    if (!f.ok()) {  // no record at all: the unit has failed
        if (!u.err) u.err = kFormatError;
        return;
    }
    run_format(u, f, items.data(), items.size());
}

void Unit::list(std::initializer_list<Item> items) { list(std::span<const Item>(items.begin(), items.size())); }

void Unit::list(std::span<const Item> items) {
    Impl& u = *p_;
    if (!u.connected || u.held()) return;
    u.begin_record();
    bool first = true;
    bool prev_chars = false;
    for (const Item& it : items) {
        const bool chars = it.kind() == Item::Kind::Chars;
        if (first) u.put(" ", 1);  // a list-directed record begins with one blank
        else if (!(chars && prev_chars)) u.put(" ", 1);
        first = false;
        prev_chars = chars;
        switch (it.kind()) {
        case Item::Kind::Chars: {
            std::string_view s = it.as_chars();
            u.put(s.data(), s.size());
            break;
        }
        case Item::Kind::Int: {
            const long v = it.as_int();
            int w = 11;
            if (v > 2147483647L || v < -2147483648L) w = 20;
            edit_int(u.place(static_cast<std::size_t>(w)), w, -1, v);
            break;
        }
        case Item::Kind::Real:
            edit_list_real(u.place(25), it.as_real());
            break;
        case Item::Kind::Logical:
            u.put(it.as_int() ? "T" : "F", 1);
            break;
        }
    }
    u.end_record();
}

void Unit::put(std::string_view chars) {
    if (!p_->connected || p_->held()) return;
    p_->begin_record();
    p_->put(chars.data(), chars.size());
}

void Unit::put_blanks(int n) {
    if (!p_->connected || n < 1 || p_->held()) return;
    std::memset(p_->place(static_cast<std::size_t>(n)), ' ', static_cast<std::size_t>(n));
}

void Unit::end_record() {
    if (!p_->connected || p_->held()) return;
    p_->end_record();
}

void Unit::append_from(const Unit& m) {
    if (!p_->connected || !m.p_->connected || !m.p_->memory || p_->held()) return;
    if (m.p_ == p_) return;
    const Impl& src = *m.p_;
    Impl& u = *p_;
    if (src.err && !u.err) u.err = src.err;  // a failed write into the buffer fails the file
    if (src.len == 0) return;
    u.to_write();
    if (u.rec_open) u.end_record();
    // the source's open record (if any) is copied as it stands and stays open here
    const std::size_t nrec_bytes = src.rec_open ? src.rec : src.len;
    std::size_t nrec = 0;
    for (std::size_t j = 0; j < nrec_bytes; ++j)
        if (src.buf[j] == '\n') ++nrec;
    if (!u.memory && u.len + src.len > u.limit) {
        u.write_out(u.len);
        if (src.len >= u.limit && !src.rec_open) {
            u.pwrite_all(src.buf, src.len, u.base);
            u.base += static_cast<long long>(src.len);
            u.recno += static_cast<long>(nrec);
            return;
        }
    }
    u.reserve(u.len + src.len + 1);
    std::memcpy(u.buf + u.len, src.buf, src.len);
    if (src.rec_open) {
        u.rec_open = true;
        u.rec = u.len + src.rec;
        u.col = src.len - src.rec;
    }
    u.len += src.len;
    u.recno += static_cast<long>(nrec);
    if (!u.memory && !u.rec_open && u.len >= u.limit) u.write_out(u.len);
}

std::string_view Unit::memory_bytes() const {
    if (!p_->connected || !p_->memory || p_->len == 0) return {};
    return std::string_view(p_->buf, p_->len);
}

void Unit::clear_memory() {
    if (!p_->connected || !p_->memory) return;
    p_->len = 0;
    p_->rpos = 0;
    p_->rec_open = false;
    p_->col = 0;
    p_->recno = 0;
    p_->mode = Impl::Mode::Write;
}

// ---- unformatted records

void Unit::write_record(const void* data, std::size_t bytes) {
    Impl& u = *p_;
    if (!u.connected || u.held()) return;
    if (bytes > 0x7fffffffu) {
        if (!u.err) u.err = EFBIG;
        return;
    }
    u.to_write();
    if (u.rec_open) u.end_record();
    unsigned char m[4];
    const auto n = static_cast<std::uint32_t>(bytes);
    m[0] = static_cast<unsigned char>(n & 0xff);
    m[1] = static_cast<unsigned char>((n >> 8) & 0xff);
    m[2] = static_cast<unsigned char>((n >> 16) & 0xff);
    m[3] = static_cast<unsigned char>((n >> 24) & 0xff);
    if (!u.memory && u.len + bytes + 8 > u.limit) u.write_out(u.len);
    if (!u.memory && bytes + 8 > u.limit) {
        u.pwrite_all(reinterpret_cast<const char*>(m), 4, u.base);
        if (bytes) u.pwrite_all(static_cast<const char*>(data), bytes, u.base + 4);
        u.pwrite_all(reinterpret_cast<const char*>(m), 4, u.base + 4 + static_cast<long long>(bytes));
        u.base += static_cast<long long>(bytes) + 8;
        ++u.recno;
        return;
    }
    u.reserve(u.len + bytes + 8);
    std::memcpy(u.buf + u.len, m, 4);
    if (bytes) std::memcpy(u.buf + u.len + 4, data, bytes);
    std::memcpy(u.buf + u.len + 4 + bytes, m, 4);
    u.len += bytes + 8;
    ++u.recno;
}

int Unit::read_record(std::vector<unsigned char>& out) {
    Impl& u = *p_;
    if (int st = u.to_read()) return st;
    unsigned char m[4];
    int st = u.read_bytes(m, 4);
    if (st) return st;
    const std::uint32_t n = static_cast<std::uint32_t>(m[0]) | (static_cast<std::uint32_t>(m[1]) << 8) |
                            (static_cast<std::uint32_t>(m[2]) << 16) | (static_cast<std::uint32_t>(m[3]) << 24);
    if (n > 0x7fffffffu) return kBadRecord;
    out.resize(n);
    if (n && u.read_bytes(out.data(), n)) return kBadRecord;
    unsigned char t[4];
    if (u.read_bytes(t, 4)) return kBadRecord;
    if (std::memcmp(m, t, 4) != 0) return kBadRecord;
    ++u.recno;
    return 0;
}

// ---- formatted reading

int Unit::read_line(std::string& line) { return p_->read_line(line); }

int Unit::read_text(std::string& text, int width) {
    int st = p_->read_line(text);
    if (st) return st;
    text.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return 0;
}

long Unit::record_number() const { return p_->recno; }

// ---- positioning

void Unit::rewind() {
    Impl& u = *p_;
    if (!u.connected) return;
    u.recno = 0;
    if (u.memory) {
        if (u.rec_open) u.end_record();
        u.rpos = 0;
        u.mode = Impl::Mode::Read;
        return;
    }
    if (u.mode == Impl::Mode::Read && u.base == 0) {  // the start is still in the buffer
        u.rpos = 0;
        return;
    }
    u.settle();
    u.seek(0);
}

void Unit::flush() {
    Impl& u = *p_;
    if (!u.connected || u.memory) return;
    if (u.mode == Impl::Mode::Write) {
        const std::size_t upto = u.rec_open ? u.rec : u.len;
        u.write_out(upto);
    }
}

// ---------------------------------------------------------------- errors

std::string error_text(int err) {
    if (err == kFormatError) return "a FORMAT text that cannot be parsed";
    if (err == kRecordTooLong) return "a line longer than " + std::to_string(kMaxTextRecord) + " characters";
    return std::strerror(err);
}

void write_stderr(std::string_view line) {
    std::string b(line);
    b.push_back('\n');
    std::string_view rest(b);
    while (!rest.empty()) {
        const ssize_t k = ::write(STDERR_FILENO, rest.data(), rest.size());
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return;  // nowhere left to tell it
        rest.remove_prefix(static_cast<std::size_t>(k));
    }
}

// ---------------------------------------------------------------- Units

Units::Units() {
    for (auto& u : u_) u = std::make_unique<Unit>();
    for (int n = 0; n <= kMaxUnit; ++n) alias_[n] = n;
    spare_ = std::make_unique<Unit>();
}
Units::~Units() { close_all(); }

void Units::note(int n) {
    const Unit& u = *u_[n];
    if (!u.error()) return;
    if (!lost_[n]) lost_[n] = u.error();
    if (fail_.err || ignored_[n]) return;
    fail_.unit = n;
    fail_.err = u.error();
    fail_.path = u.path();
}

int Units::open(int n, std::string_view path, Form form, std::size_t buffer_bytes, bool create) {
    if (n < 0 || n > kMaxUnit) return EBADF;
    alias_[n] = n;
    u_[n]->close();
    note(n);  // the failure of what the unit held before
    const int st = u_[n]->open(path, form, buffer_bytes, create);
    if (st) note(n);
    return st;
}

int Units::open_read_back(int n, std::string_view path, Form form) {
    if (n < 0 || n > kMaxUnit) return EBADF;
    alias_[n] = n;
    u_[n]->close();  // what is still buffered goes out, and may fail now
    note(n);
    if (lost_[n]) return lost_[n];
    return open(n, path, form);
}

int Units::lost(int n) const {
    if (n < 0 || n > kMaxUnit) return 0;
    return lost_[n] ? lost_[n] : u_[n]->error();
}

void Units::close(int n) {
    if (n < 0 || n > kMaxUnit) return;
    if (alias_[n] != n) {
        alias_[n] = n;
        return;
    }
    u_[n]->close();
    note(n);
}

void Units::close_all() {
    for (int n = 0; n <= kMaxUnit; ++n) alias_[n] = n;
    for (int n = 0; n <= kMaxUnit; ++n) {
        u_[n]->close();
        note(n);
    }
}

Units::Failure& Units::failure() {
    for (int n = 0; n <= kMaxUnit && !fail_.err; ++n) note(n);
    return fail_;
}

void Units::ignore_failures(int n) {
    if (n >= 0 && n <= kMaxUnit) ignored_[n] = true;
}

bool Units::is_open(int n) const {
    return n >= 0 && n <= kMaxUnit && u_[alias_[n]]->is_open();
}

void Units::alias(int n, int target) {
    if (n < 0 || n > kMaxUnit || target < 0 || target > kMaxUnit || n == target) return;
    u_[n]->close();
    note(n);
    alias_[n] = alias_[target];
}

bool Units::is_alias(int n) const { return n >= 0 && n <= kMaxUnit && alias_[n] != n; }

Unit& Units::operator[](int n) {
    if (n < 0 || n > kMaxUnit) return *spare_;  // never connected: output is discarded
    return *u_[alias_[n]];
}

const Unit& Units::operator[](int n) const {
    if (n < 0 || n > kMaxUnit) return *spare_;
    return *u_[alias_[n]];
}

}  // namespace tolve::io
