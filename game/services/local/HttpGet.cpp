/*
 * Fetches one HTTP answer over a non-blocking socket, waiting in poll against one deadline and one
 * cancel shared by the steps. HttpGet splits the address, resolves it, connects, sends the
 * request, then reads heads until a final status comes and, for a 200, the body. The sending and
 * reading helpers return a string: empty for success, otherwise the reason, which HttpGet puts in
 * the answer's error. Bytes received but not yet consumed stay in the Reader, so the head and the
 * body must be parsed in order from the same one. The count of head bytes runs on through interim
 * answers and trailers, so one cap covers them together.
 */
#include "game/services/local/HttpGet.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

namespace gulliver {
namespace {

using Clock = std::chrono::steady_clock;

// Not copyable, as two owners would close the same number twice, and the second close could hit a
// descriptor opened in between.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Text from the other end, fit for a log line: short and printable.
std::string Printable(std::string_view s) {
    std::string out;
    // Line breaks and escape bytes become '?', so the server's text cannot split or colour a log
    // line. A text of 41 bytes gives its first 40 and "...".
    for (char c : s.substr(0, 40)) out += c >= 0x20 && c < 0x7f ? c : '?';
    if (s.size() > 40) out += "...";
    return out;
}

// Changes ASCII letters only, so the locale has no say in how header names compare.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The result points into the caller's text, which must outlive it. A '\r' is dropped at the end
// only, which is how TakeLine strips the rest of a CRLF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The one deadline of the whole exchange, and the cancel.
struct Wait {
    Clock::time_point deadline;
    double timeout;
    const HttpCancel* cancel;

    // "" once fd has one of `events`; otherwise why the wait ended.
    std::string For(int fd, short events) const {
        for (;;) {
            // Rounded up: with 0.4 ms left poll still waits 1 ms, where rounding down would give 0
            // and end the wait early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "no whole answer within %g s", timeout);
                return buf;
            }
            // poll skips a negative descriptor, so without a cancel, or with one whose eventfd
            // could not be made, only fd and the deadline count.
            pollfd p[2] = {{fd, events, 0}, {cancel ? cancel->fd() : -1, POLLIN, 0}};
            const int n = ::poll(p, 2, static_cast<int>(std::min<long long>(left, INT_MAX)));
            // The time left is worked out again after a signal, so interruptions cannot stretch
            // the deadline. A poll that times out (n is 0) also goes round and ends at the check
            // above.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::string("poll failed (") + std::strerror(errno) + ")";
            // Looked at before fd, so a cancel wins when both are ready.
            if (p[1].revents) return "cancelled";
            // An error or hang-up counts as ready too; the caller's next socket call then finds
            // out what happened.
            if (p[0].revents) return {};
        }
    }
};

// A name lookup on a thread of its own: getaddrinfo cannot be given a deadline or be stopped.
// The thread owns its share of the state, so a fetch that stops waiting leaves it nothing freed.
struct Lookup {
    // Guards result and rc, which the lookup thread writes and Resolve reads.
    std::mutex mutex;
    addrinfo* result = nullptr;
    int rc = EAI_AGAIN;
    Fd ready{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    ~Lookup() {
        // Still set only when Resolve did not take the list, for instance because it stopped
        // waiting before the lookup ended.
        if (result) ::freeaddrinfo(result);
    }
};

using Addresses = std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)>;

Addresses Resolve(const std::string& host, int port, const Wait& wait, std::string* error) {
    const std::string service = std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) == 0) return {found, &::freeaddrinfo};

    auto lookup = std::make_shared<Lookup>();
    if (lookup->ready.fd < 0) {
        *error = std::string("cannot look up ") + host + " (" + std::strerror(errno) + ")";
        return {nullptr, &::freeaddrinfo};
    }
    hints.ai_flags = AI_NUMERICSERV;
    try {
        // Everything is captured by value: the detached thread may still run after Resolve has
        // returned and its locals are gone.
        std::thread([lookup, host, service, hints] {
            addrinfo* r = nullptr;
            const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &r);
            std::lock_guard lock(lookup->mutex);
            lookup->result = r;
            lookup->rc = rc;
            const std::uint64_t one = 1;
            // Signalled only after result and rc are set, and still under the lock, so the waiter
            // that wakes and takes the lock sees both.
            [[maybe_unused]] const ssize_t n = ::write(lookup->ready.fd, &one, sizeof one);
        }).detach();
    } catch (const std::system_error& e) {
        *error = std::string("cannot look up ") + host + " (" + e.what() + ")";
        return {nullptr, &::freeaddrinfo};
    }
    if (std::string why = wait.For(lookup->ready.fd, POLLIN); !why.empty()) {
        *error = why;
        return {nullptr, &::freeaddrinfo};
    }
    std::lock_guard lock(lookup->mutex);
    if (lookup->rc != 0) {
        *error = "cannot look up " + host + " (" + ::gai_strerror(lookup->rc) + ")";
        return {nullptr, &::freeaddrinfo};
    }
    Addresses a{lookup->result, &::freeaddrinfo};
    // The list now belongs to `a`; left here, ~Lookup would free it a second time.
    lookup->result = nullptr;
    return a;
}

