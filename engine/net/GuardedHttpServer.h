#pragma once
// The library's HTTP server with its connections handled by us: a fixed pool of workers that
// only ever run for a connection that has bytes to read, idle connections parked on one epoll
// thread, a whole-request deadline, a cap on open connections and an early refusal of large
// bodies. Private to the engine (it includes the library's header).
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpServer.h"

namespace bw::engine {

/// A fixed number of worker threads over one queue.
class WorkerPool {
 public:
  explicit WorkerPool(int threads);
  ~WorkerPool();
  void Post(std::function<void()> job);
  /// Runs the queued jobs, then joins the workers. Later posts are dropped.
  void Shutdown();

 private:
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::function<void()>> jobs;
  std::vector<std::thread> workers;
  bool stopping = false;
};

/// Connections waiting for their next request, watched by one thread. A readable one is handed
/// to `onReadable`; one idle past its deadline is closed.
class IdleConnections {
 public:
  using Clock = std::chrono::steady_clock;
  explicit IdleConnections(std::function<void(int sock, int served)> onReadable);
  ~IdleConnections();
  /// Watches `sock`; closes it at once when stopped.
  void Park(int sock, int served, Clock::time_point deadline);
  /// Closes every parked connection and stops the thread.
  void Stop();
  size_t Count() const;

 private:
  struct Parked {
    int served;
    Clock::time_point deadline;
  };
  void Run();
  std::function<void(int, int)> onReadable;
  int epollFd = -1;
  mutable std::mutex mutex;
  std::unordered_map<int, Parked> parked;
  std::atomic<bool> stopping{false};
  std::thread thread;
};

class GuardedHttpServer;

/// The task queue the library asks for when it starts listening: our pool and parking lot.
class ConnectionQueue final : public httplib::TaskQueue {
 public:
  ConnectionQueue(GuardedHttpServer& server, int threads);
  void enqueue(std::function<void()> fn) override { pool.Post(std::move(fn)); }
  void shutdown() override;
  GuardedHttpServer& server;
  WorkerPool pool;
  IdleConnections idle;
};

class GuardedHttpServer final : public httplib::Server {
 public:
  explicit GuardedHttpServer(const HttpServerLimits& limits);
  /// Lets more connections wait in the kernel than the library's small backlog.
  void WidenBacklog(int backlog);
  /// Marks the current request's connection to be closed after its answer (a refused body that
  /// was never read must not be parsed as the next request).
  static void CloseAfterThisAnswer();

 private:
  friend class ConnectionQueue;
  bool process_and_close_socket(socket_t sock) override;
  void ServeConnection(int sock, int served);
  void Close(int sock);
  void RefuseBusy(int sock);

  int maxConnections;
  int maxRequestsPerConnection;
  std::chrono::milliseconds firstByteTimeout;
  std::chrono::milliseconds keepAliveTimeout;
  std::chrono::milliseconds requestTimeout;
  std::chrono::milliseconds writeTimeout;
  int workerThreads;
  std::atomic<int> openConnections{0};
  std::atomic<ConnectionQueue*> queue{nullptr};
};

/// Today's date as an HTTP "Date" header value (IMF-fixdate), from the system clock.
std::string HttpDateNow();

}  // namespace bw::engine
