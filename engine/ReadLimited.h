#pragma once
// Reads a whole file or standard input, refusing anything longer than a stated limit, so an
// endless or huge input (a device, a pipe, a stray large file) cannot exhaust the memory.
#include <cstddef>
#include <string>

namespace bw::engine {

/// Reads all of `path` ("-" for standard input) into `out` when it is at most `limit`
/// bytes. Returns the empty text on success, else a one-line message naming the file
/// (or `what` for standard input) and, when it is too large, the limit.
std::string ReadLimited(const std::string& path, size_t limit, std::string& out,
                        const std::string& what = "standard input");

/// A size as people read it: "512 bytes", "64 KiB", "16 MiB".
std::string SizeText(size_t bytes);

}  // namespace bw::engine
