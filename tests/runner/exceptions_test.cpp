// Exceptions as a Xojo developer handles them: Try, Catch by class, Finally, Raise, a method's
// Exception blocks, and the exceptions the runner, the host and the plug-ins raise, each caught
// by its class.
#include <gtest/gtest.h>

#include "script_test.h"

namespace {

using runner_testing::GoodScript;
using runner_testing::goodScriptName;
using runner_testing::GoodScripts;
using runner_testing::ScriptTest;

// Each entry holds a test name, then an empty string or a class the script uses, then the script's
// source and everything it must print. Catch clauses are tried in the order written. In
// FirstMatchingCatchWins, round 2 raises InvalidArgumentException yet prints "2 runtime two 0":
// the RuntimeException Catch stands before the InvalidArgumentException one and takes it, and
// ErrorNumber is 0 when only a message was given. A Catch with no type, or with a bare name such
// as "Catch err", takes any class.
const GoodScript kHandled[] = {
    {"FirstMatchingCatchWins", "",
     "For i As Integer = 1 To 4\n"
     "  Try\n"
     "    Select Case i\n"
     "    Case 1\n"
     "      Raise New NilObjectException\n"
     "    Case 2\n"
     "      Raise New InvalidArgumentException(\"two\")\n"
     "    Case 3\n"
     "      Raise New RuntimeException(\"three\", 3)\n"
     "    End Select\n"
     "    Print i, \"nothing raised\"\n"
     "  Catch e As NilObjectException\n"
     "    Print i, \"Nil\", e.Message = \"\"\n"
     "  Catch e As RuntimeException\n"
     "    Print i, \"runtime\", e.Message, e.ErrorNumber\n"
     "  Catch e As InvalidArgumentException\n"
     "    Print i, \"never: RuntimeException came first\"\n"
     "  End Try\n"
     "Next\n"
     "Try\n"
     "  Raise New KeyNotFoundException\n"
     "Catch\n"
     "  Print \"a Catch without a type takes any\"\n"
     "End Try\n"
     "Try\n"
     "  Raise New IOException(\"disk\")\n"
     "Catch err\n"
     "  Print \"Catch e alone:\", err IsA IOException, err.Message\n"
     "End Try\n",
     "1 Nil True\n"
     "2 runtime two 0\n"
     "3 runtime three 3\n"
     "4 nothing raised\n"
     "a Catch without a type takes any\n"
     "Catch e alone: True disk\n"},
    // What the runner and the plug-ins raise is caught by class, with its message.
    {"RaisedByTheRunnerAndThePlugins", "VectorF_3D",
     "Var a(2) As Integer\n"
     "Var zero As Integer\n"
     "Var nothing As VectorF_3D\n"
     "Var v As New VectorF_3D(1, 2, 2)\n"
     "For i As Integer = 1 To 6\n"
     "  Try\n"
     "    Select Case i\n"
     "    Case 1\n"
     "      a(3) = 1\n"
     "    Case 2\n"
     "      Print 1 \\ zero\n"
     "    Case 3\n"
     "      Print nothing.Length\n"
     "    Case 4\n"
     "      Print v.Distance(Nil)\n"
     "    Case 5\n"
     "      Print a.Pop + a.Pop + a.Pop + a.Pop\n"
     "    Case 6\n"
     "      Var big(100000000) As Integer\n"
     "    End Select\n"
     "  Catch e As OutOfBoundsException\n"
     "    Print i, \"OutOfBoundsException:\", e.Message\n"
     "  Catch e As DivisionByZeroException\n"
     "    Print i, \"DivisionByZeroException:\", e.Message\n"
     "  Catch e As NilObjectException\n"
     "    Print i, \"NilObjectException:\", e.Message\n"
     "  Catch e As OutOfMemoryException\n"
     "    Print i, \"OutOfMemoryException\"\n"
     "  End Try\n"
     "Next\n"
     "Function Down(n As Integer) As Integer\n"
     "  Return Down(n + 1)\n"
     "End Function\n"
     "Try\n"
     "  Print Down(0)\n"
     "Catch e As StackOverflowException\n"
     "  Print \"StackOverflowException:\", e.Message\n"
     "End Try\n",
     "1 OutOfBoundsException: index 3 is outside 0 to 2\n"
     "2 DivisionByZeroException: operator \\ by zero\n"
     "3 NilObjectException: Length called on a Nil VectorF_3D\n"
     "4 NilObjectException: \n"
     "5 OutOfBoundsException: Pop of an empty array\n"
     "6 OutOfMemoryException\n"
     "StackOverflowException: more than 10000 calls nested\n"},
    // A host method's exception keeps the host's reason as its Message.
    {"HostReasonReachesMessage", "",
     "Var pic As New Picture(4, 4)\n"
     "Try\n"
     "  pic.Save(\"/no such folder/pic.png\")\n"
     "Catch e As IOException\n"
     "  Print e.Message\n"
     "End Try\n",
     "cannot open /no such folder/pic.png: No such file or directory\n"},
    {"FinallyRunsWhateverHappens", "",
     "Function Guarded(kind As Integer) As String\n"
     "  Try\n"
     "    If kind = 1 Then Return \"returned \" + Note(\"in Try\")\n"
     "    If kind = 2 Then Raise New RuntimeException(\"raised\")\n"
     "  Catch e As RuntimeException\n"
     "    Print \"caught\", e.Message\n"
     "  Finally\n"
     "    Print \"Finally of\", kind, Note(\"calls a Function\")\n"
     "  End Try\n"
     "  Return \"ran on\"\n"
     "End Function\n"
     "Function Note(s As String) As String\n"
     "  Return \"(\" + s + \")\"\n"
     "End Function\n"
     "Print Guarded(1)\n"
     "Print Guarded(2)\n"
     "Print Guarded(3)\n"
     "For i As Integer = 1 To 3\n"
     "  Try\n"
     "    If i = 2 Then Exit For\n"
     "  Finally\n"
     "    Print \"leaving round\", i\n"
     "  End Try\n"
     "Next\n",
     "Finally of 1 (calls a Function)\n"
     "returned (in Try)\n"
     "caught raised\n"
     "Finally of 2 (calls a Function)\n"
     "ran on\n"
     "Finally of 3 (calls a Function)\n"
     "ran on\n"
     "leaving round 1\n"
     "leaving round 2\n"},
    // An exception no Catch takes passes to the Try around it, after the Finally between; one
    // raised in a Catch too. Raise passes on the same object.
    {"NestedAndRaisedAgain", "",
     "Var first As RuntimeException\n"
     "Try\n"
     "  Try\n"
     "    Raise New OutOfBoundsException(\"inner\")\n"
     "  Catch e As NilObjectException\n"
     "    Print \"never\"\n"
     "  Finally\n"
     "    Print \"inner Finally\"\n"
     "  End Try\n"
     "Catch e As OutOfBoundsException\n"
     "  Print \"outer caught\", e.Message\n"
     "End Try\n"
     "Try\n"
     "  Try\n"
     "    Raise New UnsupportedOperationException(\"once\")\n"
     "  Catch e As UnsupportedOperationException\n"
     "    first = e\n"
     "    e.Message = e.Message + \" and again\"\n"
     "    e.ErrorNumber = 7\n"
     "    Raise e\n"
     "  End Try\n"
     "Catch again As RuntimeException\n"
     "  Print again Is first, again.Message, again.ErrorNumber, again IsA TypeMismatchException\n"
     "End Try\n",
     "inner Finally\n"
     "outer caught inner\n"
     "True once and again 7 False\n"},
    {"MethodExceptionBlocks", "",
     "Function Element(i As Integer) As Integer\n"
     "  Var a() As Integer = Array(10, 20)\n"
     "  Return a(i)\n"
     "Exception err As OutOfBoundsException\n"
     "  Print \"Element:\", err.Message\n"
     "  Return -1\n"
     "End Function\n"
     "Sub Check(n As Integer)\n"
     "  If n < 0 Then Raise New InvalidArgumentException(\"negative\")\n"
     "  Print \"checked\", n\n"
     "Exception e As NilObjectException\n"
     "  Print \"never\"\n"
     "Exception e As InvalidArgumentException\n"
     "  Print \"Check:\", e.Message\n"
     "End Sub\n"
     "Print Element(1), Element(2)\n"
     "Check(1)\n"
     "Check(-1)\n",
     "Element: index 2 is outside 0 to 1\n"
     "20 -1\n"
     "checked 1\n"
     "Check: negative\n"},
    {"ExceptionsAsValues", "",
     "Var e As RuntimeException\n"
     "Print e Is Nil, e IsA RuntimeException\n"
     "e = New DivisionByZeroException(\"made\")\n"
     "Print e Is Nil, e IsA RuntimeException, e IsA DivisionByZeroException, e\n"
     "Var d As DivisionByZeroException = e\n"
     "Print d Is e, Described(d)\n"
     "Function Described(x As RuntimeException) As String\n"
     "  Return x.Message + \"!\"\n"
     "End Function\n",
     "True False\n"
     "False True True DivisionByZeroException{ErrorNumber=0, Message=made}\n"
     "True made!\n"},
};

// Each entry of kHandled becomes its own case of GoodScripts under the prefix Exceptions, named by
// goodScriptName. The expected outputs fix when a Finally runs against a Return. In
// FinallyRunsWhateverHappens, Guarded(1) prints "Finally of 1" before "returned (in Try)": the
// Return's value is computed first, then the Finally runs, and only then does the caller print.
// Exit For leaves through the Finally too, which is why "leaving round 2" appears although round 2
// exits the loop.
INSTANTIATE_TEST_SUITE_P(Exceptions, GoodScripts, ::testing::ValuesIn(kHandled), goodScriptName);

// An exception no Catch takes ends the script at the line that raised it, with its class and
// message, after the Finally blocks it passed; an error in the script as written is no
// exception, and no Catch takes it.
TEST_F(ScriptTest, WhatIsNotCaughtEndsTheScript) {
  // One script that stops with an error. "Print y" is the one error in the script as written: it
  // is refused before anything runs, so neither its Catch nor its Finally prints and the output
  // stays empty. In the other cases, each Finally passed on the way out has already printed. The
  // last case shows that a Raise of a Nil variable becomes a NilObjectException of its own, with
  // the message "Raise of Nil".
  struct Case {
    const char* source;
    // Everything printed before the error, compared exactly, including the lines of Finally blocks
    // the exception left through; the Print after End Try never shows.
    const char* output;
    // The whole error text: "line L, column C: ", then, for a raised exception, "runtime error: "
    // with the class and Message. The column counts from 1. For "  Raise New ..." it is 3, where
    // the statement begins. For "  Print y" it is 9, at y. For "Raise e" it is 7, at the Nil
    // operand.
    const char* error;
    // True for an exception raised while the script runs, false for an error found in the source;
    // the undeclared y is the only false case here.
    bool runtime;
  } cases[] = {
      {"Try\n"
       "  Raise New InvalidArgumentException(\"bad\")\n"
       "Catch e As IOException\n"
       "  Print \"never\"\n"
       "Finally\n"
       "  Print \"Finally\"\n"
       "End Try\n"
       "Print \"never\"",
       "Finally\n", "line 2, column 3: runtime error: InvalidArgumentException: bad", true},
      // What a Catch raises passes on, past the Catches after it.
      {"Try\n"
       "  Raise New OutOfBoundsException\n"
       "Catch e As OutOfBoundsException\n"
       "  Raise New NilObjectException(\"from the Catch\")\n"
       "Catch e As NilObjectException\n"
       "  Print \"never\"\n"
       "Finally\n"
       "  Print \"Finally\"\n"
       "End Try",
       "Finally\n", "line 4, column 3: runtime error: NilObjectException: from the Catch", true},
      {"Try\n"
       "  Print y\n"
       "Catch\n"
       "  Print \"never\"\n"
       "Finally\n"
       "  Print \"never\"\n"
       "End Try",
       "", "line 2, column 9: y is not declared", false},
      {"Var e As RuntimeException\nRaise e", "",
       "line 2, column 7: runtime error: NilObjectException: Raise of Nil", true},
  };
  // All cases share one test, so each expectation streams the source, and a failure report names
  // the script it came from.
  for (const Case& c : cases) {
    // run hands back an Outcome whose output, error text and runtime flag are each compared below,
    // so a Finally that did not print is reported apart from a wrong message.
    const Outcome o = run(c.source);
    EXPECT_EQ(o.output, c.output) << c.source;
    EXPECT_EQ(o.error, c.error) << c.source;
    EXPECT_EQ(o.runtime, c.runtime) << c.source;
  }
}

} // namespace
