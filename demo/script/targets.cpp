/*
 * Answers the Target and DebugBuild constants from the preprocessor symbols and pointer size the
 * runner was compiled with, not from anything in the script. The lookup and the list of names both
 * walk one table of names and Booleans.
 */
#include "targets.h"

#include "lexer.h"

namespace script {

namespace {

#if defined(__linux__)
constexpr bool kLinux = true;
#else
constexpr bool kLinux = false;
#endif
#if defined(_WIN32)
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif
#if defined(__APPLE__)
constexpr bool kMacOS = true;
#else
constexpr bool kMacOS = false;
#endif
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64)
constexpr bool kX86 = true;
#else
constexpr bool kX86 = false;
#endif
#if defined(__aarch64__) || defined(__arm__)
constexpr bool kARM = true;
#else
constexpr bool kARM = false;
#endif
#if defined(NDEBUG)
// DebugBuild is True in any build that does not define NDEBUG.
constexpr bool kDebug = false;
#else
constexpr bool kDebug = true;
#endif
// Target32Bit is the negation of this, so exactly one of the two is True.
constexpr bool k64Bit = sizeof(void*) == 8;

struct TargetConstant {
  const char* name;
  bool value;
};

// The runner is a command-line program: a console application to Xojo, never a desktop, web
// or mobile one, whatever it draws.
constexpr TargetConstant kConstants[] = {
    {"TargetLinux", kLinux},       {"TargetWindows", kWindows}, {"TargetMacOS", kMacOS},
    {"TargetMacOSClassic", false}, {"TargetiOS", false},        {"TargetAndroid", false},
    {"TargetMobile", false},       {"TargetDesktop", false},    {"TargetConsole", true},
    {"TargetWeb", false},          {"TargetXojoCloud", false},  {"TargetX86", kX86},
    {"TargetARM", kARM},           {"Target64Bit", k64Bit},     {"Target32Bit", !k64Bit},
    {"DebugBuild", kDebug},
};

} // namespace

// A name missing from the table gives nullopt, which a caller can tell apart from a constant that
// is False.
std::optional<bool> targetConstant(std::string_view name) {
  for (const TargetConstant& c : kConstants)
    if (sameName(c.name, name)) return c.value;
  return std::nullopt;
}

std::vector<std::string_view> targetConstantNames() {
  std::vector<std::string_view> names;
  for (const TargetConstant& c : kConstants) names.emplace_back(c.name);
  return names;
}

} // namespace script
