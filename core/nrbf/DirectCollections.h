/*
 * Writes lists and dictionaries straight to the stream and reads them back. Writing goes in
 * stages: Write registers the collection with the DirectWriter, WriteRecord emits its class
 * record, and WriteItems or WritePairs emits the array that record refers to. Reading mirrors
 * this: Target clears the destination, Fill reads the class record and passes the size or hash
 * size and the version on to FillItems or FillPairs, which read the array and hand the contents to
 * Restore. The reader holds destinations by address, so a collection must stay in place until its
 * array and elements have been read.
 */
#pragma once
// Direct<T> for the platform's generic collections (see DirectTraits.h): a list is a record
// with "_items" (an array as long as its capacity), "_size" and "_version"; a dictionary a
// record with "Version", "Comparer", "HashSize" and, once it has a table, "KeyValuePairs".
#include <algorithm>
#include <vector>

#include "core/nrbf/DirectTraits.h"

namespace bw::nrbf {

template <typename T>
struct Direct<List<T>> {
  static constexpr bool Primitive = false;
  static constexpr bool Referenced = true;
  static constexpr BinaryType Binary = BinaryType::SystemClass;
  static constexpr PrimitiveType Code = PrimitiveType::None;
  using E = Direct<T>;
  // When true, the slots past the size are read back as well, so that a later write can put them
  // out again through StaleSlots().
  static constexpr bool Stale = KeepsStaleSlots<T>::value;

  // The address of the returned layout matters: Fill compares it with l.checkedFor, so repeated
  // calls must return the same object for that shortcut to work.
  static const LayoutDesc& Layout() {
    return CachedLayout([] {
      const MemberType int32 = MemberType::Primitive(PrimitiveType::Int32);
      return LayoutDesc{Traits<List<T>>::TypeName(),
                        false,
                        {{"_items", ArrayMemberType<T>()}, {"_size", int32}, {"_version", int32}}};
    });
  }
  /// The items array's kind, as the general writer keys the shared empty array.
  static ArrayKind Kind() {
    if constexpr (E::Primitive) return ArrayKind::Primitive;
    if constexpr (E::Binary == BinaryType::String) return ArrayKind::String;
    return ArrayKind::Typed;
  }
  static int EmptySlot() {
    return CachedSlot([] {
      const MemberType e = Traits<T>::Type();
      return "a:" + std::to_string(static_cast<int>(Kind())) + "/" +
             std::to_string(static_cast<int>(e.binaryType)) + "/" +
             std::to_string(static_cast<int>(e.primitive)) + "/" + e.className;
    });
  }