// A connected socket, or -1 with the reason.
int Connect(const addrinfo* list, const Wait& wait, std::string* error) {
    *error = "no address to connect to";
    for (const addrinfo* a = list; a; a = a->ai_next) {
        // With SOCK_NONBLOCK connect returns at once with EINPROGRESS, which leaves the waiting to
        // Wait and its deadline.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            *error = std::string("cannot make a socket (") + std::strerror(errno) + ")";
            continue;
        }
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            if (std::string why = wait.For(fd, POLLOUT); !why.empty()) {
                ::close(fd);
                *error = why;
                return -1;  // the deadline or the cancel: no time for another address
            }
            // The socket becomes writable when the attempt fails as well as when it succeeds;
            // SO_ERROR tells the two apart.
            int soError = 0;
            socklen_t len = sizeof soError;
            rc = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) == 0 && soError == 0 ? 0 : -1;
            // Hands the attempt's own error to the strerror below.
            errno = soError;
        }
        if (rc == 0) return fd;
        *error = std::string("cannot connect (") + std::strerror(errno) + ")";
        ::close(fd);
    }
    return -1;
}

std::string SendAll(int fd, std::string_view data, const Wait& wait) {
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a connection closed by the server into an EPIPE error; without it
        // SIGPIPE would by default end the whole game. A send may take only part of the data, and
        // the loop goes on with the rest.
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (std::string why = wait.For(fd, POLLOUT); !why.empty()) return why;
            continue;
        }
        return std::string("cannot send the request (") + std::strerror(errno) + ")";
    }
    return {};
}

// The bytes of the answer as they come; what is not yet taken stays in `in`.
class Reader {
public:
    // Keeps a reference to wait, which must outlive the reader.
    Reader(int fd, const Wait& wait) : fd_(fd), wait_(wait) {}
    std::string in;
    bool eof = false;

    // Reads what has come (at least one byte, or the end); "" or why not.
    std::string More() {
        if (std::string why = wait_.For(fd_, POLLIN); !why.empty()) return why;
        char buf[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n > 0) {
                in.append(buf, static_cast<std::size_t>(n));
                return {};
            }
            if (n == 0) {
                eof = true;
                return {};
            }
            if (errno == EINTR) continue;
            // A socket reported readable may still have nothing to give. Returning without new
            // bytes is fine because the callers test their own condition in a loop and come back
            // here to wait.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return {};
            return std::string("cannot read the answer (") + std::strerror(errno) + ")";
        }
    }

private:
    int fd_;
    const Wait& wait_;
};

const std::string kCutShort = "the connection closed before the whole answer came";

