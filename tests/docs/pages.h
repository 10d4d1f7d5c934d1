// What the documentation tests read from the Markdown pages: the examples with the output shown
// beneath them, the member headings of the class pages, and the links.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace docs_testing {

// The source tree, and the tessaline program of this build.
std::filesystem::path sourceDir();
std::filesystem::path docsDir();
std::filesystem::path tessaline();

// docs/*.md, sorted by name.
std::vector<std::filesystem::path> pages();
std::string readFile(const std::filesystem::path& path);

// A fenced block ```xojo (its first line, after the word, may hold tessaline options such as
// --version 2014) followed by the fenced block ```output with what tessaline prints for it:
// standard output, then standard error.
struct Example {
  int line = 0;                     // of the ```xojo fence, 1-based
  std::vector<std::string> options; // e.g. {"--version", "2014"}
  std::string script;
  std::string output;
  bool hasOutput = false; // an ```output block follows the script
};
std::vector<Example> examples(const std::string& markdown);

// A heading whose text starts with a code span: a member of the class the page describes, e.g.
// "### `Rotate(angle as Double,rotateAroundPoint as PointF)`" or "### `Clone As PointF`
// (read-only)". `note` is what follows the code span.
struct MemberHeading {
  int line = 0;
  std::string declaration;
  std::string note;
};
std::vector<MemberHeading> memberHeadings(const std::string& markdown);

// The targets of the inline links and images, [text](target) and ![text](target), outside
// fenced blocks and code spans.
struct Link {
  int line = 0;
  std::string target;
};
std::vector<Link> links(const std::string& markdown);

// Runs tessaline with `options`, the script given on its standard input, in `workDir`; the
// result is what it wrote to standard output followed by what it wrote to standard error.
std::string runTessaline(const std::vector<std::string>& arguments, const std::string& input,
                         const std::filesystem::path& workDir);

} // namespace docs_testing