  static bool IsNull(const List<T>&) { return false; }
  static void Write(DirectWriter& w, const List<T>& v) { w.Reference(&v, &WriteRecord); }
  static void WriteRecord(DirectWriter& w, const void* obj, int32_t id) {
    const auto& list = *static_cast<const List<T>*>(obj);
    w.ClassHeader(Layout(), id);
    // A list of capacity 0 refers to an array shared through EmptySlot(), whose key holds the
    // array kind and the element type, so two such lists of one element type use the same array.
    // An empty list with capacity 4 still gets its own array of 4 slots.
    if (list.Capacity() == 0) {
      w.SharedReference(EmptySlot(), &list, &WriteItems);
    } else {
      w.Reference(&list, &WriteItems);
    }
    w.out.Int32(list.Count());
    w.out.Int32(list.Version());
  }
  static void WriteItems(DirectWriter& w, const void* obj, int32_t id) {
    const auto& list = *static_cast<const List<T>*>(obj);
    const int32_t capacity = list.Capacity();
    if constexpr (E::Primitive) {
      w.out.Byte(Rt(RecordType::ArraySinglePrimitive));
      w.out.Int32(id);
      w.out.Int32(capacity);
      w.out.Byte(static_cast<uint8_t>(E::Code));
      // The platform writes the contents in blocks of 4096 bytes.
      uint8_t block[4096];
      size_t used = 0;
      auto put = [&](const T& v) {
        const uint64_t bits = E::ToBits(v);
        // Low byte first: the 4-byte value 0x01020304 goes out as 04 03 02 01.
        for (int b = 0; b < E::Size; ++b) block[used++] = static_cast<uint8_t>(bits >> (8 * b));
        // The block is flushed as soon as one more element would not fit, so the line above needs
        // no bounds check. With 4-byte elements the 1024th fills the block, 4096 + 4 exceeds 4096,
        // and the full block goes out.
        if (used + E::Size > sizeof block) {
          w.out.Big(block, used);
          used = 0;
        }
      };
      for (const auto& item : list) put(item);
      for (const auto& old : list.StaleSlots()) put(old);
      // Pads to the capacity announced in the header: with capacity 8, 3 items and 2 stale values,
      // the loop starts at 5 and adds 3 defaults. Items and stale values together must not exceed
      // the capacity, or the array would be longer than its header says.
      for (int64_t i = static_cast<int64_t>(list.size() + list.StaleSlots().size()); i < capacity;
           ++i)
        put(T{});
      if (used > 0) w.out.Big(block, used);
    } else {
      WriteElements(w, list, id);
    }
  }
  static void WriteElements(DirectWriter& w, const List<T>& list, int32_t id) {
    const int32_t capacity = list.Capacity();
    if constexpr (E::Binary == BinaryType::String) {
      w.out.Byte(Rt(RecordType::ArraySingleString));
      w.out.Int32(id);
      w.out.Int32(capacity);
    } else {
      const MemberType element = Traits<T>::Type();
      // Called ahead of the record's first byte although the id is used only at the end of the
      // header: the format wants a library record before the record that names it, not in the
      // middle of it.
      if (element.binaryType == BinaryType::Class) w.Library();
      w.out.Byte(Rt(RecordType::BinaryArray));
      w.out.Int32(id);
      // Array type 0 is a single-dimensional array; its rank, 1, and its one length follow.
      w.out.Byte(0);
      w.out.Int32(1);
      w.out.Int32(capacity);
      w.out.Byte(static_cast<uint8_t>(element.binaryType));
      w.String(element.className);
      if (element.binaryType == BinaryType::Class) w.out.Int32(w.Library());
    }
    if (capacity == 0) return;
    int64_t nulls = 0;
    // Nulls are only counted until a real value or the end of the array comes. For a, null, null,
    // b this writes a, one run of 2 and then b; the flush must come before the value, or the
    // elements would change places.
    auto put = [&](const T& v) {
      if (E::IsNull(v)) {
        ++nulls;
        return;
      }
      w.FlushNulls(nulls);
      E::Write(w, v);
    };
    for (const auto& item : list) put(item);
    for (const auto& old : list.StaleSlots()) put(old);
    for (int64_t i = static_cast<int64_t>(list.size() + list.StaleSlots().size()); i < capacity;
         ++i) {
      // Unused slots of a nullable element type join the pending run of nulls; for other types a
      // default value is written out per slot.
      if constexpr (Traits<T>::Nullable) {
        ++nulls;
      } else {
        put(T{});
      }
    }
    w.FlushNulls(nulls);
  }

  static void ReadNull(List<T>& out) { out = List<T>(); }
  static void ReadRecord(DirectReader& r, uint8_t type, List<T>& out) {
    ReadReference(r, type, out);
  }
  static void* Target(List<T>& out) {
    out = List<T>();
    return &out;
  }
  static void Fill(DirectReader& r, RecordType type, DirectReader::Fill& f) {
    auto& list = *static_cast<List<T>*>(f.target);
    DirectReader::Check(IsClassRecord(Rt(type)));
    DirectReader::LayoutRec& l = r.ClassLayout(type, f.id);
    // The comparison by member names and types is done once per stored layout; further lists whose
    // records share that layout skip it.
    if (l.checkedFor != &Layout()) {
      DirectReader::Check(SameLayout(r, l, Layout()));
      l.checkedFor = &Layout();
    }
    const uint8_t itemsType = r.ValueRecord();
    // 0 stands for a null array. Such a list must have size 0 and is restored at once, without
    // waiting for an array.
    int32_t items = 0;
    if (itemsType == Rt(RecordType::MemberReference)) {
      items = r.I32();
    } else {
      DirectReader::Check(itemsType == Rt(RecordType::ObjectNull));
    }
    const int32_t size = r.I32();
    const int32_t version = r.I32();
    if (items == 0) {
      DirectReader::Check(size == 0);
      list.Restore({}, 0, version);
      return;
    }
    // The array is a separate record, so size and version travel with the request: FillItems gets
    // them as f.a and f.b. Empty gets no reader, as an array without elements has nothing left to
    // read.
    r.ListItems(items, &FillItems, &Empty, &list, size, version);
  }
  static void Empty(void* target, int32_t size, int32_t version) {
    DirectReader::Check(size == 0);
    static_cast<List<T>*>(target)->Restore({}, 0, version);
  }

