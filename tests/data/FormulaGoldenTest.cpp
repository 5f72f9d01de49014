// Every balance formula against the golden tables in tests/data/golden: one case a line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/FormulaCatalog.h"

namespace {

using Farcount::BigDouble;

/// One golden row: where it is, the formula, its argument texts and the expected text.
struct GoldenCase {
  // File name and line number, put at the front of each failure message so that a bad row can be
  // found at once.
  std::string where;
  std::string name;
  // Left as raw text: the formula's invoke turns them into numbers. They are split on white space,
  // so one argument cannot contain a space.
  std::vector<std::string> args;
  // Everything after the first " = ", so unlike an argument it may contain spaces.
  std::string expected;
};

std::filesystem::path GoldenDir() {
  return std::filesystem::path(BW_SOURCE_DIR) / "tests" / "data" / "golden";
}

// Carriage returns are stripped at the end only, which lets files with Windows line ends read the
// same. A line that is just a carriage return gives b = 0 and e = npos, so the length e - b + 1
// wraps to 0 and the result is empty.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::vector<GoldenCase> LoadCases(const std::filesystem::path& file) {
  std::vector<GoldenCase> cases;
  std::ifstream in(file);
  std::string line;
  // Counts physical lines, blank and comment lines included, so the number in "where" matches the
  // one an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    size_t comment = line.find('#');
    // The cut is made at the first '#' wherever it stands, so neither an argument nor an expected
    // text can contain one.
    if (comment != std::string::npos) line = line.substr(0, comment);
    line = Trim(line);
    if (line.empty()) continue;
    GoldenCase c;
    c.where = file.filename().string() + ":" + std::to_string(number);
    size_t eq = line.find(" = ");
    if (eq == std::string::npos) {
      // A malformed row fails the running test but the rows after it are still loaded. A file that
      // cannot be opened gives an empty list instead.
      ADD_FAILURE() << c.where << ": no ' = ' in '" << line << "'";
      continue;
    }
    std::istringstream words(line.substr(0, eq));
    words >> c.name;
    for (std::string w; words >> w;) c.args.push_back(w);
    c.expected = Trim(line.substr(eq + 3));
    cases.push_back(c);
  }
  return cases;
}

std::string Exact(BigDouble v) {
  char text[64];
  // 17 significant digits tell any two doubles apart, so a failure shows even a last-bit
  // difference. A mantissa of 1.5 with exponent 40 prints as "1.5E+40", a form CompareBig can read
  // back.
  std::snprintf(text, sizeof text, "%.17gE%+lld", v.mantissa, static_cast<long long>(v.exponent));
  return text;
}

/// Empty when the big number is the expected one; else what differs.
std::string CompareBig(BigDouble actual, const std::string& expected) {
  // Handled before the numeric comparisons because a NaN does not compare equal to itself.
  if (expected == "NaN") {
    return BigDouble::IsNaN(actual) ? "" : "expected NaN";
  }
  // Only a capital E selects the exact comparison. Text such as "1e5" goes to the last line and is
  // compared after conversion from a double.
  size_t e = expected.find('E');
  if (e != std::string::npos) {
    // Mantissa and exponent exactly as the game's normalised big number holds them.
    double mantissa = std::stod(expected.substr(0, e));
    // stoll accepts the plus sign, so "1.5E+40" splits into 1.5 and 40.
    long long exponent = std::stoll(expected.substr(e + 1));
    if (actual.mantissa == mantissa && actual.exponent == exponent) return "";
    return "differs";
  }
  return actual == BigDouble(std::stod(expected)) ? "" : "differs";
}

std::vector<std::filesystem::path> GoldenFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& f : std::filesystem::directory_iterator(GoldenDir())) {
    if (f.path().extension() == ".txt") files.push_back(f.path());
  }
  // Directory iteration has no defined order; sorting keeps the order of the tests steady between
  // machines.
  std::sort(files.begin(), files.end());
  return files;
}

class FormulaGoldenTest : public testing::TestWithParam<std::string> {};

TEST_P(FormulaGoldenTest, EveryRowGivesItsValue) {
  auto cases = LoadCases(GoldenDir() / GetParam());
  // Without this, an empty or unreadable file would pass with no row checked.
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    const bw::FormulaEntry* entry = bw::FindFormula(c.name);
    if (entry == nullptr) {
      ADD_FAILURE() << c.where << ": unknown formula " << c.name;
      continue;
    }
    bw::FormulaResult result;
    // The catch keeps one throwing row from ending the test, so the remaining rows are still
    // checked.
    try {
      result = entry->invoke(c.args);
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.where << ": " << e.what();
      continue;
    }
    if (result.kind == bw::FormulaResult::Kind::Big) {
      std::string problem = CompareBig(result.big, c.expected);
      EXPECT_EQ(problem, "") << c.where << ": " << c.name << " gave " << Exact(result.big) << " ("
                             << result.big.ToString() << "), expected " << c.expected;
    } else {
      EXPECT_EQ(result.PlainText(), c.expected) << c.where << ": " << c.name;
    }
  }
}

std::vector<std::string> GoldenNames() {
  std::vector<std::string> names;
  for (const auto& f : GoldenFiles()) names.push_back(f.filename().string());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Families, FormulaGoldenTest, testing::ValuesIn(GoldenNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // googletest allows only letters, digits and underscores in these
                           // names, and advises against underscores. The name is cut at the first
                           // dot, so "a_b.txt" becomes "aXb". Names must stay distinct after this
                           // change.
                           std::string n = info.param.substr(0, info.param.find('.'));
                           for (auto& ch : n) {
                             if (ch == '_') ch = 'X';
                           }
                           return n;
                         });

// Looks from the catalog to the rows; the opposite case, a row naming no known formula, fails in
// the row test above.
TEST(FormulaGoldenCoverage, EveryFormulaHasACase) {
  std::set<std::string> covered;
  for (const auto& f : GoldenFiles()) {
    for (const auto& c : LoadCases(f)) covered.insert(c.name);
  }
  for (const auto& entry : bw::FormulaCatalog()) {
    EXPECT_TRUE(covered.count(entry.name)) << entry.name << " has no golden case";
  }
}

}  // namespace