// Takes one line (without its end) from r.in into *line, at most `budget` bytes with its end,
// which are added to *used.
std::string TakeLine(Reader& r, std::size_t budget, const std::string& overCap, std::string* line, std::size_t* used) {
    // The order of the checks matters: a whole line already in the buffer is handed out even after
    // the connection has closed, and the cap is applied before waiting for more. With a budget of
    // 256, 255 bytes and the '\n' pass, while 256 bytes without a '\n' are refused at once.
    for (;;) {
        const auto end = r.in.find('\n');
        if (end != std::string::npos && end + 1 <= budget) {
            *line = std::string(Trim(std::string_view(r.in).substr(0, end)));
            r.in.erase(0, end + 1);
            *used += end + 1;
            return {};
        }
        if (end != std::string::npos || r.in.size() >= budget) return overCap;
        if (r.eof) return kCutShort;
        if (std::string why = r.More(); !why.empty()) return why;
    }
}

// A bad header is noted in error instead of ending ReadHead, because HttpGet looks at the status
// first: a 404 with a compressed body still comes back as a 404.
struct Head {
    int status = 0;
    bool chunked = false;
    bool hasLength = false;
    std::uint64_t length = 0;
    std::string error;  // a header that makes the body unreadable or not wanted
};

// One answer's head, its lines already split. headBytes counts every head line taken so far.
std::string ReadHead(Reader& r, std::size_t& headBytes, Head* head) {
    const std::string overCap = "the answer's headers are over " + std::to_string(kHttpMaxHead) + " bytes";
    std::string line;
    do {  // a stray empty line before the status line is allowed
        // Taken before the read, to tell a server that closed without sending a byte from one that
        // stopped in the middle of its head.
        const bool nothingYet = r.in.empty() && headBytes == 0;
        if (std::string why = TakeLine(r, kHttpMaxHead - headBytes, overCap, &line, &headBytes); !why.empty())
            return nothingYet && r.in.empty() && why == kCutShort ? "the server closed without an answer" : why;
    } while (line.empty());
    // "HTTP/1.1 200 OK"
    const std::string_view s = line;
    // The length is tested first, as the later tests index up to s[11]: "HTTP/1.1 200" is exactly
    // 12 characters, with the space at 8 and the status at 9 to 11. from_chars would accept a
    // minus sign, so "-20" is caught by the range check.
    if (s.size() < 12 || s.substr(0, 7) != "HTTP/1." || s[8] != ' ' || std::from_chars(s.data() + 9, s.data() + 12, head->status).ptr != s.data() + 12 ||
        (s.size() > 12 && s[12] != ' ') || head->status < 100 || head->status > 999) {
        return "not an HTTP/1 answer (\"" + Printable(s) + "\")";
    }
    for (;;) {
        if (std::string why = TakeLine(r, kHttpMaxHead - headBytes, overCap, &line, &headBytes); !why.empty()) return why;
        if (line.empty()) return {};
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;  // not a header: nothing to take from it
        const std::string name = Lower(Trim(std::string_view(line).substr(0, colon)));
        const std::string value = Lower(Trim(std::string_view(line).substr(colon + 1)));
        if (name == "transfer-encoding") {
            if (value == "chunked") head->chunked = true;
            else if (value != "identity" && head->error.empty()) head->error = "a transfer coding of \"" + Printable(value) + "\" is not taken";
        } else if (name == "content-length") {
            std::uint64_t n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The whole value must be digits that fit 64 bits, so "12, 12" is refused. A repeated
            // header passes if it gives the same number; two different lengths would leave the
            // body's end uncertain.
            if (ec != std::errc() || end != value.data() + value.size() || value.empty() || (head->hasLength && n != head->length)) {
                if (head->error.empty()) head->error = "its Content-Length \"" + Printable(value) + "\" is not one whole number";
            }
            head->hasLength = true;
            head->length = n;
        } else if (name == "content-encoding" && value != "identity" && !value.empty() && head->error.empty()) {
            head->error = "the body is compressed (" + Printable(value) + "); only plain answers are taken";
        }
    }
}

