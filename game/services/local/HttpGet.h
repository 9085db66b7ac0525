#pragma once
// One HTTP/1.1 GET for the remote configuration, over a plain socket: one deadline for the whole
// answer, caps on the head and the body, nothing decompressed, redirects not followed, and a
// cancel that ends the wait at once. Written here rather than through cpp-httplib, whose timeouts
// are per read (an answer that drips a byte at a time never ends), which reads whatever size it is
// sent and cannot be stopped from another thread.
#include <cstddef>
#include <string>

namespace gulliver {

inline constexpr std::size_t kHttpMaxHead = 8 * 1024;  // the status line and headers, interim answers included
inline constexpr std::size_t kHttpMaxBody = 8 * 1024;  // the body as sent: nothing is decompressed
inline constexpr int kHttpMaxInterim = 4;               // 1xx answers skipped before the real one

struct HttpAnswer {
    int status = 0;     // 0: no answer (error says why)
    std::string body;   // the whole body of a 200 answer; empty for other statuses
    std::string error;  // what went wrong before a whole answer came
};

// Ends a fetch's waits from another thread. Thread-safe; lives longer than the fetch using it.
class HttpCancel {
public:
    HttpCancel();
    ~HttpCancel();
    HttpCancel(const HttpCancel&) = delete;
    HttpCancel& operator=(const HttpCancel&) = delete;
    void Cancel();
    int fd() const { return fd_; }  // readable once cancelled; -1 when no descriptor could be made

private:
    int fd_ = -1;
};

// "host", "host:port", "[v6]" or "[v6]:port" (port 80 when none); false with the reason if
// malformed ("has no host", to follow the text).
bool SplitHostPort(const std::string& text, std::string* host, int* port, std::string* error);

// hostPort "http://host[:port]", path "/...". The whole exchange (name lookup, connect, request,
// answer) ends by timeoutSeconds; a cancel ends it at once. An answer with a status other than 200
// comes back with its status and no body.
HttpAnswer HttpGet(const std::string& hostPort, const std::string& path, double timeoutSeconds,
                   const HttpCancel* cancel = nullptr);

}  // namespace gulliver
