#pragma once
// A loopback HTTP server of the tests that answers every connection by a script: well-behaved
// answers, and the hostile ones (drip, floods, interim answers for ever). One connection at a
// time on a thread of its own, on a port the kernel picks. It notes for each connection whether
// the client hung up before the script was done: the client gave up rather than the server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace gvtest {

class ScriptedServer {
public:
    // One connection, for the script to write to.
    class Conn {
    public:
        Conn(int fd, int stopFd) : fd_(fd), stop_(stopFd) {}
        // False once the client has gone or the server is stopping.
        bool Send(std::string_view bytes) {
            while (!bytes.empty() && !gone_) {
                const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (n > 0) {
                    bytes.remove_prefix(static_cast<std::size_t>(n));
                } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                    if (!WaitFor(POLLOUT, 60)) gone_ = true;
                } else {
                    gone_ = true;
                }
            }
            return !gone_;
        }
        // Waits `seconds` (the server's pace, not the test's); false when the client has gone.
        bool Pause(double seconds) {
            if (!gone_ && WaitFor(0, seconds) && HungUp()) gone_ = true;
            return !gone_;
        }
        bool gone() const { return gone_; }

    private:
        // True after `seconds` or when fd has `events` (0: none looked for); false on the stop.
        bool WaitFor(short events, double seconds) {
            pollfd p[2] = {{fd_, events, 0}, {stop_, POLLIN, 0}};
            ::poll(p, 2, static_cast<int>(seconds * 1000));
            return p[1].revents == 0;
        }
        bool HungUp() {
            char c;
            const ssize_t n = ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT);
            return n == 0 || (n < 0 && errno != EAGAIN);
        }
        int fd_, stop_;
        bool gone_ = false;
    };
    using Script = std::function<void(Conn&, const std::string& request)>;

    explicit ScriptedServer(Script script) : script_(std::move(script)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 8);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~ScriptedServer() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(stop_, &one, sizeof one);
        thread_.join();
        ::close(listen_);
        ::close(stop_);
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/config") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Waits until n requests have come (false after `guard` seconds: a hang guard, not a timing).
    bool WaitForRequests(std::size_t n, double guard = 60) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::duration<double>(guard), [&] { return requests_.size() >= n; });
    }
    // Waits until n connections are over; for each, whether the client hung up before the script's end.
    std::vector<bool> ClientsLeftFirst(std::size_t n, double guard = 60) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::duration<double>(guard), [&] { return leftFirst_.size() >= n; });
        return leftFirst_;
    }
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Run() {
        for (;;) {
            pollfd p[2] = {{listen_, POLLIN, 0}, {stop_, POLLIN, 0}};
            if (::poll(p, 2, -1) < 0 && errno == EINTR) continue;
            if (p[1].revents) return;
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) continue;
            Conn conn(fd, stop_);
            std::string request;
            ReadRequest(fd, &request);
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            changed_.notify_all();
            script_(conn, request);
            ::shutdown(fd, SHUT_WR);
            ::close(fd);
            {
                std::lock_guard lock(mutex_);
                leftFirst_.push_back(conn.gone());
            }
            changed_.notify_all();
        }
    }
    // The request's head, up to its empty line (or what came in 10 s).
    void ReadRequest(int fd, std::string* request) {
        char buf[1024];
        while (request->find("\r\n\r\n") == std::string::npos && request->size() < 16384) {
            pollfd p[2] = {{fd, POLLIN, 0}, {stop_, POLLIN, 0}};
            if (::poll(p, 2, 10000) <= 0 || p[1].revents) return;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            request->append(buf, static_cast<std::size_t>(n));
        }
    }

    Script script_;
    int listen_ = -1;
    int stop_ = ::eventfd(0, EFD_CLOEXEC);
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> requests_;
    std::vector<bool> leftFirst_;
    std::thread thread_;
};

// A plain answer: status, headers and body, in one go.
inline ScriptedServer::Script Answer(int status, std::string body, std::string headers = "") {
    return [status, body = std::move(body), headers = std::move(headers)](ScriptedServer::Conn& c, const std::string&) {
        c.Send("HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n" + headers + "\r\n" + body);
    };
}

}  // namespace gvtest
