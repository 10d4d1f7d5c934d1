// Scripts far past anything a person writes: nesting, chains and recursion end in an error with
// its line and column, never in a crash, and the budgets a host of untrusted scripts sets (steps,
// string and array sizes, no files) stop a script where it would outgrow them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "script/limits.h"
#include "script_test.h"

namespace {

using runner_testing::ScriptTest;

std::string repeat(std::string_view text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

const std::string kTooDeep = "the script nests deeper than " + std::to_string(script::kMaxNesting) +
                             " levels of brackets, operators, members and blocks";

// `opening` repeated `levels` times around `core`, each closed by `closing`.
std::string nested(const char* opening, const char* core, const char* closing, int levels) {
  return repeat(opening, levels) + core + repeat(closing, levels);
}

// Each kind of nesting: at the limit it runs; one level deeper, or far deeper, it is an error at
// the token past the limit.
TEST_F(ScriptTest, NestingDeeperThanTheLimitIsAnError) {
  const int limit = script::kMaxNesting;
  struct Kind {
    const char* what;
    const char *prefix, *opening, *core, *closing;
    int line, column; // of the token past the limit
  } kinds[] = {
      {"brackets", "Print ", "(", "1", ")", 1, 7 + limit},
      {"calls", "Print ", "Abs(", "1", ")", 1, 7 + 4 * (limit + 1)},
      {"unary minus", "Print ", "-", "1", "", 1, 7 + limit},
      {"Not", "Print ", "Not ", "False", "", 1, 7 + 4 * limit},
      {"blocks", "", "If True Then\n", "Print 1\n", "End If\n", limit + 1, 13},
      {"one-line Ifs", "", "If True Then ", "Print 1", "", 1, 1 + 13 * (limit + 1)},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(run(k.prefix + nested(k.opening, k.core, k.closing, limit)).error, "");
    for (int levels : {limit + 1, 100000})
      EXPECT_EQ(run(k.prefix + nested(k.opening, k.core, k.closing, levels)).error,
                "line " + std::to_string(k.line) + ", column " + std::to_string(k.column) + ": " +
                    kTooDeep)
          << levels << " levels";
  }
}

TEST_F(ScriptTest, LongMemberChainsAreBoundedToo) {
  if (!registered("PointF")) GTEST_SKIP() << "PointF is not built";
  const Outcome o = run("Var p As New PointF(1, 2)\nPrint p" + repeat(".Clone", 50000));
  EXPECT_EQ(o.error,
            "line 2, column " + std::to_string(9 + 6 * script::kMaxNesting) + ": " + kTooDeep);
  EXPECT_EQ(run("Var p As New PointF(1, 2)\nPrint p" + repeat(".Clone", 150)).output, "(1 ; 2)\n");
}

// Operators of one precedence are a flat list: no length of a chain, of an ElseIf ladder or of
// a Select's cases is too long.
TEST_F(ScriptTest, LongChainsRun) {
  EXPECT_EQ(run("Print 0" + repeat(" + 1", 40000) + repeat(" - 1", 20000)).output, "20000\n");
  EXPECT_EQ(run("Print \"\"" + repeat(" + \"ab\"", 20000) + " = \"\"").output, "False\n");
  EXPECT_EQ(run("Print True" + repeat(" And 1 < 2", 20000)).output, "True\n");
  EXPECT_EQ(run("Var x As Integer = 9999\nIf x = -1 Then\n" +
                [] {
                  std::string ladder;
                  for (int i = 0; i < 10000; ++i)
                    ladder += "ElseIf x = " + std::to_string(i) + " Then\nPrint " +
                              std::to_string(i) + "\n";
                  return ladder;
                }() +
                "End If")
                .output,
            "9999\n");
}

// Recursion to the stated depth runs; one call more raises StackOverflowException, and so does a
// recursion whose every level nests deep expressions, which uses the stack up sooner.
TEST_F(ScriptTest, RecursionPastTheLimitRaisesStackOverflow) {
  const std::string depth = std::to_string(script::kMaxCallDepth);
  const std::string down = "Function Down(n As Integer) As Integer\n"
                           "  If n = 1 Then Return 1\n"
                           "  Return 1 + Down(n - 1)\n"
                           "End Function\n";
  EXPECT_EQ(run(down + "Print Down(" + depth + ")").output, depth + "\n");
  const Outcome over = run(down + "Print Down(" + depth + " + 1)");
  EXPECT_EQ(over.error, "line 3, column 14: runtime error: StackOverflowException: more than " +
                            depth + " calls nested");
  EXPECT_TRUE(over.runtime);

  const Outcome mutual = run("Sub Ping(n As Integer)\n  Pong(n)\nEnd Sub\n"
                             "Sub Pong(n As Integer)\n  Ping(n + 1)\nEnd Sub\nPing(0)");
  EXPECT_NE(mutual.error.find("StackOverflowException"), std::string::npos) << mutual.error;

  const Outcome heavy = run("Function Deep(n As Integer) As Integer\n  Return " +
                            nested("(", "Deep(n + 1)", ")", script::kMaxNesting - 2) +
                            "\nEnd Function\nPrint Deep(0)");
  EXPECT_NE(heavy.error.find("runtime error: StackOverflowException"), std::string::npos)
      << heavy.error;
}

// The budgets a fuzzer or another host of untrusted scripts narrows.
TEST_F(ScriptTest, BudgetsStopARunWhereItWouldOutgrowThem) {
  script::Resources small;
  small.steps = 1000;
  small.stringBytes = 1000;
  small.arrayElements = 100;
  small.writesFiles = false;
  EXPECT_EQ(run("While True\nWend", small).error,
            "line 1, column 1: the script ran more than 1000 steps");
  EXPECT_EQ(
      run("Var s As String = \"ab\"\nFor i As Integer = 1 To 20\n  s = s + s\nNext", small).error,
      "line 3, column 9: runtime error: OutOfMemoryException: a String of 1024 bytes is "
      "more than the 1000 allowed");
  EXPECT_EQ(run("Var a(100) As Integer", small).error,
            "line 1, column 7: runtime error: OutOfMemoryException: an array of 101 elements is "
            "more than the 100 allowed");
  EXPECT_EQ(run("Var a() As Integer\nFor i As Integer = 0 To 100\n  a.Add i\nNext", small).error,
            "line 3, column 5: runtime error: OutOfMemoryException: an array of 101 elements is "
            "more than the 100 allowed");
  EXPECT_EQ(
      run("Var d As New Dictionary\nFor i As Integer = 0 To 100\n  d.Value(i) = i\nNext", small)
          .error,
      "line 3, column 5: runtime error: OutOfMemoryException: a Dictionary of 101 entries "
      "is more than the 100 allowed");
  EXPECT_EQ(run("Render \"x.png\", 10, 10", small).error,
            "line 1, column 1: Render writes no files here");
  // Text functions are refused before they make what the budget does not allow.
  EXPECT_EQ(
      run("Var s As String = \"aaaaaaaaaa\"\nPrint ReplaceAll(s, \"A\", s + s + s + s + s + s "
          "+ s + s + s + s + s)",
          small)
          .error,
      "line 2, column 7: runtime error: OutOfMemoryException: a String of 1100 bytes is "
      "more than the 1000 allowed");
  EXPECT_EQ(run("Var s As String\nFor i As Integer = 1 To 100\n  s = s + \";\"\nNext\n"
                "Var parts() As String = s.Split(\";\")",
                small)
                .error,
            "line 5, column 27: runtime error: OutOfMemoryException: an array of 101 elements is "
            "more than the 100 allowed");
}

// A time limit stops a run that goes on too long at the statement it is on; no Catch takes the
// stop, and no Finally runs after it.
TEST_F(ScriptTest, ATimeLimitStopsARunawayScript) {
  script::Resources brief;
  brief.seconds = 0.05;
  const Outcome o = run("Try\n"
                        "  While True\n"
                        "  Wend\n"
                        "Catch\n"
                        "  Print \"caught\"\n"
                        "Finally\n"
                        "  Print \"Finally\"\n"
                        "End Try",
                        brief);
  EXPECT_EQ(o.error, "line 2, column 3: stopped: the script ran past its time limit of 0.05 s");
  EXPECT_EQ(o.output, "");
  EXPECT_FALSE(o.runtime);
}

// A plug-in's long call stops too: the region of a scribble, whose million crossings take
// seconds, ends at the time limit and nothing after it runs. The limit leaves room for making
// the scribble however slowly this build runs scripts (a sanitizer's, valgrind's): four times
// what that took on its own.
TEST_F(ScriptTest, ATimeLimitStopsALongRegionOperation) {
  const std::string scribble = "Var p As New PolygonF\n"
                               "Var seed As Integer = 12345\n"
                               "For k As Integer = 1 To 8000\n"
                               "  seed = (seed * 1103515245 + 12345) Mod 2147483648\n"
                               "  p.Add(seed Mod 1000, (seed \\ 1000) Mod 1000)\n"
                               "Next\n"
                               "Print p.CornerCount\n";
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(run(scribble).output, "8000\n");
  const std::chrono::duration<double> making = std::chrono::steady_clock::now() - start;
  script::Resources brief;
  brief.seconds = std::max(0.5, std::ceil(4 * making.count()));
  const Outcome o = run(scribble + "Var r As New RegionF(p, 1)\nPrint r.Area", brief);
  EXPECT_EQ(o.output, "8000\n");
  EXPECT_EQ(o.error, "line 8, column 14: stopped: the script ran past its time limit of " +
                         (brief.seconds == 0.5 ? std::string("0.5")
                                               : std::to_string(static_cast<int>(brief.seconds))) +
                         " s");
}

// The time limit counts from the check: a script too long to check in it stops before any of it
// runs, and a check of a script with many variables is not slowed by them (it once was, by each
// name sought through all the others, and outran the limit).
TEST_F(ScriptTest, ATimeLimitStopsTheCheckToo) {
  std::string many = "Print \"ran\"\nVar v0 As Integer\n";
  for (int i = 1; i < 100000; ++i) many += "Var v" + std::to_string(i) + " As Integer = v0\n";
  script::Resources brief;
  brief.seconds = 0.001;
  const Outcome stopped = run(many, brief);
  EXPECT_EQ(stopped.output, "");
  EXPECT_TRUE(stopped.error.ends_with("stopped: the script ran past its time limit of 0.001 s"))
      << stopped.error;
  EXPECT_EQ(run(many).output, "ran\n");
}

// Without a budget, a size that no memory holds raises OutOfMemoryException at its line, which a
// Catch takes, rather than ending the runner.
TEST_F(ScriptTest, RunningOutOfMemoryRaisesOutOfMemoryException) {
  script::Resources unbounded;
  unbounded.arrayElements = std::numeric_limits<size_t>::max();
  const std::string huge = "Var a(4611686018427387903) As Integer";
  const Outcome o = run("Print 1\n" + huge, unbounded);
  EXPECT_EQ(o.error, "line 2, column 1: runtime error: OutOfMemoryException: out of memory");
  EXPECT_EQ(run("Try\n  " + huge + "\nCatch e As OutOfMemoryException\n  Print e.Message\nEnd Try",
                unbounded)
                .output,
            "out of memory\n");
}

} // namespace