  /// The items array: elements up to the size, then (for element types whose removed values
  /// stay in their slots) the old values up to the last non-default slot.
  static void FillItems(DirectReader& r, RecordType type, DirectReader::Fill& f) {
    auto& list = *static_cast<List<T>*>(f.target);
    const int32_t size = f.a;
    size_t length = 0;
    if constexpr (E::Primitive) {
      DirectReader::Check(type == RecordType::ArraySinglePrimitive);
      length = r.SingleArrayHeader(type, E::Code);
    } else if constexpr (E::Binary == BinaryType::String) {
      DirectReader::Check(type == RecordType::ArraySingleString);
      length = r.SingleArrayHeader(type, PrimitiveType::None);
    } else {
      DirectReader::Check(type == RecordType::BinaryArray);
      length = r.BinaryArrayHeader(E::Binary);
    }
    // With length 8 and size 3, count is 3 and the 5 remaining slots lie past the size; a size
    // above the length would make length - count below wrap around.
    DirectReader::Check(size >= 0 && static_cast<size_t>(size) <= length);
    if (length == 0) r.EmptyArray(f.id);
    const auto count = static_cast<size_t>(size);
    const auto capacity = static_cast<int32_t>(length);
    if constexpr (E::Primitive) {
      std::vector<T> items(count);
      for (auto& item : items) item = E::FromBits(r.Bits(E::Size));
      std::vector<T> past(length - count);
      for (auto& item : past) item = E::FromBits(r.Bits(E::Size));
      // Primitive slots cannot be null, so the null flags are all 0 and StaleOf trims by default
      // value alone.
      list.Restore(std::move(items), capacity, f.b,
                   StaleOf(past, std::vector<uint8_t>(past.size(), 0)));
    } else if constexpr (E::Referenced) {
      // The list gets its elements before they are read, because ReadElements passes out their
      // addresses as destinations for records that come later. The list must not be resized until
      // those are filled. No past vectors are given, so a referenced element type must not be
      // Stale as well.
      list.Restore(std::vector<T>(count), capacity, f.b);
      ReadElements(
          r, length, count, [&](size_t i) -> T& { return list[i]; }, nullptr, nullptr);
    } else {
      std::vector<T> items(count);
      std::vector<T> past;
      std::vector<uint8_t> pastNull;
      if constexpr (Stale) {
        past.resize(length - count);
        pastNull.resize(length - count, 0);
      }
      ReadElements(
          r, length, count, [&](size_t i) -> T& { return items[i]; }, &past, &pastNull);
      list.Restore(std::move(items), capacity, f.b, StaleOf(past, pastNull));
    }
  }

  template <typename At>
  static void ReadElements(DirectReader& r, size_t length, size_t count, At at,
                           std::vector<T>* past, std::vector<uint8_t>* pastNull) {
    size_t i = 0;
    while (i < length) {
      const uint8_t type = r.ValueRecord();
      if (const size_t nulls = r.NullRun(type)) {
        // Keeps a run inside the array: at slot 5 of 8 it may cover at most 3 slots. Without this,
        // the loop below would index past the end of pastNull.
        DirectReader::Check(nulls <= length - i);
        // A run may cross the size. With count 3, a run of 4 from slot 2 makes element 2 null and
        // marks entries 0 to 2 of pastNull.
        for (size_t k = i; k < i + nulls; ++k) {
          if (k < count) {
            E::ReadNull(at(k));
          } else if constexpr (Stale) {
            (*pastNull)[k - count] = 1;
          }
        }
        i += nulls;
        continue;
      }
      if (i < count) {
        E::ReadRecord(r, type, at(i));
      } else if constexpr (Stale) {
        E::ReadRecord(r, type, (*past)[i - count]);
      } else {
        // Past the size the general reader parses but never reads: take only strings.
        DirectReader::Check(type == Rt(RecordType::BinaryObjectString));
        r.StringRecord();
      }
      ++i;
    }
  }

