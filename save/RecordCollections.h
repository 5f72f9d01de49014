#pragma once
// The list and dictionary the saved records are made of: insertion-ordered, and elements keep
// their address when the collection grows (record lookups hand out references into them).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <utility>

namespace bw {

/// An ordered list of values.
template <typename T>
class List {
 public:
  List() = default;
  List(std::initializer_list<T> items) : items_(items) {}

  T& Add(T item) { return items_.emplace_back(std::move(item)); }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool Contains(const T& item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end();
  }
  T& operator[](int32_t i) { return items_[static_cast<size_t>(i)]; }
  const T& operator[](int32_t i) const { return items_[static_cast<size_t>(i)]; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  friend bool operator==(const List&, const List&) = default;

 private:
  std::deque<T> items_;
};

/// A map that enumerates its entries in the order they were added.
template <typename K, typename V>
class Dictionary {
 public:
  using Entry = std::pair<K, V>;

  Dictionary() = default;
  Dictionary(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Add(e.first, e.second);
  }

  V* Find(const K& key) {
    for (auto& e : entries_) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  const V* Find(const K& key) const { return const_cast<Dictionary*>(this)->Find(key); }
  bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
  /// Adds an entry for a key that is not present yet.
  V& Add(K key, V value) { return entries_.emplace_back(std::move(key), std::move(value)).second; }
  /// The value of `key`, added with a default value when missing.
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    return Add(key, V{});
  }
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  friend bool operator==(const Dictionary&, const Dictionary&) = default;

 private:
  std::deque<Entry> entries_;
};

}  // namespace bw
