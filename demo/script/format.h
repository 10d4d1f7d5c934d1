// Numbers as text. Format, Str(x, format) and ToString(format) write them by Xojo's format
// specifiers: # a digit when there is one, 0 a digit or a zero, . the decimal point, , thousands
// separators, % a percentage, \ the next character as it is, e or E the exponent of scientific
// notation (e+ with its sign always), + and - where the sign goes, and up to three sections
// separated by ; for positive, negative and zero numbers. Any other character stands as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace script {

std::string formatted(double value, std::string_view format);

// The number that the whole of `text` is, blanks around it aside ("12", " -1.5e3 "); nullopt
// for any other text.
std::optional<double> wholeNumber(std::string_view text);

} // namespace script
