#pragma once
// An in-memory byte buffer that grows like the platform's memory stream: when a write needs
// more room, the capacity becomes the largest of the needed size, 256 and twice the old one.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bw {

class GrowableBuffer {
 public:
  void Write(const void* data, size_t size);
  void WriteByte(uint8_t b) { Write(&b, 1); }

  size_t Length() const { return length_; }
  size_t Capacity() const { return backing_.size(); }
  /// The whole backing array: the written bytes followed by zeros up to the capacity.
  const std::vector<uint8_t>& Backing() const { return backing_; }
  /// Only the written bytes.
  std::vector<uint8_t> Written() const {
    return {backing_.begin(), backing_.begin() + static_cast<std::ptrdiff_t>(length_)};
  }

 private:
  std::vector<uint8_t> backing_;
  size_t length_ = 0;
};

}  // namespace bw
