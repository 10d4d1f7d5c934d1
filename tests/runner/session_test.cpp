// The interactive session, line by line as a person types it: a block waits for the line that
// closes it, a bare expression shows its value, an error is reported and the session goes on
// with what it had.
#include <gtest/gtest.h>

#include <regex>

#include "script/session.h"
#include "script_test.h"

namespace {

using runner_testing::ScriptTest;

class Session : public ScriptTest {
protected:
  // Feeds the lines; returns what was printed and, after "!", the errors.
  std::string type(std::initializer_list<const char*> lines) {
    std::ostringstream out, errors;
    {
      script::Session session(host(), out, errors);
      for (const char* line : lines) session.feed(line);
      waiting_ = session.waiting();
    }
    return out.str() + (errors.str().empty() ? "" : "!" + errors.str());
  }
  bool waiting_ = false;
};

TEST_F(Session, RunsEachStatementAsItIsTyped) {
  EXPECT_EQ(type({"Var x As Integer = 6", "x * 7", "x = x + 1", "x", "\"a\" + \"b\"", "x > 2",
                  "Print x, x / 2"}),
            "42\n7\nab\nTrue\n7 3.5\n");
  EXPECT_FALSE(waiting_);
}

TEST_F(Session, ABlockRunsAtTheLineThatClosesIt) {
  EXPECT_EQ(type({"For i As Integer = 1 To 3", "  i * 10", "Next", "If True Then", "Print \"in\"",
                  "Else", "End If", "Var s As String = \"con\" + _", "\"tinued\"", "s"}),
            "10\n20\n30\nin\ncontinued\n");
  EXPECT_EQ(type({"While True"}), "");
  EXPECT_TRUE(waiting_);
}

// Subs and Functions defined in one line are there for the next; variables too.
TEST_F(Session, DefinitionsAndVariablesLast) {
  EXPECT_EQ(type({"Function Square(n As Double) As Double", "Return n * n", "End Function",
                  "Var a() As Double = Array(1.5, 2)", "Square(a(0)) + Square(a(1))",
                  "Sub Show(s As String)", "Print \"<\" + s + \">\"", "End Sub", "Show \"x\"",
                  "Show(\"y\")"}),
            "6.25\n<x>\n<y>\n");
}

// A syntax error inside a block drops the block typed so far.
TEST_F(Session, AnErrorIsReportedAndTheSessionGoesOn) {
  EXPECT_EQ(
      type({"Var n As Integer = 1", "Print n + y", "n = 2", "If n Then", "End If", "If n > 1 Then",
            "Print 1 +", "n", "For i As Integer = 1 To 2", "Next j", "n \\ 0", "n"}),
      "2\n2\n!line 1, column 11: y is not declared\n"
      "line 1, column 4: type mismatch: expected Boolean, got Integer\n"
      "line 2, column 10: expected an expression but found end of line\n"
      "line 2, column 6: Next j closes For i\n"
      "line 1, column 3: runtime error: DivisionByZeroException: operator \\ by zero\n");
  EXPECT_FALSE(waiting_);
}

// A Try, and an #If, wait for the line that closes them; a constant typed at the top level is
// seen by the methods typed after it, and a Static keeps its value from one line to the next.
TEST_F(Session, TriesDirectivesConstantsAndStatics) {
  EXPECT_EQ(type({"Const Limit = 2", "Try", "Raise New OutOfBoundsException(\"over\")",
                  "Catch e As OutOfBoundsException", "Print \"caught\", e.Message", "End Try",
                  "#If TargetLinux Or Not TargetLinux Then", "Print \"kept\"", "#EndIf",
                  "Function Next1() As Integer", "Static n As Integer", "n += 1",
                  "Return Min(n, Limit)", "End Function", "Next1 + Next1 * 10 + Next1 * 100",
                  "Raise New IOException(\"uncaught\")", "Next1"}),
            "caught over\nkept\n221\n2\n!line 1, column 1: runtime error: IOException: uncaught\n");
  EXPECT_FALSE(waiting_);
  EXPECT_EQ(type({"Try"}), "");
  EXPECT_TRUE(waiting_);
  EXPECT_EQ(type({"#If TargetLinux Then"}), "");
  EXPECT_TRUE(waiting_);
}

// A time limit stops each statement that runs past it, and the session goes on.
TEST_F(Session, ATimeLimitStopsAStatement) {
  std::ostringstream out, errors;
  script::Resources brief;
  brief.seconds = 0.05;
  {
    script::Session session(host(), out, errors, brief);
    for (const char* line : {"Var n As Integer", "While True", "n += 1", "Wend", "Print n > 0"})
      session.feed(line);
  }
  EXPECT_EQ(out.str(), "True\n");
  EXPECT_TRUE(std::regex_match(
      errors.str(),
      std::regex(
          "line [12], column [13]: stopped: the script ran past its time limit of 0.05 s\n")))
      << errors.str();
}

TEST_F(Session, ObjectsShowAsPrintShowsThem) {
  if (!registered("PointF")) GTEST_SKIP() << "PointF is not built";
  EXPECT_EQ(type({"Var p As New PointF(1, 2)", "p", "p.x", "p + p", "p.Set 2, 3", "p"}),
            "(1 ; 2)\n1\n(2 ; 4)\n(2 ; 3)\n");
}

} // namespace
