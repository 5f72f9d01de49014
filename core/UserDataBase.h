#pragma once
// Saved records: process-wide singletons created on first use from the preference store.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "core/DataBaseRegistry.h"
#include "core/RecordCodec.h"
#include "engine/PreferenceStore.h"

namespace bw {

/// The abstract saved record, as the registry holds it.
template <>
class UserDataBase<void> {
 public:
  UserDataBase() = default;
  UserDataBase(const UserDataBase&) = default;
  UserDataBase(UserDataBase&&) = default;
  UserDataBase& operator=(const UserDataBase&) = default;
  UserDataBase& operator=(UserDataBase&&) = default;
  virtual ~UserDataBase() = default;
  /// Writes this record under its own type's key (not flushed).
  virtual void Save() = 0;
  /// The record's type name, which is also its preference-store key.
  virtual std::string_view TypeName() const = 0;
};

namespace detail {
/// Keeps unreadable stored text under a backup key nobody else writes, tells the player once,
/// and returns the backup key. The original entry is left for the caller to overwrite.
std::string SetAsideUnreadableRecord(engine::IPreferenceStore& store, const std::string& key,
                                     const std::string& text, const std::string& why);
/// Puts the record in the registry in place of one of the same type, or at the end.
void RegisterUserData(std::shared_ptr<UserDataBase<>> record);
}  // namespace detail

/// A saved record of type T (T derives from UserDataBase<T> and has `static constexpr
/// std::string_view Type_Name`). Stored as one text entry keyed by the type name.
template <typename T>
class UserDataBase : public UserDataBase<void> {
 public:
  /// The loaded record; empty until the first Inst() or Load().
  static inline std::shared_ptr<T> inst;

  /// The loaded record, loaded on first access.
  static T& Inst() {
    if (!inst) Load();
    return *inst;
  }

  /// (Re)reads the record from the store, even when one is loaded, and registers it.
  /// No entry: a new record with start values, written at once. Unreadable text (or an
  /// integer under the key): kept under a backup key, the player is told, and play goes on
  /// with a new record, written at once.
  static void Load() {
    engine::IPreferenceStore* store = DataBaseRegistry::Store();
    const std::string key(T::Type_Name);
    auto fresh = [] { return std::make_shared<T>(); };
    if (store == nullptr) {
      std::fprintf(stderr, "%s: no preference store, using a new record\n", key.c_str());
      inst = fresh();
    } else if (const std::string text = store->GetString(key); text.empty()) {
      // An integer under the key is no record, but it is kept like unreadable text.
      if (store->HasKey(key) && store->GetInt(key, 0) == store->GetInt(key, 1)) {
        detail::SetAsideUnreadableRecord(*store, key, std::to_string(store->GetInt(key, 0)),
                                         "an integer where a record's text belongs");
      }
      inst = fresh();
      Save(*inst);
    } else if (codec_ == nullptr) {
      // Without a codec the text cannot be read or written: leave it alone.
      std::fprintf(stderr, "%s: no record codec, stored text left untouched\n", key.c_str());
      inst = fresh();
    } else if (auto decoded = codec_->Decode(text)) {
      inst = std::make_shared<T>(std::move(*decoded.value));
    } else {
      detail::SetAsideUnreadableRecord(*store, key, text, decoded.error);
      inst = fresh();
      Save(*inst);
    }
    detail::RegisterUserData(inst);
  }

  /// Encodes `data` and writes it under T's key; does not flush the store.
  static void Save(const T& data) {
    engine::IPreferenceStore* store = DataBaseRegistry::Store();
    if (store == nullptr || codec_ == nullptr) {
      std::fprintf(stderr, "%s: not saved (%s)\n", std::string(T::Type_Name).c_str(),
                   store == nullptr ? "no preference store" : "no record codec");
      return;
    }
    store->SetString(std::string(T::Type_Name), codec_->Encode(data));
  }

  void Save() override { Save(static_cast<const T&>(*this)); }
  /// The base holds no data: records compare by their own fields.
  friend bool operator==(const UserDataBase&, const UserDataBase&) { return true; }
  std::string_view TypeName() const override { return T::Type_Name; }

  /// The codec that turns T into stored text and back. Not owned; must outlive its use.
  static void SetCodec(const IRecordCodec<T>* codec) { codec_ = codec; }
  static const IRecordCodec<T>* Codec() { return codec_; }

  /// Forgets the loaded record (the next Inst() loads again). Used by tests and the wipe.
  static void Unload() { inst.reset(); }

 private:
  static inline const IRecordCodec<T>* codec_ = nullptr;
};

}  // namespace bw
