#pragma once
// Test doubles for the saved records: a codec that stands in for the binary format, a store
// that remembers the order of writes, and a fixture that resets the record singletons.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ServerTime.h"
#include "engine/MemoryPreferenceStore.h"
#include "save/DataBaseRoot.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"

namespace bw::test {

/// Encodes a record as "fake:<Type>:<n>" and keeps the copy; decodes only texts it issued for
/// its own type. Anything else is unreadable, as a damaged save would be.
template <typename T>
class FakeCodec : public IRecordCodec<T> {
 public:
  std::string Encode(const T& record) const override {
    std::string text = Prefix() + std::to_string(copies_.size());
    copies_.emplace(text, record);
    return text;
  }
  DecodeResult<T> Decode(const std::string& text) const override {
    const auto it = copies_.find(text);
    if (it == copies_.end()) return DecodeResult<T>::Fail("not a " + Prefix() + " text");
    return DecodeResult<T>::Ok(it->second);
  }
  int EncodeCount() const { return static_cast<int>(copies_.size()); }

 private:
  static std::string Prefix() { return "fake:" + std::string(T::Type_Name) + ":"; }
  mutable std::map<std::string, T> copies_;
};

/// A memory store that also lists the keys written, in order.
class RecordingStore : public engine::MemoryPreferenceStore {
 public:
  void SetString(const std::string& key, const std::string& value) override {
    writes.push_back(key);
    MemoryPreferenceStore::SetString(key, value);
  }
  std::vector<std::string> writes;
};

/// Fresh store, fake codecs, no loaded records, no notices, and a fixed server time.
class SaveFixture : public ::testing::Test {
 protected:
  static constexpr int64_t Now_Unix = 1'798'009'200;  // 2026-12-23 07:00:00 UTC

  void SetUp() override {
    ServerTime::UtcTime = DateTime::FromUnixSeconds(Now_Unix);
    DataBaseRoot::SetStore(&store);
    UserDataBase<UserInfoDataBase>::SetCodec(&infoCodec);
    UserDataBase<UserBattleDataBase>::SetCodec(&battleCodec);
    UserDataBase<VersionChecker>::SetCodec(&versionCodec);
    ResetRecords();
  }
  void TearDown() override {
    ResetRecords();
    UserDataBase<UserInfoDataBase>::SetCodec(nullptr);
    UserDataBase<UserBattleDataBase>::SetCodec(nullptr);
    UserDataBase<VersionChecker>::SetCodec(nullptr);
    DataBaseRoot::SetStore(nullptr);
  }
  static void ResetRecords() {
    UserDataBase<UserInfoDataBase>::Unload();
    UserDataBase<UserBattleDataBase>::Unload();
    UserDataBase<VersionChecker>::Unload();
    DataBaseRoot::userDataBaseList.clear();
    DataBaseRoot::TakePendingNotices();
  }
  static DateTime Now() { return ServerTime::UtcTime; }
  static DateTime MinutesFromNow(int64_t minutes) {
    return {Now().ticks + minutes * 60 * DateTime::Ticks_Per_Second, Now().kind};
  }

  RecordingStore store;
  FakeCodec<UserInfoDataBase> infoCodec;
  FakeCodec<UserBattleDataBase> battleCodec;
  FakeCodec<VersionChecker> versionCodec;
};

}  // namespace bw::test
