/*
 * Checks that ParseGameOptions turns a list of arguments into an options struct, or into an error
 * text that names the argument at fault. One test passes a full valid line and reads back each
 * field, the other feeds one faulty line at a time.
 */
#include <gtest/gtest.h>

#include "services/startup/GameOptions.h"

using namespace bw;

TEST(GameOptions, ReadsEveryOption) {
  auto r =
      ParseGameOptions({"--script", "a.txt", "--headless", "--seed", "42", "--fast", "--data-dir",
                        "/tmp/d", "--time-source", "http://127.0.0.1:9/", "--assets", "/opt/a",
                        "--renderer", "software", "--no-picture-cache", "--dev"});
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.options.scriptPath, "a.txt");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_TRUE(r.options.fast);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.timeSource, "http://127.0.0.1:9/");
  EXPECT_EQ(r.options.assets, "/opt/a");
  // The asset path is optional, so a caller can tell an option that was not given from one with a
  // value.
  EXPECT_FALSE(ParseGameOptions({}).options.assets.has_value());
  EXPECT_EQ(r.options.renderer, "software");
  EXPECT_FALSE(r.options.pictureCache);
  EXPECT_TRUE(r.options.dev);
  EXPECT_FALSE(ParseGameOptions({}).options.dev) << "the developer tools are never on by default";
}

TEST(GameOptions, NamesWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // An empty string counts as no value, and a seed must be digits throughout: "12x" is refused,
  // not cut to 12.
  for (const auto& c : std::vector<Case>{
           {{"--seed"}, "--seed needs a value"},
           {{"--seed", "-1"}, "--seed needs a whole number"},
           {{"--seed", "12x"}, "--seed needs a whole number"},
           {{"--script", ""}, "--script needs a value"},
           {{"--assets"}, "--assets needs a value"},
           {{"--bogus"}, "unknown argument '--bogus'"},
           {{"--renderer", "gpu"}, "--renderer needs auto, software or accelerated, not 'gpu'"},
       }) {
    auto r = ParseGameOptions(c.args);
    // Searched for within the error, so the message may carry more text around it.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}
