// The check of a whole script before it runs: errors in branches that are not taken, loops that
// do not go round and methods never called are all reported, in the order of the text, and
// nothing runs while one stands; valid scripts of every kind of construct still run.
#include <gtest/gtest.h>

#include <sstream>

#include "script/session.h"
#include "script_test.h"

namespace {

using runner_testing::ScriptTest;

// A script the check must reject before anything runs, with every message the check must produce.
struct Unchecked {
  const char* name;
  // Passed to registered(), so a case that needs a plugin class is skipped when that class is
  // absent.
  const char* needs; // a class the script uses, "" for none
  const char* source;
  // Compared as one vector, so both count and order matter: one message too many, or one out of
  // place, fails the case. Each message reads "line L, column C: text" with columns counted from
  // 1. For example, in "  Print Undefinedd(3)" column 9 is the unknown name.
  std::vector<std::string> errors;
};

// Lets gtest name a case by its name field in failure output.
void PrintTo(const Unchecked& s, std::ostream* out) {
  *out << s.name;
}

// Each script prints before its error, and the error is where no run would reach it.
const Unchecked kFound[] = {
    {"UndefinedNameInAnUntakenBranch",
     "",
     "Print \"start\"\nIf False Then\n  Print Undefinedd(3)\nEnd If",
     {"line 3, column 9: Undefinedd is not declared"}},
    {"WrongArgumentTypeToAPluginMethod",
     "PolygonF",
     "Var poly As New PolygonF\nPrint \"start\"\nIf poly Is Nil Then\n  poly.Rotate(\"x\")\nEnd If",
     {"line 4, column 8: PolygonF has no method Rotate(String)"}},
    {"NoMatchingOverload",
     "RectF",
     "Print \"start\"\nWhile False\n  Var r As New RectF(1, \"a\")\nWend",
     {"line 3, column 16: RectF has no constructor Constructor(Integer, String)"}},
    {"OverloadByTheDeclaredClassOfAnArgument",
     "PointF",
     "Print \"start\"\nVar p As PointF\nVar s As SizeF\nIf False Then\n"
     "  Var r As New RectF(s, p)\nEnd If",
     {"line 5, column 16: RectF has no constructor Constructor(SizeF, PointF)"}},
    {"StringAssignedToIntegerInAnUncalledSub",
     "",
     "Print \"start\"\nSub Never()\n  Var n As Integer\n  n = \"a\"\nEnd Sub",
     {"line 4, column 7: type mismatch: expected Integer, got String"}},
    {"ReturnOfTheWrongType",
     "",
     "Print \"start\"\nFunction F() As Integer\n  Return \"a\"\nEnd Function",
     {"line 3, column 10: type mismatch: expected Integer, got String"}},
    {"UnknownMember",
     "PointF",
     "Var p As New PointF\nPrint \"start\"\nIf False Then\n  Print p.Z\nEnd If",
     {"line 4, column 11: PointF has no property or method Z"}},
    {"ResultOfAPluginMethodByItsDeclaredType",
     "PolygonF",
     "Var poly As New PolygonF\nPrint \"start\"\nIf False Then\n  Var s As String = poly.Area\n"
     "End If",
     {"line 4, column 26: type mismatch: expected String, got Double"}},
    {"ResultOfAnOperatorMethod",
     "VectorF_3D",
     "Var v As New VectorF_3D\nPrint \"start\"\nIf False Then\n  Var s As String = (v + v).Pitch\n"
     "End If",
     {"line 4, column 29: type mismatch: expected String, got Double"}},
    {"WrongArityOfABuiltin",
     "",
     "Print \"start\"\nIf False Then\n  Print Left(\"a\")\nEnd If",
     {"line 3, column 9: Left takes 2 arguments, not 1"}},
    {"WrongArgumentToASub",
     "",
     "Sub S(a As Integer)\nEnd Sub\nPrint \"start\"\nIf False Then S(\"x\")",
     {"line 4, column 17: type mismatch: expected Integer, got String"}},
    {"VariableOfABlockEndsWithIt",
     "",
     "Print \"start\"\nIf True Then\n  Var inner As Integer\nEnd If\nPrint inner",
     {"line 5, column 7: inner is not declared"}},
    {"LoopThatNeverGoesRound",
     "",
     "Print \"start\"\nFor i As Integer = 1 To 0\n  i = \"a\"\nNext",
     {"line 3, column 7: type mismatch: expected Integer, got String"}},
    {"CatchNeverTaken",
     "",
     "Print \"start\"\nTry\nCatch e As IOException\n  Print e.Reason\nEnd Try",
     {"line 4, column 11: IOException has no property or method Reason"}},
    {"ElementOfAnArray",
     "",
     "Var names() As String\nPrint \"start\"\nIf False Then\n  names.Add(3)\nEnd If",
     {"line 4, column 9: type mismatch: expected String, got Integer"}},
    {"VariableKeepsItsTypeAfterAWrongValue",
     "",
     "Print \"start\"\nVar x As Integer = \"a\"\nRedim x(3)",
     {"line 2, column 20: type mismatch: expected Integer, got String",
      "line 3, column 7: x is not an array"}},
    {"UnknownEnumMember",
     "",
     "Enum Shade\n  Light\n  Dark\nEnd Enum\nPrint \"start\"\nIf False Then\n  Print Shade.Grey\n"
     "End If",
     {"line 7, column 15: Shade has no member Grey"}},
    {"UnknownParameterTypeReportedOnce",
     "",
     "Print \"start\"\nSub S(a As Foo)\nEnd Sub\nS(1)\nS(2)",
     {"line 2, column 12: there is no type Foo"}},
    {"SeveralErrorsInTheOrderOfTheText",
     "",
     "Print q\nSub S()\n  Print y\nEnd Sub\nVar n As Integer = \"a\"\nPrint Sqrt(1, 2)\n"
     "Function F() As Integer\n  Return F + \"a\"\nEnd Function",
     {"line 1, column 7: q is not declared", "line 3, column 9: y is not declared",
      "line 5, column 20: type mismatch: expected Integer, got String",
      "line 6, column 7: Sqrt takes 1 argument, not 2",
      "line 8, column 12: operator + cannot combine Integer and String"}},
};

class FoundBeforeRunning : public ScriptTest, public ::testing::WithParamInterface<Unchecked> {};

TEST_P(FoundBeforeRunning, ListsEveryErrorAndRunsNothing) {
  const Unchecked& s = GetParam();
  // GTEST_SKIP marks the case as skipped rather than passed, so a build without the class shows
  // it.
  if (!registered(s.needs)) GTEST_SKIP() << s.needs << " is not built";
  const Outcome o = run(s.source);
  // Every source prints "start" before reaching its error, so any output at all means a statement
  // ran although errors stood.
  EXPECT_EQ(o.output, "");
  EXPECT_EQ(o.errors, s.errors);
  // These errors must come from the check, not from a statement failing while it runs.
  EXPECT_FALSE(o.runtime);
}

// Instance names come from each case's name field, so names must stay unique and made of letters,
// digits and underscores, as gtest requires of test names.
INSTANTIATE_TEST_SUITE_P(Check, FoundBeforeRunning, ::testing::ValuesIn(kFound),
                         [](const auto& info) { return std::string(info.param.name); });

// Valid constructs the check must let run: every path of these Functions returns or raises,
// and what only a run can know stays a run's.
const runner_testing::GoodScript kAccepted[] = {
    {"ReturnOnEveryBranch", "",
     "Function Sign(x As Integer) As String\n  If x > 0 Then\n    Return \"+\"\n  ElseIf x < 0 "
     "Then\n    Return \"-\"\n  Else\n    Return \"0\"\n  End If\nEnd Function\nPrint Sign(-4)",
     "-\n"},
    {"ReturnOnEveryCase", "",
     "Function Name(x As Integer) As String\n  Select Case x\n  Case 1\n    Return \"one\"\n"
     "  Case Else\n    Return \"many\"\n  End Select\nEnd Function\nPrint Name(1)",
     "one\n"},
    {"ReturnOrRaise", "",
     "Function Checked(x As Integer) As Integer\n  If x < 0 Then Raise New "
     "InvalidArgumentException(\"negative\")\n  Return x\nEnd Function\nPrint Checked(3)",
     "3\n"},
    {"ReturnFromTryAndCatch", "",
     "Function Safe(x As Integer) As Integer\n  Try\n    Return 10 \\ x\n  Catch e As "
     "DivisionByZeroException\n    Return -1\n  End Try\nEnd Function\nPrint Safe(0), Safe(5)",
     "-1 2\n"},
    {"ReturnFromALoopWithoutEnd", "",
     "Function FirstOver(limit As Integer) As Integer\n  Var n As Integer = 1\n  Do\n    n = n * "
     "2\n    If n > limit Then Return n\n  Loop\nEnd Function\nPrint FirstOver(100)",
     "128\n"},
    {"ReturnFromWhileTrue", "",
     "Function Digits(n As Integer) As Integer\n  Var count As Integer = 1\n  While True\n"
     "    If n < 10 Then Return count\n    n = n \\ 10\n    count = count + 1\n  Wend\n"
     "End Function\nPrint Digits(12345)",
     "5\n"},
    {"ValuesOnlyTheRunTypes", "",
     "Var v As Variant = 3\nVar d As New Dictionary\nd.Value(\"k\") = v\n"
     "Var n As Integer = d.Value(\"k\")\nPrint n + v, CType(2.7, Integer)\n"
     "Var grid(1, 1) As Integer\ngrid(1, 1) = 4\nPrint grid(1, 1), grid.LastIndex(2)\n"
     "For Each entry As DictionaryEntry In d\n  Print entry.Key\nNext\n"
     "Enum Shade\n  Light\n  Dark = 5\nEnd Enum\nVar s As Shade = Shade.Dark\nPrint s",
     "6 2\n4 1\nk\n5\n"},
    {"SameNameInSiblingBlocks", "",
     "If True Then\n  Var a As Integer = 1\n  Print a\nElse\n  Var a As String = \"x\"\n"
     "  Print a\nEnd If",
     "1\n"},
    {"UntakenBranchWithRuntimeFaults", "",
     "Var a() As Integer\nIf False Then\n  Print a(5), 1 \\ 0\nEnd If\nPrint \"ran\"", "ran\n"},
    {"ObjectsThroughOperatorsAndNil", "VectorF_3D",
     "Var v As New VectorF_3D(1, 2, 2)\nVar w As VectorF_3D = v + v\nVar n As VectorF_3D\n"
     "Print w.Length, n Is Nil, (v * 2.0).z",
     "6 True 4\n"},
    // A path that ends without a Return, by its end, an Exit or Exit Function, gives the
    // default value of the Function's type, as Xojo's do.
    {"DefaultValueWhereNoReturn", "",
     "Function Half(x As Integer) As Integer\n  If x > 0 Then\n    Return x \\ 2\n  End If\n"
     "End Function\nFunction Name(x As Integer) As String\n  If x < 0 Then Exit Function\n"
     "  While True\n    If x = 1 Then Return \"one\"\n    Exit\n  Wend\nEnd Function\n"
     "Function Ratio() As Double\n  Exit Function\nEnd Function\n"
     "Print Half(8), Half(-8), \"[\" + Name(-1) + \"]\", Name(1), \"[\" + Name(2) + \"]\", "
     "Ratio",
     "4 0 [] one [] 0\n"},
    {"ParamArrayAndOptional", "",
     "Function Total(ParamArray xs As Integer) As Integer\n  Var t As Integer\n  For Each x As "
     "Integer In xs\n    t = t + x\n  Next\n  Return t\nEnd Function\nSub Show(s As String, "
     "Optional times As Integer = 1)\n  For i As Integer = 1 To times\n    Print s\n  "
     "Next\nEnd Sub\nShow Str(Total(1, 2, 3))\nShow \"x\", 2",
     "6\nx\nx\n"},
};

using runner_testing::GoodScripts;
INSTANTIATE_TEST_SUITE_P(Check, GoodScripts, ::testing::ValuesIn(kAccepted),
                         runner_testing::goodScriptName);

// A session checks each statement with the variables, methods and Enums earlier lines made, and
// goes on after an error with what ran before it.
TEST_F(ScriptTest, SessionChecksEachStatementWithWhatRanBefore) {
  // What the session prints goes to out; each error it reports goes to errors, one per line.
  std::ostringstream out, errors;
  script::onScriptStack([&] {
    script::Session session(host(), out, errors);
    for (const char* line :
         {"Var n As Integer = 2", "Function Twice(x As Integer) As Integer", "Return 2 * x",
          "End Function", "n = \"a\"", "If False Then", "Print Twice(\"x\")", "Print nope",
          "End If", "Print Twice(n)", "Enum Shade", "Dark", "End Enum", "Print Shade.Dark",
          "Print Shade.Grey"})
      session.feed(line);
  });
  // Only two lines print. Twice(n) gives 4 because n = "a" was rejected and n is still 2.
  // Shade.Dark, the first member of an Enum with no values given, is 0.
  EXPECT_EQ(out.str(), "4\n0\n");
  // Columns point at the token at fault: column 5 of n = "a" is the string, and column 13 of Print
  // Twice("x") is its argument. Both errors in the untaken If block are reported. The Grey error
  // shows Shade is still known after End Enum.
  EXPECT_EQ(errors.str(), "line 1, column 5: type mismatch: expected Integer, got String\n"
                          "line 2, column 13: type mismatch: expected Integer, got String\n"
                          "line 3, column 7: nope is not declared\n"
                          "line 1, column 13: Shade has no member Grey\n");
}

} // namespace
