// Reads a script into a Program, or throws ScriptError at the first syntax error, naming the
// line, the column and what was expected.
#pragma once

#include <string_view>

#include "ast.h"

namespace script {

struct ParseOptions {
  // A line of an interactive session: a bare expression stands as a statement, and its value is
  // printed.
  bool interactive = false;
};

// Nesting deeper than kMaxNesting is an error at the token that goes too deep. A block the text
// ends inside throws an incomplete ScriptError at the line that opens it.
Program parse(std::string_view source, ParseOptions options = {});

} // namespace script
