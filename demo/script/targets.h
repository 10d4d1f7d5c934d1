// The target constants (TargetLinux, Target64Bit, DebugBuild, ...), answered for the platform
// this runner itself was built for: what #If tests and what a script reads as a Boolean.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace script {

// The value of the constant named `name` (in any case); nullopt when there is none.
std::optional<bool> targetConstant(std::string_view name);
// The names of all of them.
std::vector<std::string_view> targetConstantNames();

} // namespace script
