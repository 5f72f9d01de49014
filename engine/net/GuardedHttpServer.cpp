/*
 * Runs the library's HTTP connections on a fixed set of workers without tying one up while a
 * client is silent. The library queues each accepted socket to the pool, where it is counted
 * against the cap and its requests are answered as long as bytes are at hand. A quiet socket is
 * parked on the epoll thread, which posts it back once readable or closes it at its deadline. A
 * socket thus has one owner at a time, and its count of served requests travels with it, -1
 * meaning close.
 */
#include "engine/net/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "engine/net/HttpServer.h"

namespace bw::engine {
namespace {

using Clock = std::chrono::steady_clock;

// Thread-local because the handlers that set it run inside process_request, on the same worker
// that reads it afterwards in ServeConnection.
thread_local bool tlsCloseAfterAnswer = false;

// Cut to whole milliseconds and floored at 0: 1.9 ms gives 1, a past deadline 0, since poll takes
// a negative timeout as wait forever.
int MillisLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// True means the next call will not block, which includes a hang-up or socket error. The time left
// is worked out anew on each turn, so signals do not restart the wait; past the deadline it still
// polls once and reports a socket that is ready.
bool WaitFor(int sock, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{sock, events, 0};
    int n = poll(&p, 1, MillisLeft(deadline));
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return false;
  }
}

void AddressOf(int sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  int rc = peer ? getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len)
                : getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
  ip.clear();
  port = -1;
  if (rc != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET) {
    auto* a = reinterpret_cast<sockaddr_in*>(&addr);
    inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
    port = ntohs(a->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    auto* a = reinterpret_cast<sockaddr_in6*>(&addr);
    inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
    port = ntohs(a->sin6_port);
  }
  ip = text;
}

/// A socket read and written against one deadline for the whole request, with a read buffer
/// (the library reads request lines one byte at a time).
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(int sock, std::chrono::milliseconds writeTimeout)
      : sock(sock), writeTimeout(writeTimeout) {}
  void SetDeadline(Clock::time_point d) { deadline = d; }
  bool HasBuffered() const { return begin < end; }
  /// True once a read ran out of time or failed: the connection is no longer in step.
  bool Broken() const { return broken; }

  // Buffered bytes have already left the kernel, so poll would not report them.
  bool is_readable() const override { return HasBuffered() || WaitFor(sock, POLLIN, deadline); }
  bool is_writable() const override { return WaitFor(sock, POLLOUT, Clock::now() + writeTimeout); }
  // Served from the buffer, which one recv refills when empty; asking for 4096 bytes or more then
  // skips the extra copy. May return less than asked for.
  ssize_t read(char* ptr, size_t size) override {
    if (!HasBuffered()) {
      if (size >= sizeof buffer) return Receive(ptr, size);
      ssize_t n = Receive(buffer, sizeof buffer);
      if (n <= 0) return n;
      begin = 0;
      end = static_cast<size_t>(n);
    }
    size_t n = std::min(size, end - begin);
    std::memcpy(ptr, buffer + begin, n);
    begin += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    auto until = Clock::now() + writeTimeout;
    size_t sent = 0;
    while (sent < size) {
      ssize_t n = send(sock, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        sent += static_cast<size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (!WaitFor(sock, POLLOUT, until)) return -1;
      } else {
        return -1;
      }
    }
    return static_cast<ssize_t>(sent);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(sock, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(sock, false, ip, port);
  }
  socket_t socket() const override { return sock; }

 private:
  // Waits only when recv finds nothing. A return of 0 is an orderly close and leaves broken unset;
  // an error or missed deadline sets it, and ServeConnection then drops the connection.
  ssize_t Receive(char* ptr, size_t size) {
    for (;;) {
      ssize_t n = recv(sock, ptr, size, MSG_DONTWAIT);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitFor(sock, POLLIN, deadline)) {
        broken = true;
        return -1;
      }
    }
  }

  int sock;
  std::chrono::milliseconds writeTimeout;
  Clock::time_point deadline = Clock::now();
  char buffer[4096];
  size_t begin = 0;
  size_t end = 0;
  bool broken = false;
};

}  // namespace

std::string HttpDateNow() {
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday],
                tm.tm_mday, months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

