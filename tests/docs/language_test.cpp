// The language page: every row of its tables names the script that shows it, and each script is
// there and prints what its .expected file (and its error what its .error file) holds. Every
// language script of the runner tests has its row, so that the page lists all that is tested.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "pages.h"

namespace {

namespace fs = std::filesystem;
using namespace docs_testing;

const fs::path kScripts = fs::path("tests") / "runner" / "scripts";

struct Row {
  int line;
  std::string script; // the link's target, relative to docs/
};

// The rows of the tables of `markdown` whose last cell links to a script.
std::vector<Row> tableRows(const std::string& markdown, std::vector<int>* withoutScript) {
  std::vector<Row> rows;
  std::istringstream in(markdown);
  std::string text;
  bool header = false; // the line before a table's |---| line
  std::vector<std::string> lines;
  while (std::getline(in, text)) lines.push_back(text);
  const std::regex script(R"(\]\((\.\./tests/runner/scripts/[A-Za-z0-9_]+\.xojo_script)\) \|$)");
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind("|", 0) != 0) {
      header = false;
      continue;
    }
    if (l.rfind("|---", 0) == 0) continue;
    const bool isHeader = i + 1 < lines.size() && lines[i + 1].rfind("|---", 0) == 0;
    if (isHeader) {
      // Only the tables whose last column is "shown by" list constructs.
      header = l.ends_with("| shown by |");
      continue;
    }
    if (!header) continue;
    std::smatch m;
    if (std::regex_search(l, m, script))
      rows.push_back({static_cast<int>(i + 1), m[1]});
    else
      withoutScript->push_back(static_cast<int>(i + 1));
  }
  return rows;
}

std::string contents(const fs::path& path) {
  return fs::exists(path) ? readFile(path) : "";
}

TEST(LanguagePage, EveryRowNamesAScriptThatPrintsWhatItsFilesHold) {
  const fs::path page = docsDir() / "language.md";
  std::vector<int> withoutScript;
  const std::vector<Row> rows = tableRows(readFile(page), &withoutScript);
  EXPECT_GE(rows.size(), 20u) << "the page's tables were not found";
  for (int line : withoutScript) ADD_FAILURE() << "language.md:" << line << ": no script named";
  const fs::path work = fs::path(testing::TempDir()) / "docs-language";
  for (const Row& r : rows) {
    const fs::path script = (docsDir() / r.script).lexically_normal();
    const std::string where = "language.md:" + std::to_string(r.line) + ": " + r.script;
    if (!fs::exists(script)) {
      ADD_FAILURE() << where << " does not exist";
      continue;
    }
    fs::path stem = script;
    stem.replace_extension();
    std::string expected = readFile(stem.string() + ".expected");
    std::string error = contents(stem.string() + ".error");
    // Every line of it names the script: a check may list several errors.
    for (size_t at = error.find("SCRIPT"); at != std::string::npos;
         at = error.find("SCRIPT", at + script.string().size()))
      error.replace(at, 6, script.string());
    EXPECT_EQ(runTessaline({"run", script.string()}, "", work), expected + error) << where;
  }
}

TEST(LanguagePage, ListsEveryLanguageScript) {
  std::vector<int> withoutScript;
  std::set<std::string> named;
  for (const Row& r : tableRows(readFile(docsDir() / "language.md"), &withoutScript))
    named.insert(fs::path(r.script).filename().string());
  for (const fs::directory_entry& e : fs::directory_iterator(sourceDir() / kScripts)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("language_", 0) == 0 && e.path().extension() == ".xojo_script") {
      EXPECT_TRUE(named.contains(name)) << name << " has no row on language.md";
    }
  }
}

} // namespace
