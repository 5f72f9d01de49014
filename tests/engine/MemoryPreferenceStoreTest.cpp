#include <gtest/gtest.h>

#include "engine/MemoryPreferenceStore.h"

namespace bw::engine {
namespace {

TEST(MemoryPreferenceStore, TextAndIntegerEntriesKeepTheirKind) {
  MemoryPreferenceStore store;
  store.SetString("name", "브램블웨이");
  store.SetInt("CameraResulutionOn", 1);
  EXPECT_EQ(store.GetString("name"), "브램블웨이");
  EXPECT_EQ(store.GetInt("CameraResulutionOn"), 1);
  // Reading an entry as the other kind gives the fallback, as for a missing one.
  EXPECT_EQ(store.GetInt("name", -5), -5);
  EXPECT_EQ(store.GetString("CameraResulutionOn", "x"), "x");
  EXPECT_EQ(store.GetString("missing", "fb"), "fb");
  // Overwriting with the other kind replaces the entry.
  store.SetInt("name", 7);
  EXPECT_EQ(store.GetInt("name"), 7);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"CameraResulutionOn", "name"}));
}

TEST(MemoryPreferenceStore, DeleteAndFlushSnapshot) {
  MemoryPreferenceStore store;
  store.SetString("a", "1");
  store.SetString("b", "2");
  EXPECT_TRUE(store.Flush());
  store.DeleteKey("a");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.FlushedEntries().size(), 2u);
  store.DeleteAll();
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(store.FlushedEntries().empty());
  EXPECT_EQ(store.FlushCount(), 2);
}

}  // namespace
}  // namespace bw::engine
