/*
 * Gathers pairs of geometry texts from two peer libraries' test suites, to be run as cases here.
 * From C++ sources, each statement holding at least two literals that read as geometry gives a
 * pair of the first two, named by file, line and the statement's own name. From XML files, each
 * case element with a and b elements and an overlay or area operation gives a pair, named by file,
 * case number and description. Files are found recursively and sorted, so the pairs come in a
 * repeatable order.
 */
#include "peer_cases.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace regions::checks {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesUnder(const std::string& directory,
                                 const std::vector<std::string>& extensions) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(directory))
    if (entry.is_regular_file() && std::find(extensions.begin(), extensions.end(),
                                             entry.path().extension()) != extensions.end())
      files.push_back(entry.path());
  // The directory iterator's order is unspecified; sorting makes the list of cases the same from
  // run to run.
  std::sort(files.begin(), files.end());
  return files;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string relative(const fs::path& file, const std::string& directory) {
  return fs::relative(file, directory).generic_string();
}

bool isGeometry(const std::string& text) {
  static const std::regex kind(
      R"(^\s*(POLYGON|MULTIPOLYGON|LINESTRING|MULTILINESTRING|POINT|MULTIPOINT|BOX|SEGMENT|GEOMETRYCOLLECTION)\s*[(EZM])",
      std::regex::icase);
  return std::regex_search(text, kind);
}

// A C++ source as statements (split at semicolons), each with its string literals, adjacent
// ones joined as the compiler joins them, and the code around them.
struct Statement {
  std::vector<std::string> literals;
  std::string code;
  int line = 0; // of its first literal
};

std::vector<Statement> statementsOf(const std::string& source) {
  std::vector<Statement> statements(1);
  int line = 1;
  bool joinable = false; // the last token was a literal
  for (size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    Statement& s = statements.back();
    if (c == '\n') ++line;
    // Comments: literals either side of one still join, as across spaces.
    if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
      while (i < source.size() && source[i] != '\n') ++i;
      // The inner loop stops on the newline (or at the end) and the outer loop's increment steps
      // past it, so that newline is counted here.
      ++line;
      continue;
    }
    if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
      const size_t end = source.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? source.size() : end + 2;
      line += static_cast<int>(std::count(source.begin() + i, source.begin() + stop, '\n'));
      // Leaves i on the closing '/' so the increment lands just past the comment; an unclosed
      // comment runs to the end of the source.
      i = stop - 1;
      continue;
    }
    if (c == '"' || c == '\'') {
      std::string text;
      for (++i; i < source.size() && source[i] != c; ++i) {
        // A backslash keeps the character after it as it is, undecoded, so an escaped quote cannot
        // end the literal.
        if (source[i] == '\\' && i + 1 < source.size()) ++i;
        text += source[i];
      }
      // Character literals are read past only so their quotes cannot open a string.
      if (c == '\'') continue;
      // Adjacent literals join: "POLYGON((0 0," then "1 1))" become one. Spaces and comments
      // between them never reach the reset below, so they keep the join.
      if (joinable)
        s.literals.back() += text;
      else {
        if (s.literals.empty()) s.line = line;
        s.literals.push_back(text);
      }
      joinable = true;
      continue;
    } else if (c == ';') {
      // Semicolons inside literals or comments never get here, so they never split a statement.
      statements.emplace_back();
    } else {
      s.code += c;
    }
    if (!std::isspace(static_cast<unsigned char>(c))) joinable = false;
  }
  return statements;
}

// A statement's own name for its case: its first literal that is no geometry (a test's name),
// else the array it defines.
std::string caseName(const Statement& s) {
  for (const std::string& l : s.literals)
    if (!isGeometry(l)) return l;
  // For "std::string case_x[] = {...}" this yields "case_x"; the brackets may also hold a size.
  static const std::regex array(R"((\w+)\s*\[\s*\d*\s*\]\s*=)");
  std::smatch m;
  return std::regex_search(s.code, m, array) ? m[1].str() : std::string();
}

// The text of the first element `<tag ...>text</tag>` in `xml`.
bool element(const std::string& xml, const std::string& tag, std::string& text) {
  size_t open = 0;
  while ((open = xml.find("<" + tag, open)) != std::string::npos) {
    const char after = xml[open + 1 + tag.size()];
    // Requires '>' or a space after the tag so that searching for "a" skips elements whose names
    // merely start with it.
    if (after == '>' || std::isspace(static_cast<unsigned char>(after))) break;
    ++open;
  }
  if (open == std::string::npos) return false;
  const size_t close = xml.find('>', open);
  const size_t end = xml.find("</" + tag + ">", close);
  if (close == std::string::npos || end == std::string::npos) return false;
  text = xml.substr(close + 1, end - close - 1);
  return true;
}

std::string withoutComments(std::string xml) {
  size_t at;
  while ((at = xml.find("<!--")) != std::string::npos) {
    const size_t end = xml.find("-->", at);
    // An unclosed comment removes everything after its start.
    xml.erase(at, end == std::string::npos ? std::string::npos : end + 3 - at);
  }
  return xml;
}

bool hasOverlayOp(const std::string& xml) {
  static const std::regex op(
      R"(<op\s[^>]*name\s*=\s*"(intersection|union|difference|symdifference|overlayareatest|areatest))",
      std::regex::icase);
  return std::regex_search(xml, op);
}

} // namespace

std::vector<PeerPair> boostPairs(const std::string& directory) {
  std::vector<PeerPair> pairs;
  for (const fs::path& file : filesUnder(directory, {".hpp", ".cpp"})) {
    for (const Statement& s : statementsOf(contents(file))) {
      std::vector<const std::string*> geometries;
      for (const std::string& l : s.literals)
        if (isGeometry(l)) geometries.push_back(&l);
      // Only the first two geometries of a statement form its pair; any more are ignored.
      if (geometries.size() < 2) continue;
      std::string name = relative(file, directory) + ":" + std::to_string(s.line);
      const std::string own = caseName(s);
      if (!own.empty()) name += " " + own;
      pairs.push_back({name, *geometries[0], *geometries[1]});
    }
  }
  return pairs;
}

std::vector<PeerPair> geosPairs(const std::string& directory) {
  std::vector<PeerPair> pairs;
  for (const fs::path& file : filesUnder(directory, {".xml"})) {
    const std::string xml = withoutComments(contents(file));
    size_t from = 0;
    int number = 0;
    while (true) {
      const size_t open = xml.find("<case", from);
      if (open == std::string::npos) break;
      const size_t close = xml.find("</case>", open);
      if (close == std::string::npos) break;
      from = close;
      // Counts every case, kept or not, so the number matches the case's position in its file.
      ++number;
      const std::string c = xml.substr(open, close - open);
      std::string a, b, desc;
      if (!element(c, "a", a) || !element(c, "b", b) || !hasOverlayOp(c)) continue;
      std::string name = relative(file, directory) + " case " + std::to_string(number);
      if (element(c, "desc", desc))
        name += " " + std::regex_replace(desc, std::regex(R"(\s+)"), " ");
      pairs.push_back({name, a, b});
    }
  }
  return pairs;
}

} // namespace regions::checks
