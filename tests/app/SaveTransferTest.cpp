// Reading the entry files of an import folder: only plain files are read, and a file swapped
// for a link, a pipe or a huge file after the folder was listed brings nothing in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "app/tool/SaveTransfer.h"
#include "tests/support/TempDir.h"

namespace bw::tool {
namespace {

namespace fs = std::filesystem;

TEST(SaveTransfer, EntryFilesAreReadOnlyWhenTheyArePlainFiles) {
  test::TempDir tmp;
  fs::create_directories(tmp / "in");
  std::ofstream(tmp / "outside.txt") << "a secret from outside the folder";
  std::ofstream(tmp / "in" / "UserInfoDataBase.b64") << "AAEA";
  fs::create_symlink(tmp / "outside.txt", tmp / "in" / "link.b64");
  fs::create_symlink("/dev/zero", tmp / "in" / "zero.b64");
  ASSERT_EQ(mkfifo((tmp / "in" / "pipe.b64").c_str(), 0600), 0);
  fs::create_directories(tmp / "in" / "folder.b64");
  {
    std::ofstream huge(tmp / "in" / "huge.b64");
    huge.seekp((17 << 20) - 1);
    huge << 'x';
  }

  std::string text;
  EXPECT_EQ(ReadEntryFile(tmp / "in" / "UserInfoDataBase.b64", text), "");
  EXPECT_EQ(text, "AAEA");

  struct Case {
    const char* name;
    const char* says;
  };
  for (const Case& c :
       {Case{"link.b64", "symbolic link"}, Case{"zero.b64", "symbolic link"},
        Case{"pipe.b64", "not a plain file"}, Case{"folder.b64", "not a plain file"},
        Case{"huge.b64", "too large"}, Case{"missing.b64", "cannot read"}}) {
    SCOPED_TRACE(c.name);
    text = "left over";
    const std::string why = ReadEntryFile(tmp / "in" / c.name, text);
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_EQ(why.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace bw::tool
