// The Markdown of the repository holds together: every relative link and picture resolves to a
// file, and every page of docs/ is reached from the README by following links.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "pages.h"

namespace {

namespace fs = std::filesystem;
using namespace docs_testing;

bool external(const std::string& target) {
  return target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0;
}

// The file a relative link from `page` names, without its #fragment; empty for a link within
// the page or to elsewhere.
fs::path linkedFile(const fs::path& page, const std::string& target) {
  if (external(target)) return {};
  const std::string file = target.substr(0, target.find('#'));
  if (file.empty()) return {};
  return (page.parent_path() / file).lexically_normal();
}

std::vector<fs::path> markdownFiles() {
  std::vector<fs::path> all = pages();
  for (const char* top : {"README.md", "ARCHITECTURE.md"}) all.push_back(sourceDir() / top);
  return all;
}

TEST(DocsLinks, EveryLinkResolves) {
  for (const fs::path& page : markdownFiles())
    for (const Link& l : links(readFile(page))) {
      const fs::path file = linkedFile(page, l.target);
      if (!file.empty()) {
        EXPECT_TRUE(fs::exists(file))
            << page.filename() << ":" << l.line << ": " << l.target << " does not exist";
      }
    }
}

TEST(DocsLinks, EveryPageIsReachedFromTheReadme) {
  std::set<fs::path> reached;
  std::deque<fs::path> next{(sourceDir() / "README.md").lexically_normal()};
  while (!next.empty()) {
    const fs::path page = next.front();
    next.pop_front();
    if (!reached.insert(page).second || page.extension() != ".md" || !fs::exists(page)) continue;
    for (const Link& l : links(readFile(page))) {
      const fs::path file = linkedFile(page, l.target);
      if (!file.empty()) next.push_back(file);
    }
  }
  for (const fs::path& page : pages())
    EXPECT_TRUE(reached.count(page.lexically_normal()))
        << page.filename() << " is not reached from README.md";
}

} // namespace
