// The compiler directives, applied to the tokens before they are parsed: of #If ... #ElseIf ...
// #Else ... #EndIf only the lines of the branch whose condition holds remain, and #Pragma lines
// are dropped. A condition is made of True, False, the target constants (targets.h), Not, And,
// Or, Xor, = and <>, and brackets.
#pragma once

#include <vector>

#include "lexer.h"

namespace script {

// Throws ScriptError at a directive that is misplaced or unknown, or a condition it cannot
// decide; an incomplete one when the text ends inside an #If.
std::vector<Token> applyDirectives(const std::vector<Token>& tokens);

} // namespace script
