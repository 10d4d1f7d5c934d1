#include "golden_list.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {

// The C++ overloads that take an Integer export under names that depend on how wide the target's
// long and Integer are: their lists are kept apart for each data model but 64-bit Linux's. (On
// 32-bit targets, Windows' among them, the Integer is an int and long is 32-bit alike.)
const char* dataModelSuffix() {
  if (sizeof(void*) == 4) return "-ilp32";
#if defined(_WIN32)
  return "-llp64";
#else
  return "";
#endif
}

} // namespace

std::string goldenPath(const std::string& profile, const std::string& dataModel) {
  return std::string(TESSALINE_GOLDEN_DIR) + "/" + profile + dataModel + ".txt";
}

std::string goldenPath(const std::string& profile) {
  return goldenPath(profile, dataModelSuffix());
}

std::set<std::string> goldenNames(const std::string& profile, const std::string& kind,
                                  const std::string& family) {
  return goldenNames(profile, dataModelSuffix(), kind, family);
}

std::set<std::string> goldenNames(const std::string& profile, const std::string& dataModel,
                                  const std::string& kind, const std::string& family) {
  const std::string path = goldenPath(profile, dataModel);
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::set<std::string> names;
  bool inSection = false, wanted = false;
  std::string previous; // the section's last name, which the next must follow
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string where = path + ":" + std::to_string(number);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      const size_t colon = line.find(':');
      if (line.back() != ']' || colon == std::string::npos)
        throw std::runtime_error(where + ": a section header is [<kind>: <family>...]");
      std::istringstream families(line.substr(colon + 1, line.size() - colon - 2));
      wanted = false;
      for (std::string f; families >> f;) wanted = wanted || f == family;
      wanted = wanted && line.substr(1, colon - 1) == kind;
      previous.clear();
      inSection = true;
      continue;
    }
    if (!inSection) throw std::runtime_error(where + ": a name before any section");
    if (line.find_first_of(" \t") != std::string::npos)
      throw std::runtime_error(where + ": one name a line, without blanks");
    if (line <= previous) throw std::runtime_error(where + ": " + line + " is out of order");
    previous = line;
    if (wanted) names.insert(line);
  }
  return names;
}

} // namespace testing_support
