// The reviewed lists of names in tests/golden/<profile>.txt (<profile>-ilp32.txt for 32-bit
// targets, <profile>-llp64.txt for Windows, whose C++ exports are named otherwise): what the
// libraries of a profile export and which host entries they ask for, kept apart from the tables the
// libraries are built from, so that a wrong name in a table shows as a difference from the list.
//
// A file is sections, each a header "[<kind>: <family> <family> ...]" naming the families it
// applies to, then names, one a line, in sorted order; a line starting with '#' is a comment.
#pragma once

#include <set>
#include <string>

namespace testing_support {

// The names of `kind` ("exports", "host entries") that the list of `profile` gives `family`:
// every section of that kind naming the family. Throws std::runtime_error for a file that
// cannot be read or breaks the format.
std::set<std::string> goldenNames(const std::string& profile, const std::string& kind,
                                  const std::string& family);

// The file of `profile`'s list, for messages.
std::string goldenPath(const std::string& profile);

// The same for the libraries of a target of another data model than this program's ("" for
// 64-bit Linux and Apple targets, "-ilp32" for 32-bit ones, "-llp64" for 64-bit Windows), for the
// checks of the release's files.
std::set<std::string> goldenNames(const std::string& profile, const std::string& dataModel,
                                  const std::string& kind, const std::string& family);
std::string goldenPath(const std::string& profile, const std::string& dataModel);

} // namespace testing_support
