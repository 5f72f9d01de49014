// Runs the built game with the adventure script of tests/scripts/ against the built time
// server, then checks that its screenshots were written and show a drawn screen, and that a
// headless run of the same script plays the same stages; and a headless run that presses the
// weapon screen's widgets by name.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "engine/sdl/SdlBackend.h"

namespace fs = std::filesystem;

namespace {

fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }

/// The time server on a free port, stopped when the test ends.
class TimeServer {
 public:
  explicit TimeServer(const fs::path& log) {
    pid = fork();
    if (pid == 0) {
      const std::string exe = (BuildDir() / "app" / "brambleway-server").string();
      if (std::freopen(log.c_str(), "w", stdout) == nullptr) _exit(127);
      execl(exe.c_str(), exe.c_str(), "--host", "127.0.0.1", "--port", "0",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    const std::regex address("127\\.0\\.0\\.1:([0-9]+)/");
    for (int i = 0; i < 200 && port.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      std::ifstream in(log);
      std::stringstream text;
      text << in.rdbuf();
      std::smatch m;
      const std::string s = text.str();
      if (std::regex_search(s, m, address)) port = m[1];
    }
  }
  ~TimeServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  pid_t pid = -1;
  std::string port;
};

/// Distinct colours in a grid of samples over the image.
size_t SampledColours(const bw::engine::Bitmap& image) {
  std::set<uint32_t> colours;
  for (int y = 0; y < image.Height(); y += 7) {
    for (int x = 0; x < image.Width(); x += 7) {
      const bw::engine::Rgba8 p = image.At(x, y);
      colours.insert(uint32_t(p.r) << 24 | uint32_t(p.g) << 16 | uint32_t(p.b) << 8 | p.a);
    }
  }
  return colours.size();
}

}  // namespace

TEST(ScriptedRun, AdventureStageToTheResultScreenLeavesDrawnScreenshots) {
  const fs::path work = fs::temp_directory_path() / ("bw-scripted-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  TimeServer server(work / "server.log");
  ASSERT_FALSE(server.port.empty()) << "the time server did not report its port";

  const std::string game = (BuildDir() / "app" / "brambleway").string();
  const std::string script = std::string(BW_SOURCE_DIR) + "/tests/scripts/adventure_stage.txt";
  const std::string command =
      "cd '" + work.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + game +
      "' --fast --seed 1 --script '" + script + "' --data-dir '" + (work / "data").string() +
      "' --time-source http://127.0.0.1:" + server.port + "/ > game.log 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see " << (work / "game.log");

  std::string error;
  size_t previous = 0;
  for (const char* name : {"battle_mid.png", "battle_later.png", "result.png"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(work / name));
    auto image = bw::engine::LoadPng((work / name).string(), &error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(image->Width(), 1280);
    EXPECT_EQ(image->Height(), 720);
    const size_t colours = SampledColours(*image);
    EXPECT_GT(colours, 40u);  // a cleared or one-colour frame has a handful
    EXPECT_NE(colours, previous);
    previous = colours;
  }
  if (!::testing::Test::HasFailure()) fs::remove_all(work);
}

namespace {

/// What a command prints on its standard output.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    pclose(pipe);
  }
  return out;
}

}  // namespace

// Fast headless frames take microseconds while the title waits for the server's clock in real
// time: the script's waits must not run out before the main scene is there, or every click
// lands on the title and nothing is played.
TEST(ScriptedRun, HeadlessFastRunPlaysTheAdventureStages) {
  const fs::path work = fs::temp_directory_path() / ("bw-headless-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  TimeServer server(work / "server.log");
  ASSERT_FALSE(server.port.empty()) << "the time server did not report its port";

  const fs::path bin = BuildDir() / "app";
  const std::string script = std::string(BW_SOURCE_DIR) + "/tests/scripts/adventure_stage.txt";
  const std::string data = (work / "data").string();
  const std::string command =
      "cd '" + work.string() + "' && '" + (bin / "brambleway").string() +
      "' --headless --fast --seed 1 --script '" + script + "' --data-dir '" + data +
      "' --time-source http://127.0.0.1:" + server.port + "/ > game.log 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  ASSERT_EQ(WEXITSTATUS(status), 0) << "see " << (work / "game.log");

  const std::string tool = "'" + (bin / "brambleway-tool").string() + "'";
  Output(tool + " save export '" + (work / "saved").string() + "' --data-dir '" + data + "'");
  const std::string battle =
      Output(tool + " save dump '" + (work / "saved" / "UserBattleDataBase.b64").string() + "'");
  const std::string profile =
      Output(tool + " save dump '" + (work / "saved" / "UserInfoDataBase.b64").string() + "'");
  // Forest 1-1 was cleared (the script gives up in 1-2) and the hero gained levels.
  const std::regex forest(
      R"re("battleModeType": 0,\s*"areaType": 1,\s*"stageLevelType": 1,\s*"clearStageNum": ([0-9]+))re");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(battle, m, forest)) << battle.substr(0, 400);
  EXPECT_GE(std::stoi(m[1]), 1);
  const std::regex level(R"re("level": ([0-9]+))re");
  ASSERT_TRUE(std::regex_search(profile, m, level));
  EXPECT_GT(std::stoi(m[1]), 1);
  if (!::testing::Test::HasFailure()) fs::remove_all(work);
}

// Widgets pressed by name in a headless run: the purchase they make is saved, the texts dump
// shows it, and a press on a widget that is not there fails the run and names the line.
TEST(ScriptedRun, HeadlessRunPressesWidgetsByName) {
  const fs::path work = fs::temp_directory_path() / ("bw-press-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "import");
  fs::create_directories(work / "out");
  TimeServer server(work / "server.log");
  ASSERT_FALSE(server.port.empty()) << "the time server did not report its port";

  const fs::path bin = BuildDir() / "app";
  const std::string tool = "'" + (bin / "brambleway-tool").string() + "'";
  const std::string data = (work / "data").string();
  // A profile with the money to make staff 2 (staff 1 already at level 10).
  const std::string seed =
      tool + " save new UserInfoDataBase | " + tool + " save dump - | python3 '" + BW_SOURCE_DIR +
      "/tools/ui/weapon_profile.py' | " + tool + " save write - > '" +
      (work / "import" / "UserInfoDataBase.b64").string() + "' && " + tool + " save import '" +
      (work / "import").string() + "' --data-dir '" + data + "' > /dev/null";
  ASSERT_EQ(std::system(seed.c_str()), 0) << seed;

  auto play = [&](const std::string& script, const std::string& log) {
    const std::string command =
        "cd '" + work.string() + "' && '" + (bin / "brambleway").string() +
        "' --headless --fast --seed 1 --script '" + script + "' --data-dir '" + data +
        "' --time-source http://127.0.0.1:" + server.port + "/ > " + log + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(play(std::string(BW_SOURCE_DIR) + "/tests/scripts/weapon_press.txt", "game.log"), 0)
      << "see " << (work / "game.log");

  Output(tool + " save export '" + (work / "saved").string() + "' --data-dir '" + data + "'");
  const std::string profile =
      Output(tool + " save dump '" + (work / "saved" / "UserInfoDataBase.b64").string() + "'");
  EXPECT_NE(profile.find("\"equipedStaffIdx\": 2,"), std::string::npos);
  std::ifstream in(work / "out" / "staff2.tsv");
  std::stringstream texts;
  texts << in.rdbuf();
  EXPECT_NE(texts.str().find("\nWeaponStaffView/RootView/Panel/List/row:1/cell:2/Level\tLv.1\n"),
            std::string::npos)
      << texts.str();

  {
    std::ofstream bad(work / "bad.txt");
    bad << "wait 2\npress HomeView/WeaponButton\nwait 0.5\npress "
           "WeaponStaffView/ButtonUpgrad\nquit\n";
  }
  EXPECT_EQ(play((work / "bad.txt").string(), "bad.log"), 2);
  std::ifstream badLog(work / "bad.log");
  std::stringstream said;
  said << badLog.rdbuf();
  EXPECT_NE(said.str().find("bad.txt: line 4: press WeaponStaffView/ButtonUpgrad: no widget "
                            "\"WeaponStaffView/ButtonUpgrad\" (\"WeaponStaffView\" exists"),
            std::string::npos)
      << said.str();
  if (!::testing::Test::HasFailure()) fs::remove_all(work);
}

// The invasion from the home screen in a headless run: the entry opens past Mine stage 50,
// the first stage's three waves are won and the result screen offers retry and next; the key
// is spent and the stage recorded; a subjugation of one key spends another, and boss 1 comes
// in the third wave.
TEST(ScriptedRun, HeadlessInvasionFromHomeToTheResultScreen) {
  const fs::path work = fs::temp_directory_path() / ("bw-invasion-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "import");
  TimeServer server(work / "server.log");
  ASSERT_FALSE(server.port.empty()) << "the time server did not report its port";

  const fs::path bin = BuildDir() / "app";
  const std::string tool = "'" + (bin / "brambleway-tool").string() + "'";
  const std::string data = (work / "data").string();
  const std::string rewrite =
      "python3 '" + std::string(BW_SOURCE_DIR) + "/tools/ui/invasion_profile.py' ";
  auto record = [&](const std::string& name, const std::string& args) {
    return tool + " save new " + name + " | " + tool + " save dump - | " + rewrite + args + " | " +
           tool + " save write - > '" + (work / "import" / (name + ".b64")).string() + "'";
  };
  const std::string seed = record("UserInfoDataBase", "hero 10") + " && " +
                           record("UserBattleDataBase", "battle") + " && " + tool +
                           " save import '" + (work / "import").string() + "' --data-dir '" + data +
                           "' > /dev/null";
  ASSERT_EQ(std::system(seed.c_str()), 0) << seed;
  const std::string command = "cd '" + work.string() + "' && '" + (bin / "brambleway").string() +
                              "' --headless --fast --seed 1 --script '" + BW_SOURCE_DIR +
                              "/tests/scripts/invasion_run.txt' --data-dir '" + data +
                              "' --time-source http://127.0.0.1:" + server.port +
                              "/ > game.log 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << (work / "game.log");

  auto read = [&](const std::string& file) {
    std::ifstream in(work / file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const std::string entry = read("invasion.tsv");
  EXPECT_NE(entry.find("DevildomInvasionView/RootView/Panel/NormalCard/StageNumText\t1\n"),
            std::string::npos)
      << entry;
  EXPECT_NE(entry.find("DevildomInvasionView/RootView/Panel/NormalCard/KeyText\t8/8\n"),
            std::string::npos)
      << entry;
  EXPECT_NE(read("wave1.tsv").find("BattleHudView/RootView/WaveText\tWAVE 1/3\n"),
            std::string::npos);
  const std::string result = read("result.tsv");
  EXPECT_NE(result.find("ResultView/RootView/Panel/RetryButton/Label\tRetry\n"), std::string::npos)
      << result;
  EXPECT_NE(result.find("ResultView/RootView/Panel/NextButton/Label\tNext\n"), std::string::npos);
  EXPECT_NE(read("invasion_after.tsv")
                .find("DevildomInvasionView/RootView/Panel/NormalCard/StageNumText\t2\n"),
            std::string::npos);
  EXPECT_NE(read("subjugation.tsv").find("ResultView/RootView/Panel/Rewards/Row4/Amount\t6\n"),
            std::string::npos);
  EXPECT_NE(read("boss_wave3.tsv").find("BattleHudView/RootView/StagePanel/BossMark/Label\tBOSS\n"),
            std::string::npos);

  Output(tool + " save export '" + (work / "saved").string() + "' --data-dir '" + data + "'");
  const std::string progress =
      Output(tool + " save dump '" + (work / "saved" / "UserBattleDataBase.b64").string() + "'");
  const std::regex invasion(
      "\"_devildomInvasionStageData\": \\{[^}]*\"keyCount\": 6,[^]*?\"clearStageNum\": 1,\\s*"
      "\"selectStageNum\": 2");
  EXPECT_TRUE(std::regex_search(progress, invasion)) << progress;
  if (!::testing::Test::HasFailure()) fs::remove_all(work);
}
