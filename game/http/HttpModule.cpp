// gulliver-http: the remote configuration's http:// fetch through cpp-httplib, a module the
// programs load when a configuration is fetched from an address. cpp-httplib as Debian builds it
// brings OpenSSL, zlib and brotli along: loading them into every process cost each start a few
// milliseconds and the simulator about 4 MiB, for a fetch most runs never make.
#include <cmath>
#include <ctime>
#include <string>

#include <httplib.h>

#include "game/services/local/HttpGet.h"

extern "C" void gulliver_http_get(const char* hostPort, const char* path, double timeoutSeconds, void* out,
                                  gulliver::HttpAnswerSink answer) {
    httplib::Client cli(hostPort);
    const double whole = std::floor(timeoutSeconds);
    const auto sec = static_cast<time_t>(whole);
    const auto usec = static_cast<time_t>((timeoutSeconds - whole) * 1e6);
    cli.set_connection_timeout(sec, usec);
    cli.set_read_timeout(sec, usec);
    cli.set_write_timeout(sec, usec);
    auto res = cli.Get(path);
    if (!res) {
        const std::string why = httplib::to_string(res.error());
        answer(out, 0, nullptr, 0, why.c_str());
        return;
    }
    answer(out, res->status, res->body.data(), res->body.size(), nullptr);
}