WorkerPool::WorkerPool(int threads) {
  for (int i = 0; i < threads; ++i) {
    workers.emplace_back([this] {
      for (;;) {
        std::function<void()> job;
        {
          std::unique_lock lock(mutex);
          ready.wait(lock, [this] { return stopping || !jobs.empty(); });
          // The wait ends with an empty queue only when stopping, so queued jobs still run before
          // the worker leaves.
          if (jobs.empty()) return;
          job = std::move(jobs.front());
          jobs.pop_front();
        }
        job();
      }
    });
  }
}

WorkerPool::~WorkerPool() { Shutdown(); }

void WorkerPool::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex);
    if (stopping) return;
    jobs.push_back(std::move(job));
  }
  ready.notify_one();
}

void WorkerPool::Shutdown() {
  {
    std::lock_guard lock(mutex);
    // Set under the mutex, so a worker between testing the condition and sleeping cannot miss the
    // wake-up.
    stopping = true;
  }
  ready.notify_all();
  for (auto& t : workers) {
    if (t.joinable()) t.join();
  }
}

IdleConnections::IdleConnections(std::function<void(int, int)> onReadable)
    : onReadable(std::move(onReadable)) {
  epollFd = epoll_create1(EPOLL_CLOEXEC);
  thread = std::thread([this] { Run(); });
}

IdleConnections::~IdleConnections() {
  Stop();
  if (epollFd >= 0) close(epollFd);
}

// Takes over the socket. On failure the callback gets -1 while the mutex is held, so it must not
// call back into this object.
void IdleConnections::Park(int sock, int served, Clock::time_point deadline) {
  std::lock_guard lock(mutex);
  if (stopping || epollFd < 0) {
    onReadable(sock, -1);
    return;
  }
  // Entered before the epoll add: an event may come at once, but Run needs this mutex to look the
  // socket up and so finds the entry.
  parked[sock] = {served, deadline};
  epoll_event ev{};
  ev.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
  ev.data.fd = sock;
  if (epoll_ctl(epollFd, EPOLL_CTL_ADD, sock, &ev) != 0) {
    parked.erase(sock);
    onReadable(sock, -1);
  }
}

size_t IdleConnections::Count() const {
  std::lock_guard lock(mutex);
  return parked.size();
}

void IdleConnections::Run() {
  epoll_event events[256];
  while (!stopping) {
    int n = epoll_wait(epollFd, events, 256, 100);
    std::vector<std::pair<int, int>> ready;
    {
      std::lock_guard lock(mutex);
      for (int i = 0; i < n; ++i) {
        int sock = events[i].data.fd;
        auto it = parked.find(sock);
        if (it == parked.end()) continue;
        ready.emplace_back(sock, it->second.served);
        parked.erase(it);
        // Removed so that the socket can be added afresh when it is parked again; adding a
        // registered one fails.
        epoll_ctl(epollFd, EPOLL_CTL_DEL, sock, nullptr);
      }
      // Readable sockets have left the map by now, so one that is also past its deadline is
      // served, not closed.
      auto now = Clock::now();
      for (auto it = parked.begin(); it != parked.end();) {
        if (it->second.deadline <= now) {
          epoll_ctl(epollFd, EPOLL_CTL_DEL, it->first, nullptr);
          ready.emplace_back(it->first, -1);
          it = parked.erase(it);
        } else {
          ++it;
        }
      }
    }
    for (auto [sock, served] : ready) onReadable(sock, served);
  }
}

void IdleConnections::Stop() {
  if (stopping.exchange(true)) return;
  if (thread.joinable()) thread.join();
  // Taken after the join, when Run can no longer remove entries. A later Park sees stopping under
  // this mutex and closes its socket itself.
  std::lock_guard lock(mutex);
  for (auto& [sock, p] : parked) {
    epoll_ctl(epollFd, EPOLL_CTL_DEL, sock, nullptr);
    onReadable(sock, -1);
  }
  parked.clear();
}

ConnectionQueue::ConnectionQueue(GuardedHttpServer& server, int threads)
    : server(server), pool(threads), idle([this, &server](int sock, int served) {
        if (served < 0) {
          server.Close(sock);  // idle too long, or the server is stopping
        } else {
          pool.Post([&server, sock, served] { server.ServeConnection(sock, served); });
        }
      }) {}

// The order matters: with the idle thread ended first, it cannot post a connection to a pool that
// drops it, which would leave the socket open and counted. Workers still running close what they
// try to park, and the pointer they read is cleared after they have joined.
void ConnectionQueue::shutdown() {
  idle.Stop();
  pool.Shutdown();
  server.queue = nullptr;
}

