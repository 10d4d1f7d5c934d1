// Every example on every page, run through tessaline: what it prints must be what the page
// shows beneath it, letter for letter, errors included.
#include <gtest/gtest.h>

#include "pages.h"

namespace {

namespace fs = std::filesystem;
using namespace docs_testing;

class PageExamples : public testing::TestWithParam<fs::path> {};

TEST_P(PageExamples, PrintWhatThePageShows) {
  const fs::path page = GetParam();
  const std::vector<Example> all = examples(readFile(page));
  const fs::path work = fs::path(testing::TempDir()) / ("docs-" + page.stem().string());
  for (const Example& e : all) {
    const std::string where = page.filename().string() + ":" + std::to_string(e.line);
    if (!e.hasOutput) {
      ADD_FAILURE() << where << ": the example has no ```output block beneath it";
      continue;
    }
    const std::string printed = runTessaline(e.options, e.script, work);
    EXPECT_EQ(printed, e.output) << where << ": the example prints something else\n" << e.script;
  }
}

std::string pageName(const testing::TestParamInfo<fs::path>& info) {
  std::string name = info.param.stem().string();
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Docs, PageExamples, testing::ValuesIn(pages()), pageName);

} // namespace