  /// The slots past the size up to the last one holding a non-default value (a null slot
  /// counts as default there, and a null one before it cannot be read).
  static std::vector<T> StaleOf(std::vector<T>& past, const std::vector<uint8_t>& pastNull) {
    if constexpr (!Stale) {
      return {};
    } else {
      // For numbers, past slots 7, 0, 4, 0 give end = 3 and keep 7, 0, 4. The dropped tail is not
      // lost, since WriteItems and WriteElements fill up to the capacity with defaults or nulls.
      size_t end = past.size();
      while (end > 0 && (pastNull[end - 1] || E::IsDefault(past[end - 1]))) --end;
      for (size_t k = 0; k < end; ++k) DirectReader::Check(!pastNull[k]);
      past.resize(end);
      return std::move(past);
    }
  }
};

template <typename K, typename V>
struct Direct<Dictionary<K, V>> {
  static constexpr bool Primitive = false;
  static constexpr bool Referenced = true;
  static constexpr BinaryType Binary = BinaryType::SystemClass;
  static constexpr PrimitiveType Code = PrimitiveType::None;
  using Tr = Traits<Dictionary<K, V>>;

  static const LayoutDesc& Plain() {
    return CachedLayout([] {
      const MemberType int32 = MemberType::Primitive(PrimitiveType::Int32);
      return LayoutDesc{Tr::TypeName(),
                        false,
                        {{"Version", int32},
                         {"Comparer", MemberType::SystemClass(ComparerName<K>())},
                         {"HashSize", int32}}};
    });
  }
  static const LayoutDesc& WithPairs() {
    return CachedLayout([] {
      LayoutDesc l = Plain();
      l.members.push_back({"KeyValuePairs", MemberType::SystemClass(Tr::PairArrayName())});
      return l;
    });
  }
  static const LayoutDesc& Pair() {
    return CachedLayout([] {
      return LayoutDesc{
          Tr::PairName(), false, {{"key", Traits<K>::Type()}, {"value", Traits<V>::Type()}}};
    });
  }
  static const LayoutDesc& Comparer() {
    return CachedLayout([] { return LayoutDesc{ComparerName<K>(), false, {}}; });
  }
  static int ComparerSlot() {
    return CachedSlot([] { return "c:" + ComparerName<K>(); });
  }

  static bool IsNull(const Dictionary<K, V>&) { return false; }
  static void Write(DirectWriter& w, const Dictionary<K, V>& v) { w.Reference(&v, &WriteRecord); }
  static void WriteRecord(DirectWriter& w, const void* obj, int32_t id) {
    const auto& d = *static_cast<const Dictionary<K, V>*>(obj);
    // The same test picks the layout here and writes the fourth member below; the two must agree,
    // or the header would promise a member that does not follow. A dictionary with a table but no
    // entries still writes a pair array, of length 0.
    w.ClassHeader(d.HashSize() != 0 ? WithPairs() : Plain(), id);
    w.out.Int32(d.Version());
    // All dictionaries with this comparer name share one comparer record; no object is passed
    // because WriteComparer ignores it.
    w.SharedReference(ComparerSlot(), nullptr, &WriteComparer);
    w.out.Int32(d.HashSize());
    if (d.HashSize() != 0) w.Reference(&d, &WritePairs);
  }
  static void WriteComparer(DirectWriter& w, const void*, int32_t id) {
    w.ClassHeader(Comparer(), id);
  }
  static void WritePairs(DirectWriter& w, const void* obj, int32_t id) {
    const auto& d = *static_cast<const Dictionary<K, V>*>(obj);
    w.out.Byte(Rt(RecordType::BinaryArray));
    w.out.Int32(id);
    w.out.Byte(0);
    w.out.Int32(1);
    w.out.Int32(d.Count());
    w.out.Byte(static_cast<uint8_t>(BinaryType::SystemClass));
    w.String(Tr::PairName());
    const LayoutDesc& pair = Pair();
    for (const auto& [key, value] : d) {
      // Pairs are value types, so they stand inline in the array with an id from ValueTypeId()
      // instead of going through Reference. Key and value must follow in the order of the Pair()
      // layout.
      w.ClassHeader(pair, w.ValueTypeId());
      WriteMember(w, key);
      WriteMember(w, value);
    }
  }

