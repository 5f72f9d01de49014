#pragma once
// An insertion-ordered dictionary that keeps the platform's bookkeeping: entries live in
// slots (which keep their address while the dictionary grows), a removed slot is reused by the next
// add (last removed first), enumeration goes in slot order, the hash-table size follows the
// platform's prime table, and every change bumps a modification counter. All of it is saved, so the
// saved order and numbers match.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bw {

namespace hash_primes {
/// The smallest table size of the platform's prime table (or a prime found past it) >= min.
int32_t GetPrime(int32_t min);
/// The size the table grows to when it is full.
int32_t ExpandPrime(int32_t oldSize);
}  // namespace hash_primes

template <typename K, typename V>
class Dictionary {
 public:
  using value_type = std::pair<const K, V>;

  template <bool Const>
  class Iter {
   public:
    using Owner = std::conditional_t<Const, const Dictionary, Dictionary>;
    using Ref = std::conditional_t<Const, const value_type&, value_type&>;
    Iter(Owner* d, size_t i) : d_(d), i_(i) { Skip(); }
    Ref operator*() const { return *d_->slots_[i_].kv; }
    auto* operator->() const { return &*d_->slots_[i_].kv; }
    Iter& operator++() {
      ++i_;
      Skip();
      return *this;
    }
    bool operator==(const Iter& o) const { return i_ == o.i_; }

   private:
    void Skip() {
      while (i_ < d_->slots_.size() && !d_->slots_[i_].kv) ++i_;
    }
    Owner* d_;
    size_t i_;
  };
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  Dictionary() = default;
  Dictionary(std::initializer_list<std::pair<K, V>> items) {
    for (const auto& [k, v] : items) TryAdd(k, v);
  }
  Dictionary(const Dictionary& o) { *this = o; }
  Dictionary& operator=(const Dictionary& o) {
    if (this != &o) {
      slots_.clear();
      for (const auto& s : o.slots_) {
        Slot copy;
        copy.next = s.next;
        if (s.kv) copy.kv.emplace(s.kv->first, s.kv->second);
        slots_.push_back(std::move(copy));
      }
      index_ = o.index_;
      freeList_ = o.freeList_;
      freeCount_ = o.freeCount_;
      hashSize_ = o.hashSize_;
      version_ = o.version_;
    }
    return *this;
  }
  Dictionary(Dictionary&&) noexcept = default;
  Dictionary& operator=(Dictionary&&) noexcept = default;

  size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  int32_t Count() const { return static_cast<int32_t>(index_.size()); }
  int32_t HashSize() const { return hashSize_; }
  int32_t Version() const { return version_; }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, slots_.size()}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, slots_.size()}; }

  bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second].kv->second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second].kv->second;
  }
  bool TryGetValue(const K& key, V& out) const {
    const V* v = Find(key);
    if (v) out = *v;
    return v != nullptr;
  }
  /// The value of an existing key; throws std::out_of_range for a missing one.
  V& At(const K& key) {
    V* v = Find(key);
    if (!v) throw std::out_of_range("Dictionary::At: missing key");
    return *v;
  }
  const V& At(const K& key) const {
    const V* v = Find(key);
    if (!v) throw std::out_of_range("Dictionary::At: missing key");
    return *v;
  }
  /// The value of `key`, added with a default value when missing. Changing the value through
  /// the reference does not count as a modification; Set() does.
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    return Insert(key, V{});
  }

  /// Adds a key that is not present yet; throws std::invalid_argument for a present one.
  V& Add(const K& key, V value) {
    if (ContainsKey(key)) throw std::invalid_argument("Dictionary::Add: key already present");
    return Insert(key, std::move(value));
  }
  /// Adds a new key; false (and no change) when the key is already present.
  bool TryAdd(const K& key, V value) {
    if (ContainsKey(key)) return false;
    Insert(key, std::move(value));
    return true;
  }
  /// Adds or replaces, like the platform's indexer; always a modification.
  void Set(const K& key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      ++version_;
      return;
    }
    Insert(key, std::move(value));
  }
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const int32_t slot = it->second;
    index_.erase(it);
    slots_[static_cast<size_t>(slot)].kv.reset();
    slots_[static_cast<size_t>(slot)].next = freeList_;
    freeList_ = slot;
    ++freeCount_;
    ++version_;
    return true;
  }
  /// Removes everything; a modification even when empty, as on the platform.
  void Clear() {
    slots_.clear();
    index_.clear();
    freeList_ = -1;
    freeCount_ = 0;
    ++version_;
  }

  /// Rebuilds the state a loaded save describes: the stored table size, then the pairs
  /// added in order, then the stored counter. False on a repeated key.
  bool Restore(int32_t hashSize, int32_t version, std::vector<std::pair<K, V>> pairs) {
    *this = Dictionary();
    hashSize_ = hashSize;
    for (auto& [k, v] : pairs) {
      if (ContainsKey(k)) return false;
      Insert(k, std::move(v));
    }
    version_ = version;
    return true;
  }

  /// Equal keys with equal values in equal enumeration order.
  friend bool operator==(const Dictionary& a, const Dictionary& b) {
    if (a.size() != b.size()) return false;
    auto i = a.begin();
    auto j = b.begin();
    for (; i != a.end(); ++i, ++j) {
      if (!(i->first == j->first) || !(i->second == j->second)) return false;
    }
    return true;
  }

 private:
  struct Slot {
    std::optional<value_type> kv;
    int32_t next = -1;
  };

  V& Insert(const K& key, V value) {
    if (hashSize_ == 0) hashSize_ = hash_primes::GetPrime(0);
    size_t slot;
    if (freeCount_ > 0) {
      slot = static_cast<size_t>(freeList_);
      freeList_ = slots_[slot].next;
      --freeCount_;
    } else {
      if (static_cast<int64_t>(slots_.size()) >= hashSize_) {
        hashSize_ = hash_primes::ExpandPrime(static_cast<int32_t>(slots_.size()));
      }
      slot = slots_.size();
      slots_.emplace_back();
    }
    slots_[slot].kv.emplace(key, std::move(value));
    slots_[slot].next = -1;
    index_.emplace(key, static_cast<int32_t>(slot));
    ++version_;
    return slots_[slot].kv->second;
  }

  std::deque<Slot> slots_;
  std::unordered_map<K, int32_t> index_;
  int32_t freeList_ = -1;
  int32_t freeCount_ = 0;
  int32_t hashSize_ = 0;
  int32_t version_ = 0;
};

}  // namespace bw