GuardedHttpServer::GuardedHttpServer(const HttpServerLimits& limits)
    : maxConnections(limits.maxConnections),
      maxRequestsPerConnection(limits.maxRequestsPerConnection),
      firstByteTimeout(limits.firstByteTimeout),
      keepAliveTimeout(limits.keepAliveTimeout),
      requestTimeout(limits.requestTimeout),
      writeTimeout(limits.writeTimeout),
      workerThreads(limits.workerThreads) {
  new_task_queue = [this] {
    auto* q = new ConnectionQueue(*this, workerThreads);
    queue = q;
    return q;
  };
  set_payload_max_length(limits.maxBodyBytes);
  set_keep_alive_max_count(static_cast<size_t>(limits.maxRequestsPerConnection));
  // The library takes whole seconds: 5000 ms gives 5, while 500 ms would give 0 and is raised to
  // 1.
  set_keep_alive_timeout(
      std::max<time_t>(1, static_cast<time_t>(limits.keepAliveTimeout.count() / 1000)));
}

void GuardedHttpServer::WidenBacklog(int backlog) {
  socket_t sock = svr_sock_;
  if (sock != INVALID_SOCKET) ::listen(sock, backlog);
}

void GuardedHttpServer::CloseAfterThisAnswer() { tlsCloseAfterAnswer = true; }

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
  // fetch_add returns the count before this socket: with a cap of 8192, the 8192nd sees 8191 and
  // is served, the next sees 8192 and is refused.
  if (openConnections.fetch_add(1) >= maxConnections) {
    RefuseBusy(sock);
    return false;
  }
  int yes = 1;
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  ServeConnection(sock, 0);
  return true;
}

// Ends by closing the socket or handing it to Park, after which it must not be touched, as another
// worker may already have it.
void GuardedHttpServer::ServeConnection(int sock, int served) {
  DeadlineStream stream(sock, writeTimeout);
  for (;;) {
    if (!is_running()) {
      Close(sock);
      return;
    }
    // Buffered bytes belong to a request sent right behind the last one. The stream is local to
    // this call, so parking now would lose them.
    if (!stream.HasBuffered()) {
      pollfd p{sock, POLLIN, 0};
      if (poll(&p, 1, 0) <= 0) {
        // Nothing to read yet: wait without holding a worker.
        ConnectionQueue* q = queue;
        if (!q) {
          Close(sock);
          return;
        }
        auto wait = served == 0 ? firstByteTimeout : keepAliveTimeout;
        q->idle.Park(sock, served, Clock::now() + wait);
        return;
      }
    }
    stream.SetDeadline(Clock::now() + requestTimeout);
    tlsCloseAfterAnswer = false;
    // With a limit of 1000, the request that finds served at 999 is the last, and its answer
    // announces the close.
    bool last = served + 1 >= maxRequestsPerConnection;
    bool closedByClient = false;
    bool ok = process_request(stream, last, closedByClient, nullptr);
    ++served;
    if (!ok || closedByClient || last || tlsCloseAfterAnswer || stream.Broken()) {
      if (tlsCloseAfterAnswer) {
        // Let the answer reach the client before the unread body resets the connection.
        ::shutdown(sock, SHUT_WR);
        char sink[4096];
        auto until = Clock::now() + std::chrono::milliseconds(200);
        while (WaitFor(sock, POLLIN, until) && recv(sock, sink, sizeof sink, MSG_DONTWAIT) > 0) {
        }
      }
      tlsCloseAfterAnswer = false;
      Close(sock);
      return;
    }
  }
}

// Gives back the place under the cap, so each counted socket must come here exactly once.
void GuardedHttpServer::Close(int sock) {
  close(sock);
  openConnections.fetch_sub(1);
}

void GuardedHttpServer::RefuseBusy(int sock) {
  std::string body = "server busy: too many connections\n";
  std::string answer = "HTTP/1.1 503 Service Unavailable\r\nDate: " + HttpDateNow() +
                       "\r\nConnection: close\r\nRetry-After: 1\r\nContent-Type: text/plain\r\n"
                       "Content-Length: " +
                       std::to_string(body.size()) + "\r\n\r\n" + body;
  // One attempt without waiting, so a refusal does not hold up a worker; the socket is closed
  // whatever comes of it.
  send(sock, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  Close(sock);
}

}  // namespace bw::engine
