/*
 * Loads a file or standard input through raw descriptor reads and reports failures as text. Data
 * is gathered in blocks and checked against the limit before each append, so the output never
 * grows past it.
 */
#include "engine/ReadLimited.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bw::engine {

std::string SizeText(size_t bytes) {
  // Units are used only when they divide evenly: 65536 gives "64 KiB", 1536 stays "1536 bytes".
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string ReadLimited(const std::string& path, size_t limit, std::string& out,
                        const std::string& what) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? what : path;
  const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "cannot read " + name + ": " + std::strerror(errno);
  out.clear();
  std::string error;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + name + ": " + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    // out never exceeds limit, so the subtraction cannot wrap; input of exactly limit bytes
    // passes.
    if (static_cast<size_t>(n) > limit - out.size()) {
      error = name + " is larger than " + SizeText(limit);
      break;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
  if (!standardInput) close(fd);
  // A failure leaves no partial data behind.
  if (!error.empty()) out.clear();
  return error;
}

}  // namespace bw::engine