std::string TooBig(std::uint64_t size) {
    // A size of 0 stands for "not known", and the text then says "over" the cap instead of giving
    // a number.
    return "the body is " + (size ? std::to_string(size) + " bytes" : std::string("over ") + std::to_string(kHttpMaxBody) + " bytes") +
           "; at most " + std::to_string(kHttpMaxBody) + " are taken";
}

std::string ReadBody(Reader& r, const Head& head, std::size_t& headBytes, std::string* body) {
    // Chunked comes before Content-Length because HTTP/1.1 lets it override the length when an
    // answer carries both.
    if (head.chunked) {
        const std::string sizeCap = "a chunk's size line is over 256 bytes";
        for (;;) {
            std::string line;
            std::size_t ignored = 0;
            if (std::string why = TakeLine(r, 256, sizeCap, &line, &ignored); !why.empty()) return why;
            std::uint64_t size = 0;
            // Parsing stops at the first character that is not a hex digit, so a chunk extension
            // is passed over: "1a;x=y" gives 26.
            const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), size, 16);
            if (end == line.data() || ec == std::errc::result_out_of_range) {
                if (ec == std::errc::result_out_of_range) return TooBig(0);
                return "a chunk's size \"" + Printable(line) + "\" is not a hexadecimal number";
            }
            // Written as a subtraction because adding a huge size to the body's could wrap round.
            // The body never exceeds the cap, so the difference cannot go below zero: with 8000
            // bytes held, a chunk of 192 fits and one of 193 is refused.
            if (size > kHttpMaxBody - body->size()) return TooBig(0);
            if (size == 0) break;
            while (r.in.size() < size) {
                if (r.eof) return kCutShort;
                if (std::string why = r.More(); !why.empty()) return why;
            }
            body->append(r.in, 0, size);
            r.in.erase(0, size);
            const std::string misplaced = "a chunk does not end where its size says";
            // Only a line end may follow the data, and the budget of 2 just holds "\r\n". A stray
            // "x\n" fits as well, which is why the line must also be empty.
            if (std::string why = TakeLine(r, 2, misplaced, &line, &ignored); !why.empty()) return why;
            if (!line.empty()) return misplaced;
        }
        // Trailers, up to the empty line, within what is left of the head's cap.
        const std::string overCap = "the answer's trailers take it over " + std::to_string(kHttpMaxHead) + " bytes of headers";
        for (;;) {
            std::string line;
            if (std::string why = TakeLine(r, kHttpMaxHead - headBytes, overCap, &line, &headBytes); !why.empty()) return why;
            if (line.empty()) return {};
        }
    }
    if (head.hasLength) {
        // Refused on the announced length, before waiting for any of the body.
        if (head.length > kHttpMaxBody) return TooBig(head.length);
        while (r.in.size() < head.length) {
            if (r.eof) return kCutShort;
            if (std::string why = r.More(); !why.empty()) return why;
        }
        body->assign(r.in, 0, head.length);
        return {};
    }
    // Neither: the body runs to the end of the connection.
    for (;;) {
        // Tested before the end of the connection, so a body that is over the cap but already
        // complete is refused too. What came in along with the head is in r.in and counts as the
        // body's start.
        if (r.in.size() > kHttpMaxBody) return TooBig(0);
        if (r.eof) break;
        if (std::string why = r.More(); !why.empty()) return why;
    }
    *body = std::move(r.in);
    return {};
}

// The path as it may stand in the request line: no space or control byte can end the line.
std::string RequestTarget(const std::string& path) {
    std::string out;
    // Unsigned, so that a UTF-8 byte such as 0xC3 is printed as %C3 and not as a sign-extended
    // number. A '%' is left alone, so a path already escaped is not escaped twice; "/a b" becomes
    // "/a%20b".
    for (unsigned char c : path) {
        if (c <= 0x20 || c >= 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out.empty() || out[0] != '/' ? "/" + out : out;
}

}  // namespace

HttpCancel::HttpCancel() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

HttpCancel::~HttpCancel() {
    if (fd_ >= 0) ::close(fd_);
}

void HttpCancel::Cancel() {
    // The counter is not read back here, so the descriptor stays readable and later waits with
    // this object end at once as well. One object therefore serves up to its first cancel.
    const std::uint64_t one = 1;
    if (fd_ >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd_, &one, sizeof one);
    }
}

