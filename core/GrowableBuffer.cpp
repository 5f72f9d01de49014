/*
 * Appends bytes to a zero-filled vector whose size is the capacity, while length_ marks where the
 * written bytes end.
 */
#include "core/GrowableBuffer.h"

#include <algorithm>
#include <cstring>

namespace bw {

void GrowableBuffer::Write(const void* data, size_t size) {
  if (size == 0) return;
  const size_t needed = length_ + size;
  if (needed > backing_.size()) {
    backing_.resize(std::max({needed, size_t{256}, backing_.size() * 2}), 0);
  }
  std::memcpy(backing_.data() + length_, data, size);
  length_ = needed;
}

}  // namespace bw
