/*
 * Locates the source tree, the docs pages and the tessaline program, and extracts what the
 * documentation tests check from Markdown text. Each reader splits the text into lines and walks
 * past fenced blocks with fencedBody, which leaves its index on the closing fence so the caller
 * resumes after it. examples keeps ```xojo blocks with the ```output block after them;
 * memberHeadings and links read only the prose lines outside fences. runTessaline runs the program
 * through the shell, sending its standard output and standard error to files in the work directory
 * and then reading them back.
 */
#include "pages.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace docs_testing {

namespace fs = std::filesystem;

fs::path sourceDir() {
  return TESSALINE_SOURCE_DIR;
}

fs::path docsDir() {
  return sourceDir() / "docs";
}

fs::path tessaline() {
  return TESSALINE_PROGRAM;
}

std::vector<fs::path> pages() {
  std::vector<fs::path> found;
  for (const fs::directory_entry& e : fs::directory_iterator(docsDir()))
    if (e.is_regular_file() && e.path().extension() == ".md") found.push_back(e.path());
  // Directory iteration order is unspecified, so sorting gives the parameterised tests a stable
  // order.
  std::sort(found.begin(), found.end());
  return found;
}

std::string readFile(const fs::path& path) {
  // Binary mode keeps line ends byte for byte, because outputs are compared letter for letter.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream in(text);
  for (std::string w; in >> w;) all.push_back(w);
  return all;
}

bool isFence(const std::string& line) {
  return line.rfind("```", 0) == 0;
}

// The lines of the fenced block whose opening fence is lines[open], joined with their line ends;
// `close` is left at its closing fence (or past the end when it has none).
std::string fencedBody(const std::vector<std::string>& lines, size_t open, size_t& close) {
  std::string body;
  // With no closing fence, close ends at lines.size(), so callers stop scanning.
  for (close = open + 1; close < lines.size() && !isFence(lines[close]); ++close)
    body += lines[close] + "\n";
  return body;
}

// The lines of the text outside fenced blocks, each with its line number (from 1).
std::vector<std::pair<int, std::string>> proseLines(const std::string& markdown) {
  const std::vector<std::string> lines = splitLines(markdown);
  std::vector<std::pair<int, std::string>> prose;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (isFence(lines[i]))
      fencedBody(lines, i, i);
    else
      prose.emplace_back(static_cast<int>(i + 1), lines[i]);
  }
  return prose;
}

} // namespace

std::vector<Example> examples(const std::string& markdown) {
  const std::vector<std::string> lines = splitLines(markdown);
  std::vector<Example> found;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!isFence(lines[i])) continue;
    // Dropping the three backticks turns "```xojo --version 2014" into {"xojo", "--version",
    // "2014"}.
    const std::vector<std::string> info = words(lines[i].substr(3));
    size_t close = i;
    const std::string body = fencedBody(lines, i, close);
    if (!info.empty() && info[0] == "xojo") {
      Example e;
      e.line = static_cast<int>(i + 1);
      e.options.assign(info.begin() + 1, info.end());
      e.script = body;
      // Blank lines may separate the two blocks, but the output fence must read exactly ```output.
      size_t next = close + 1;
      while (next < lines.size() && lines[next].empty()) ++next;
      if (next < lines.size() && lines[next] == "```output") {
        e.hasOutput = true;
        // Reusing close makes i jump past the output block, so it is not read as another fence
        // opening.
        e.output = fencedBody(lines, next, close);
      }
      found.push_back(e);
    }
    i = close;
  }
  return found;
}

std::vector<MemberHeading> memberHeadings(const std::string& markdown) {
  static const std::regex heading(R"(^#{2,4} `([^`]+)`(.*)$)");
  std::vector<MemberHeading> found;
  for (const auto& [number, line] : proseLines(markdown)) {
    std::smatch m;
    if (std::regex_match(line, m, heading)) found.push_back({number, m[1].str(), m[2].str()});
  }
  return found;
}

std::vector<Link> links(const std::string& markdown) {
  static const std::regex code(R"(`[^`]*`)");
  static const std::regex link(R"(\]\(([^()\s]+)\))");
  std::vector<Link> found;
  for (const auto& [number, line] : proseLines(markdown)) {
    // Code spans are removed first, so a link written inside backticks is not counted.
    const std::string prose = std::regex_replace(line, code, "");
    for (std::sregex_iterator m(prose.begin(), prose.end(), link), end; m != end; ++m)
      found.push_back({number, (*m)[1].str()});
  }
  return found;
}

namespace {

std::string quoted(const std::string& word) {
  std::string q = "'";
  // A quote closes the quoting, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

} // namespace

std::string runTessaline(const std::vector<std::string>& arguments, const std::string& input,
                         const fs::path& workDir) {
  fs::create_directories(workDir);
  const fs::path in = workDir / "input.xojo_script", out = workDir / "stdout",
                 err = workDir / "stderr";
  // The input file is written even when empty, so the redirection always has a file.
  std::ofstream(in, std::ios::binary) << input;
  std::string command = "cd " + quoted(workDir.string()) + " && " + quoted(tessaline().string());
  for (const std::string& a : arguments) command += " " + quoted(a);
  command +=
      " < " + quoted(in.string()) + " > " + quoted(out.string()) + " 2> " + quoted(err.string());
  // Only a failure to start the shell throws; a nonzero exit from tessaline shows up in the
  // compared output.
  if (std::system(command.c_str()) == -1) throw std::runtime_error("cannot run " + command);
  // The two streams are concatenated, so their interleaving is lost.
  return readFile(out) + readFile(err);
}

} // namespace docs_testing
