/*
 * Writes the objects breadth first. Run puts the root in a queue and calls the record function of
 * each entry; while that writes its members, Reference and SharedReference add the objects they
 * point to, so records follow in the order they were referred to. Lookup hands out ids at the
 * first mention, and ClassHeader shortens a layout the stream already holds. The ids therefore
 * depend on the order of calls, and swapping two of them can change the bytes.
 */
#include "core/nrbf/DirectWriter.h"

namespace bw::nrbf {

void DirectWriter::Run(const void* root, RecordFn write) {
  bool isNew = false;
  const int32_t rootId = Lookup(KeyKind::Unique, 0, {}, isNew);
  out.Byte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
  out.Int32(rootId);
  out.Int32(-1);
  out.Int32(1);
  out.Int32(0);
  queue_.push_back({rootId, root, write});
  for (size_t next = 0; next < queue_.size(); ++next) {
    const Queued q = queue_[next];  // writing may grow the queue
    q.write(*this, q.obj, q.id);
  }
  out.Byte(static_cast<uint8_t>(RecordType::MessageEnd));
}

// The counter moves even when a known string or shared object is found. With the counter at 5, the
// strings a, b, a get 5, 6, 5 and use up 7. An immediate repeat returns early and uses none, so
// the shortcut is part of the numbering.
int32_t DirectWriter::Lookup(KeyKind kind, int slot, std::string_view text, bool& isNew) {
  if (kind != KeyKind::Unique && kind == previousKind_ && slot == previousSlot_ &&
      text == previousText_) {
    isNew = false;
    return previousId_;
  }
  int32_t id = counter_++;
  isNew = true;
  if (kind == KeyKind::String) {
    auto [it, inserted] = strings_.try_emplace(text, id);
    isNew = inserted;
    id = it->second;
  } else if (kind == KeyKind::Shared) {
    if (static_cast<size_t>(slot) >= shared_.size())
      shared_.resize(static_cast<size_t>(slot) + 1, 0);
    if (shared_[static_cast<size_t>(slot)] != 0) {
      isNew = false;
      id = shared_[static_cast<size_t>(slot)];
    } else {
      shared_[static_cast<size_t>(slot)] = id;
    }
  }
  previousKind_ = kind;
  previousSlot_ = slot;
  previousText_ = text;
  previousId_ = id;
  return id;
}

int32_t DirectWriter::Library() {
  if (libraryId_ != 0) return libraryId_;
  bool isNew = false;
  libraryId_ = Lookup(KeyKind::Library, 0, {}, isNew);
  out.Byte(static_cast<uint8_t>(RecordType::BinaryLibrary));
  out.Int32(libraryId_);
  String(GameLibraryName());
  return libraryId_;
}

void DirectWriter::ClassHeader(const LayoutDesc& layout, int32_t id) {
  // The library is a record of its own, so it must go out before this one starts; the library ids
  // written below rely on it.
  if (layout.needsLibrary) Library();
  const auto slot = static_cast<size_t>(layout.nameSlot);
  if (slot >= layouts_.size()) layouts_.resize(slot + 1);
  FirstLayout& first = layouts_[slot];
  // Only the first layout of a name can be pointed to. For layouts A, B, A, B under one name the
  // stream gets A in full, B in full, a reference to A, and B in full again.
  if (first.id != 0 && first.signature == layout.signature) {
    out.Byte(static_cast<uint8_t>(RecordType::ClassWithId));
    out.Int32(id);
    out.Int32(first.id);
    return;
  }
  out.Byte(static_cast<uint8_t>(layout.game ? RecordType::ClassWithMembersAndTypes
                                            : RecordType::SystemClassWithMembersAndTypes));
  out.Int32(id);
  String(layout.name);
  out.Int32(static_cast<int32_t>(layout.members.size()));
  for (const auto& m : layout.members) String(m.first);
  for (const auto& m : layout.members) out.Byte(static_cast<uint8_t>(m.second.binaryType));
  for (const auto& m : layout.members) TypeInfo(m.second);
  if (layout.game) out.Int32(libraryId_);
  if (first.id == 0) first = {id, layout.signature};
}

void DirectWriter::TypeInfo(const MemberType& t) {
  switch (t.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      out.Byte(static_cast<uint8_t>(t.primitive));
      break;
    case BinaryType::SystemClass:
      String(t.className);
      break;
    case BinaryType::Class:
      String(t.className);
      out.Int32(libraryId_);
      break;
    default:
      break;
  }
}

// Only the pointer is queued, so `obj` must stay alive and in place until Run writes it.
void DirectWriter::Reference(const void* obj, RecordFn write) {
  bool isNew = false;
  const int32_t id = Lookup(KeyKind::Unique, 0, {}, isNew);
  queue_.push_back({id, obj, write});
  Reference(id);
}

void DirectWriter::SharedReference(int slot, const void* obj, RecordFn write) {
  bool isNew = false;
  const int32_t id = Lookup(KeyKind::Shared, slot, {}, isNew);
  if (isNew) queue_.push_back({id, obj, write});
  Reference(id);
}

void DirectWriter::StringValue(std::string_view text) {
  bool isNew = false;
  const int32_t id = Lookup(KeyKind::String, 0, text, isNew);
  if (!isNew) return Reference(id);
  out.Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
  out.Int32(id);
  String(text);
}

// Picks the shortest form: 255 nulls fit the one-byte count, 256 need the four-byte one. Zero
// writes nothing.
void DirectWriter::FlushNulls(int64_t& nulls) {
  if (nulls == 1) {
    out.Byte(static_cast<uint8_t>(RecordType::ObjectNull));
  } else if (nulls > 1 && nulls < 256) {
    out.Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
    out.Byte(static_cast<uint8_t>(nulls));
  } else if (nulls >= 256) {
    out.Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
    out.Int32(static_cast<int32_t>(nulls));
  }
  nulls = 0;
}

void DirectWriter::String(std::string_view s) {
  auto len = static_cast<uint32_t>(s.size());
  // The loop runs once even for length 0, which gives a single zero byte.
  do {
    uint8_t b = len & 0x7f;
    len >>= 7;
    if (len) b |= 0x80;
    out.Byte(b);
  } while (len);
  if (s.size() <= 256) return out.Small(s.data(), s.size());
  // Longer texts go out 64 characters at a time (a piece can pass 256 bytes only when the
  // text is not valid UTF-8).
  size_t pos = 0;
  while (pos < s.size()) {
    size_t end = pos;
    for (int chars = 0; chars < 64 && end < s.size(); ++chars) {
      // Continuation bytes stay with their lead byte, so no valid character is split; 64
      // characters of at most four bytes make the 256 that Small is given.
      ++end;
      while (end < s.size() && (static_cast<uint8_t>(s[end]) & 0xC0) == 0x80) ++end;
    }
    if (end - pos <= 256) {
      out.Small(s.data() + pos, end - pos);
    } else {
      out.Big(s.data() + pos, end - pos);
    }
    pos = end;
  }
}

}  // namespace bw::nrbf
