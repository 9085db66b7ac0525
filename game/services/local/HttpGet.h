#pragma once
// One HTTP GET for the remote configuration, through the gulliver-http module (game/http), which
// is loaded on the first call: programs that never fetch from an address never load cpp-httplib
// and the TLS and compression libraries it brings.
#include <cstddef>
#include <string>

namespace gulliver {

struct HttpAnswer {
    int status = 0;     // 0: no answer (error says why)
    std::string body;
    std::string error;  // what went wrong before an answer, or why the module cannot be loaded
};

// hostPort "http://host[:port]", path "/..."; each wait (connect, read, write) ends after timeoutSeconds.
HttpAnswer HttpGet(const std::string& hostPort, const std::string& path, double timeoutSeconds);

// The module's one entry point, `gulliver_http_get`: it calls answer once with the status and
// body, or with status 0 and the error.
using HttpAnswerSink = void (*)(void* out, int status, const char* body, std::size_t bodySize, const char* error);
using HttpGetEntry = void (*)(const char* hostPort, const char* path, double timeoutSeconds, void* out,
                              HttpAnswerSink answer);

}  // namespace gulliver