  static void ReadNull(Dictionary<K, V>& out) { out = Dictionary<K, V>(); }
  static void ReadRecord(DirectReader& r, uint8_t type, Dictionary<K, V>& out) {
    ReadReference(r, type, out);
  }
  static void* Target(Dictionary<K, V>& out) {
    out = Dictionary<K, V>();
    return &out;
  }
  static void Fill(DirectReader& r, RecordType type, DirectReader::Fill& f) {
    auto& d = *static_cast<Dictionary<K, V>*>(f.target);
    DirectReader::Check(IsClassRecord(Rt(type)));
    DirectReader::LayoutRec& l = r.ClassLayout(type, f.id);
    // Either layout is accepted, and checkedFor remembers which one matched; further down it
    // decides whether a fourth member is there to be read.
    if (l.checkedFor != &Plain() && l.checkedFor != &WithPairs()) {
      if (SameLayout(r, l, Plain())) {
        l.checkedFor = &Plain();
      } else {
        DirectReader::Check(SameLayout(r, l, WithPairs()));
        l.checkedFor = &WithPairs();
      }
    }
    const int32_t version = r.I32();
    const uint8_t comparer = r.ValueRecord();
    if (comparer == Rt(RecordType::MemberReference)) {
      // The comparer's contents are not used, so its id is reported as unfollowed instead of being
      // queued for reading.
      r.Unfollowed(r.I32());
    } else {
      DirectReader::Check(comparer == Rt(RecordType::ObjectNull));
    }
    const int32_t hashSize = r.I32();
    DirectReader::Check(hashSize >= 0);
    int32_t pairs = 0;
    if (l.checkedFor == &WithPairs()) {
      const uint8_t pairsType = r.ValueRecord();
      if (pairsType == Rt(RecordType::MemberReference)) {
        pairs = r.I32();
      } else {
        DirectReader::Check(pairsType == Rt(RecordType::ObjectNull));
      }
    }
    if (hashSize == 0) {
      DirectReader::Check(pairs == 0);  // an unread object
      DirectReader::Check(d.Restore(0, version, {}));
      return;
    }
    // A table needs its pair array: a hash size of 3 with the three-member layout, or with a null
    // array, fails here.
    DirectReader::Check(pairs != 0);
    // Hash size and version come back in FillPairs as f.a and f.b, where Restore needs them
    // together with the pairs.
    r.Expect(pairs, &FillPairs, &d, hashSize, version);
  }
  static void FillPairs(DirectReader& r, RecordType type, DirectReader::Fill& f) {
    auto& d = *static_cast<Dictionary<K, V>*>(f.target);
    DirectReader::Check(type == RecordType::BinaryArray);
    const size_t length = r.BinaryArrayHeader(BinaryType::SystemClass);
    std::vector<std::pair<K, V>> pairs(length);
    // The final address of a value is unknown until Restore has put the pairs into the dictionary,
    // so referenced values are queued without a target first. If pair 0 is null and pair 1 a
    // reference, queued holds SIZE_MAX and then the queue entry of pair 1.
    std::vector<size_t> queued;  // for referenced values: the queue entry of each pair, or SIZE_MAX
    if constexpr (Direct<V>::Referenced) queued.resize(length, SIZE_MAX);
    for (size_t i = 0; i < length; ++i) {
      const uint8_t pairType = r.ValueRecord();
      DirectReader::Check(IsClassRecord(pairType));
      // The id stands ahead of the class layout in the stream, so it must be taken first.
      const int32_t id = r.NewObject();
      DirectReader::LayoutRec& l = r.ClassLayout(static_cast<RecordType>(pairType), id);
      if (l.checkedFor != &Pair()) {
        DirectReader::Check(SameLayout(r, l, Pair()));
        l.checkedFor = &Pair();
      }
      ReadMember(r, pairs[i].first);
      if constexpr (Direct<V>::Referenced) {
        const uint8_t valueType = r.ValueRecord();
        if (valueType == Rt(RecordType::ObjectNull)) {
          Direct<V>::ReadNull(pairs[i].second);
        } else {
          DirectReader::Check(valueType == Rt(RecordType::MemberReference));
          queued[i] = r.Expect(r.I32(), &Direct<V>::Fill, nullptr);
        }
      } else {
        ReadMember(r, pairs[i].second);
      }
    }
    // The loop below matches entries to queued by position, so the restored dictionary must
    // iterate over the pairs in stored order, with one entry for each.
    DirectReader::Check(d.Restore(f.a, f.b, std::move(pairs)));
    if constexpr (Direct<V>::Referenced) {
      size_t i = 0;
      for (auto& entry : d) {
        // Target clears a collection value and gives its address inside the dictionary, which must
        // then stay unchanged until the queued record has been read into it.
        if (queued[i] != SIZE_MAX) r.QueuedAt(queued[i]).target = Direct<V>::Target(entry.second);
        ++i;
      }
    }
  }
};

}  // namespace bw::nrbf