bool SplitHostPort(const std::string& text, std::string* host, int* port, std::string* error) {
    std::string_view rest = text;
    if (rest.starts_with("[")) {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) {
            *error = "has an unclosed [";
            return false;
        }
        *host = std::string(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
    } else {
        // The first colon ends the host, so an IPv6 address needs its brackets: "[::1]:8080" gives
        // "::1" and 8080, while a bare "::1" is refused as having no host.
        const auto colon = rest.find(':');
        *host = std::string(rest.substr(0, colon));
        rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon);
    }
    *port = 80;
    if (host->empty()) {
        *error = "has no host";
        return false;
    }
    if (rest.empty()) return true;
    int p = 0;
    const std::string_view digits = rest.substr(1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), p);
    if (rest[0] != ':' || digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || p < 1 || p > 65535) {
        *error = "has no port from 1 to 65535 after its host";
        return false;
    }
    *port = p;
    return true;
}

HttpAnswer HttpGet(const std::string& hostPort, const std::string& path, double timeoutSeconds, const HttpCancel* cancel) {
    HttpAnswer a;
    // Fixed before the lookup, so time spent on one step is taken from the later ones.
    const Wait wait{Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds)),
                    timeoutSeconds, cancel};
    std::string_view address = hostPort;
    if (address.starts_with("http://")) address.remove_prefix(7);
    std::string host;
    int port = 80;
    if (!SplitHostPort(std::string(address), &host, &port, &a.error)) {
        a.error = "\"" + hostPort + "\" " + a.error;
        return a;
    }

    const Addresses addresses = Resolve(host, port, wait, &a.error);
    if (!addresses) return a;
    const Fd sock(Connect(addresses.get(), wait, &a.error));
    if (sock.fd < 0) return a;
    // SplitHostPort took the brackets off an IPv6 address, and the Host header needs them back to
    // keep the address apart from the port.
    const std::string hostHeader = (host.find(':') != std::string::npos ? "[" + host + "]" : host) +
                                   (port == 80 ? std::string() : ":" + std::to_string(port));
    // "Connection: close" asks the server to close when done, which is what ends a body that has
    // neither a length nor chunks.
    const std::string request = "GET " + RequestTarget(path) + " HTTP/1.1\r\nHost: " + hostHeader +
                                "\r\nUser-Agent: gulliver\r\nAccept: application/json\r\nAccept-Encoding: identity\r\n"
                                "Connection: close\r\n\r\n";
    if (std::string why = SendAll(sock.fd, request, wait); !why.empty()) {
        a.error = why;
        return a;
    }
    Reader r(sock.fd, wait);
    std::size_t headBytes = 0;
    Head head;
    for (int interim = 0;; ++interim) {
        // Starts afresh so that headers of an interim answer do not leak into the final one;
        // headBytes is deliberately not reset.
        head = Head{};
        if (std::string why = ReadHead(r, headBytes, &head); !why.empty()) {
            a.error = why;
            return a;
        }
        if (head.status >= 200) break;
        // interim counts from 0, so four 1xx answers are skipped and the fifth ends the fetch.
        if (head.status == 101 || interim == kHttpMaxInterim) {
            a.error = head.status == 101 ? "the server switched protocols" : "more than " + std::to_string(kHttpMaxInterim) + " interim (1xx) answers";
            return a;
        }
    }
    if (head.status != 200) {
        a.status = head.status;  // its body is not wanted
        return a;
    }
    if (!head.error.empty()) {
        a.error = head.error;
        return a;
    }
    // Read into a local, so an answer that breaks off leaves a.body empty instead of half filled.
    std::string body;
    if (std::string why = ReadBody(r, head, headBytes, &body); !why.empty()) {
        a.error = why;
        return a;
    }
    a.status = 200;
    a.body = std::move(body);
    return a;
}

}  // namespace gulliver
