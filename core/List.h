#pragma once
// A list that keeps the platform's bookkeeping: a capacity that grows 0 -> 4 -> 8 -> ...
// doubling, and a modification counter bumped by every change, both of which are saved.
// Elements keep their address when the list grows (record lookups hand out references).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Farcount {
class BigDouble;
}

namespace bw {

struct DateTime;

/// Whether the platform leaves old values in a list's unused slots when elements are removed
/// (element types without references: numbers, enumerations, date-times, big numbers); for
/// other types the slots are cleared. The old values are saved with the list.
template <typename T>
struct KeepsStaleSlots : std::bool_constant<std::is_arithmetic_v<T> || std::is_enum_v<T>> {};
template <>
struct KeepsStaleSlots<DateTime> : std::true_type {};
template <>
struct KeepsStaleSlots<Farcount::BigDouble> : std::true_type {};

template <typename T>
class List {
 public:
  using value_type = T;
  using iterator = typename std::deque<T>::iterator;
  using const_iterator = typename std::deque<T>::const_iterator;

  List() = default;
  List(std::initializer_list<T> items) {
    for (const auto& item : items) Add(item);
  }
  /// An empty list with room for `capacity` items (like `new List<T>(capacity)`).
  static List WithCapacity(int32_t capacity) {
    List list;
    list.capacity_ = std::max(capacity, 0);
    return list;
  }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  int32_t Capacity() const { return capacity_; }
  int32_t Version() const { return version_; }

  /// Element access. Changing an element through the reference does not count as a
  /// modification; use Set() to replace an element the way the platform's indexer does.
  T& operator[](size_t i) { return items_.at(i); }
  const T& operator[](size_t i) const { return items_.at(i); }
  T& front() { return items_.front(); }
  const T& front() const { return items_.front(); }
  T& back() { return items_.back(); }
  const T& back() const { return items_.back(); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  T& Add(T item) {
    Grow(items_.size() + 1);
    items_.push_back(std::move(item));
    TakeSlot();
    ++version_;
    return items_.back();
  }
  void push_back(T item) { Add(std::move(item)); }
  void Insert(size_t index, T item) {
    if (index > items_.size()) throw std::out_of_range("List::Insert");
    Grow(items_.size() + 1);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    TakeSlot();
    ++version_;
  }
  void Set(size_t index, T item) {
    items_.at(index) = std::move(item);
    ++version_;
  }
  void RemoveAt(size_t index) {
    if (index >= items_.size()) throw std::out_of_range("List::RemoveAt");
    if constexpr (KeepsStaleSlots<T>::value) stale_.insert(stale_.begin(), items_.back());
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    ++version_;
  }
  bool Remove(const T& item) {
    const int32_t i = IndexOf(item);
    if (i < 0) return false;
    RemoveAt(static_cast<size_t>(i));
    return true;
  }
  void Clear() {
    if constexpr (KeepsStaleSlots<T>::value)
      stale_.insert(stale_.begin(), items_.begin(), items_.end());
    items_.clear();
    ++version_;
  }
  int32_t IndexOf(const T& item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  template <typename Less>
  void Sort(Less less) {
    std::stable_sort(items_.begin(), items_.end(), less);
    ++version_;
  }

  /// Old values in the slots after the last element (see KeepsStaleSlots); slots past them
  /// hold default values.
  const std::vector<T>& StaleSlots() const { return stale_; }

  /// Replaces the whole state, as a loaded save gives it. The capacity is at least the size
  /// plus the stale slots.
  void Restore(std::vector<T> items, int32_t capacity, int32_t version, std::vector<T> stale = {}) {
    items_.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    if constexpr (KeepsStaleSlots<T>::value) {
      stale_ = std::move(stale);
    } else {
      stale_.clear();
    }
    capacity_ = std::max<int64_t>(capacity, static_cast<int64_t>(items_.size() + stale_.size()));
    version_ = version;
  }

  /// Equal items in equal order; capacity and counter are bookkeeping and not compared.
  friend bool operator==(const List& a, const List& b) { return a.items_ == b.items_; }

 private:
  /// The slot the newest element went into no longer holds an old value.
  void TakeSlot() {
    if (!stale_.empty()) stale_.erase(stale_.begin());
  }
  /// Growing copies the elements into a fresh array: old values past them are gone.
  void Grow(size_t needed) {
    if (needed <= static_cast<size_t>(capacity_)) return;
    stale_.clear();
    int64_t next = capacity_ == 0 ? 4 : static_cast<int64_t>(capacity_) * 2;
    if (next > 0x7FEFFFFF) next = 0x7FEFFFFF;
    if (next < static_cast<int64_t>(needed)) next = static_cast<int64_t>(needed);
    capacity_ = static_cast<int32_t>(next);
  }

  std::deque<T> items_;
  std::vector<T> stale_;
  int32_t capacity_ = 0;
  int32_t version_ = 0;
};

}  // namespace bw
