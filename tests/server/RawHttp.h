/*
 * Requests are built as plain text by a free function, sent over one blocking socket and parsed
 * back into status, headers and body. Received bytes gather in a buffer that outlives each read,
 * so several answers on one connection come out one at a time, in order. A read works against a
 * deadline fixed on entry, not a fresh timeout for each chunk. The check for closing discards
 * whatever arrives, so call it after the last answer a test wants.
 */
#pragma once
// A bare HTTP/1.1 client on loopback sockets, so tests can hold connections open, send part of a
// request, or read the exact answer the server wrote.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace bw::test {

struct RawAnswer {
  int status = 0;
  // A header sent twice keeps only its last value.
  std::map<std::string, std::string> headers;  ///< names in lower case
  std::string body;
};

class RawConnection {
 public:
  explicit RawConnection(int port) {
    // Close-on-exec keeps the socket out of programs the test starts; a copy held there would keep
    // the connection open after close() here.
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      close(fd);
      // With -1 kept here, Connected() is false, Send() fails, and a read waits out its time
      // because poll ignores negative descriptors.
      fd = -1;
    }
  }
  ~RawConnection() {
    if (fd >= 0) close(fd);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  // Taking the descriptor from the source leaves one owner, so a growing vector of connections
  // does not close them.
  RawConnection(RawConnection&& o) noexcept : fd(o.fd), pending(std::move(o.pending)) { o.fd = -1; }

  bool Connected() const { return fd >= 0; }

  bool Send(const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      // A send to a closed peer then fails with an error instead of raising SIGPIPE, which would
      // end the test program.
      ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  /// Reads one answer (Content-Length bodies only), or nothing when the time runs out or the
  /// connection ends first.
  std::optional<RawAnswer> Read(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto until = std::chrono::steady_clock::now() + timeout;
    size_t headEnd;
    while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
      if (!Fill(until)) return std::nullopt;
    }
    RawAnswer a;
    std::string head = pending.substr(0, headEnd);
    size_t lineEnd = head.find("\r\n");
    std::string statusLine = head.substr(0, lineEnd);
    // The code sits at offset 9: "HTTP/1.1 200" is exactly 12 characters, the shortest line that
    // holds one.
    if (statusLine.size() < 12) return std::nullopt;
    a.status = std::stoi(statusLine.substr(9, 3));
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
      size_t next = head.find("\r\n", pos);
      if (next == std::string::npos) next = head.size();
      std::string line = head.substr(pos, next - pos);
      size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t v = line.find_first_not_of(' ', colon + 1);
        a.headers[name] = v == std::string::npos ? "" : line.substr(v);
      }
      pos = next + 2;
    }
    size_t length = a.headers.count("content-length") ? std::stoul(a.headers["content-length"]) : 0;
    // The 4 is the blank line's "\r\n\r\n": a head of 40 bytes and a length of 5 need 49 bytes.
    while (pending.size() < headEnd + 4 + length) {
      if (!Fill(until)) return std::nullopt;
    }
    a.body = pending.substr(headEnd + 4, length);
    // Bytes past this answer stay for the next Read(), which pipelined answers depend on.
    pending.erase(0, headEnd + 4 + length);
    return a;
  }

  /// True when the server closed the connection (or reset it) within the time.
  bool ClosedWithin(std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
      char buf[4096];
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return true;
    }
  }

 private:
  bool Fill(std::chrono::steady_clock::time_point until) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buf[8192];
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    pending.append(buf, static_cast<size_t>(n));
    return true;
  }

  int fd = -1;
  std::string pending;
};

// POST and PUT state their length even when the body is empty ("Content-Length: 0"). Each line in
// extraHeaders must end with "\r\n" itself, or it runs into the next.
inline std::string Request(const std::string& method, const std::string& target,
                           const std::string& body = "", const std::string& extraHeaders = "") {
  std::string r = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders;
  if (!body.empty() || method == "POST" || method == "PUT") {
    r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  }
  return r + "\r\n" + body;
}

}  // namespace bw::test
