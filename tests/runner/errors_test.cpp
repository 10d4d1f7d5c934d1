// Scripts that must not run: each stops at its first error, reported with the line, the column
// and what was wrong, in the words of the host's resolution where a call does not resolve.
#include <gtest/gtest.h>

#include <string_view>

#include "script/checker.h"
#include "script_test.h"

namespace {

using runner_testing::ScriptTest;

// Each entry is one script that must fail, with the exact report expected. The three tables below
// and both parameterized tests share this form.
struct BadScript {
  // This is passed to registered; when that class is not built, the case is skipped rather than
  // failed.
  const char* needs; // a class the script uses, "" for none
  const char* source;
  // The whole report is compared for equality. It starts with the 1-based line and column: "Var p
  // As" is eight characters, so its end of line is column 9.
  const char* error;
  // True when the script passed the check and failed while running; such reports have "runtime
  // error:" after the position. It defaults to false, so the syntax and resolution tables leave it
  // out.
  bool runtime = false;
};

const BadScript kSyntaxErrors[] = {
    {"", "Var p As", "line 1, column 9: expected a type but found end of line"},
    {"", "Var As PointF", "line 1, column 5: expected a variable name but found 'As'"},
    {"", "Var p PointF", "line 1, column 7: expected 'As' but found 'PointF'"},
    {"", "Print 1 +", "line 1, column 10: expected an expression but found end of line"},
    {"", "Print (1 + 2\nPrint 3", "line 1, column 13: expected ')' but found end of line"},
    {"", "\n  Print \"abc", "line 2, column 9: the string has no closing quote"},
    {"", "Print 1 # 2", "line 1, column 9: unexpected character '#'"},
    {"", "Print 1 2", "line 1, column 9: expected end of line but found '2'"},
    {"", "Print 99999999999999999999",
     "line 1, column 7: 99999999999999999999 is too large "
     "for an Integer"},

    {"", "(1) = 2",
     "line 1, column 2: only a variable, a property or an assignable method can "
     "be assigned"},
    {"", "For i As Integer = 1 To 3\nPrint i", "line 1, column 1: this For has no Next"},
    {"", "For i As Integer = 1 To 3\nNext j", "line 2, column 6: Next j closes For i"},
    {"", "For i As Integer = 1 3\nNext", "line 1, column 22: expected 'To' but found '3'"},
    {"", "Next", "line 1, column 1: expected a statement but found 'Next'"},
    {"", "For i As Integer = 1 To 2\n  Exit For j\nNext",
     "line 2, column 12: Exit For j is not inside a For loop of j"},
    {"", "While True\n  Continue For k\nWend",
     "line 2, column 16: Continue For k is not inside a For loop of k"},
    {"", "Call 1", "line 1, column 6: expected a method to call but found '1'"},
    {"", "Call f + 1", "line 1, column 8: expected an expression but found '+'"},
    {"", "Print If(True, 1)",
     "line 1, column 7: If takes a condition and two values, not 2 arguments"},
    {"", "Print 1 :", "line 1, column 10: expected an expression but found end of line"},
    // Blocks that the script ends inside are reported at the line that opens them.
    {"", "If True Then\nPrint 1", "line 1, column 1: this If has no End If"},
    {"", "Print 0\nWhile True\nPrint 1", "line 2, column 1: this While has no Wend"},
    {"", "Do\nPrint 1", "line 1, column 1: this Do has no Loop"},
    {"", "Select Case 1\nCase 1\nPrint 1", "line 1, column 1: this Select has no End Select"},
    {"", "Sub F()\nPrint 1", "line 1, column 1: this Sub has no End Sub"},
    {"", "Function F() As Integer\nReturn 1\nEnd Sub",
     "line 1, column 1: this Function has no End Function"},
    {"", "For Each x As Integer In Array(1)\nPrint x", "line 1, column 1: this For has no Next"},
    {"", "For i As Integer = 1 To 2\nIf i = 1 Then\nNext",
     "line 2, column 1: this If has no End If"},
    {"", "Var s As String = \"a\" + _",
     "line 1, column 25: the line is continued past the end of the script"},
    {"", "Exit For", "line 1, column 1: Exit For is not inside a For loop"},
    {"", "While True\nExit For\nWend", "line 2, column 1: Exit For is not inside a For loop"},
    {"", "Continue", "line 1, column 1: Continue is not inside a loop"},
    {"", "Return 1", "line 1, column 8: only a Function returns a value"},
    {"", "Function F() As Integer\nReturn\nEnd Function",
     "line 2, column 1: Return in a Function needs a value"},
    {"", "Sub F()\nReturn 2\nEnd Sub", "line 2, column 8: only a Function returns a value"},
    {"", "Sub F() As Integer\nEnd Sub",
     "line 1, column 9: a Sub returns no value; a Function does"},
    {"", "If True Then\nSub F()\nEnd Sub\nEnd If",
     "line 2, column 1: a Sub is defined at the top level of the script, not inside a block"},
    {"", "If True Then For i As Integer = 1 To 2",
     "line 1, column 14: a one-line If takes a statement, not For"},
    {"", "Print 1e400", "line 1, column 7: 1e400 is out of range for a Double"},
    {"", "Print 1e-400", "line 1, column 7: 1e-400 is out of range for a Double"},
    {"", "Print &h1FFFFFFFFFFFFFFFF",
     "line 1, column 7: &h1FFFFFFFFFFFFFFFF is too large for an Integer"},
    {"", "Print &c12345",
     "line 1, column 7: a colour literal has 6 or 8 hexadecimal digits: &c12345"},
    {"", "Select Case 1\nPrint 2\nEnd Select",
     "line 2, column 1: expected Case or End Select but found 'Print'"},
    {"", "Var a(1, ) As Integer", "line 1, column 10: expected an expression but found ')'"},
    {"", "Var a(2) As New PointF", "line 1, column 5: New makes one object, not an array"},
    {"", "Print 1 & 2", "line 1, column 9: unexpected character '&'"},
    {"", "Try\nPrint 1\nCatch e\nPrint 2", "line 1, column 1: this Try has no End Try"},
    {"", "Try\nCatch e As\nEnd Try", "line 2, column 11: expected a type but found end of line"},
    {"", "If True Then Try", "line 1, column 14: a one-line If takes a statement, not Try"},
    {"", "Sub F(ParamArray a As Integer, b As Integer)\nEnd Sub",
     "line 1, column 18: a ParamArray is the last parameter"},
    {"", "Sub F(ByRef a As Integer = 1)\nEnd Sub",
     "line 1, column 13: a ByRef parameter has no default value"},
    {"",
     "Var x As Integer\nx += ", "line 2, column 6: expected an expression but found end of line"},
    {"", "Print 1 #If", "line 1, column 9: #If starts a line of its own"},
    {"", "#Else", "line 1, column 1: #Else is not inside an #If"},
    {"", "#If True\n#Else\n#ElseIf False\n#EndIf",
     "line 3, column 1: #ElseIf is not inside an #If before its #Else"},
    {"", "#EndIf", "line 1, column 1: #EndIf is not inside an #If"},
    {"", "Print 0\n#If TargetLinux Then\nPrint 1", "line 2, column 1: this #If has no #EndIf"},
    {"", "#Region Mine", "line 1, column 1: there is no directive #Region"},
    {"", "#If x Then\n#EndIf",
     "line 1, column 5: a directive's condition takes True, False, the target constants, Not, "
     "And, Or, Xor, = and <>, not 'x'"},
    {"", "#If TargetLinux Print\n#EndIf",
     "line 1, column 17: a directive's condition takes True, False, the target constants, Not, "
     "And, Or, Xor, = and <>, not 'Print'"},
};

// These scripts parse but fail on a name, type or call. The same table feeds FoundByTheCheck,
// which must get the same first message from the check alone. Plug-in calls are spelled with their
// argument types, such as Rotate(Integer, VectorF_3D). Where Nil fits two constructors of RectF,
// both candidates are listed. Counts given by Optional and ParamArray read "1 to 2" and "1 or
// more".
const BadScript kResolutionErrors[] = {
    {"", "Var g(1, 1) As Integer\nPrint g(1)",
     "line 2, column 7: an array of 2 dimensions takes 2 indices"},
    {"", "Var g(1, 1) As Integer\ng.Add(1)",
     "line 2, column 3: Add takes an array of one dimension, not of 2"},
    {"", "Var g(1, 1) As Integer\nRedim g(3)",
     "line 2, column 9: an array of 2 dimensions is resized with as many bounds, not 1"},
    {"", "Enum E\n  A\nEnd Enum\nPrint E.B", "line 4, column 9: E has no member B"},
    {"", "Enum E As Double\n  A\nEnd Enum",
     "line 1, column 11: an Enum holds Integers, not Double"},
    {"", "Enum E\n  A\n  a\nEnd Enum", "line 3, column 3: a is already a member of E"},
    {"", "Enum E\n  A\n", "line 1, column 1: this Enum has no End Enum"},
    {"", "Print CType(1, Nothing)", "line 1, column 16: there is no type Nothing"},
    {"", "Print If(True, 1, \"a\")",
     "line 1, column 7: If takes values of one type, not Integer and String"},
    {"", "Print If(1, 2, 3)", "line 1, column 10: type mismatch: expected Boolean, got Integer"},
    {"", "Var d As New Dictionary(1)",
     "line 1, column 14: New Dictionary takes Pairs (key : value), not Integer"},
    {"", "Var p As Pair = 1 : 2\nPrint p.Middle",
     "line 2, column 9: Pair has no property or method Middle"},
    {"", "Print Bitwise.BitAnd(1)", "line 1, column 15: Bitwise.BitAnd takes 2 arguments, not 1"},
    {"", "Print Bitwise.Rotate(1)", "line 1, column 15: Bitwise has no function Rotate"},
    {"", "Var b As Int8 = \"1\"", "line 1, column 17: type mismatch: expected Int8, got String"},
    {"", "Var t As String\nFor t = 1 To 2\nNext",
     "line 2, column 5: a For loop counts with a number"},
    {"", "Print \"a\".Compare()", "line 1, column 11: Compare takes 1 to 2 arguments, not 0"},
    {"", "Var d As New Dictionary\nd.Count = 2",
     "line 2, column 3: Dictionary.Count cannot be assigned"},
    {"", "Var a() As Dictionary",
     "line 1, column 12: an array of Dictionary is not supported by this runner"},
    {"", "x = 5", "line 1, column 1: x is not declared"},
    {"", "Print y + 1", "line 1, column 7: y is not declared"},
    {"", "Var x As Integer\nVar X As Double", "line 2, column 5: X is already declared"},
    {"", "Var v As Vector3", "line 1, column 10: there is no type Vector3"},
    {"", "Var d As New Double", "line 1, column 14: New makes objects of classes, not Double"},
    {"", "Var a(2) As Integer = 5",
     "line 1, column 23: an array declared with its size takes no value"},
    {"", "Var s As String = 1",
     "line 1, column 19: type mismatch: expected String, got "
     "Integer"},
    {"", "Var b As Boolean = Nil",
     "line 1, column 20: type mismatch: expected Boolean, got "
     "Nil"},
    {"", "Print \"n = \" + 1",
     "line 1, column 14: operator + cannot combine String and "
     "Integer"},
    {"", "Print True < False",
     "line 1, column 12: operator < cannot compare Boolean and "
     "Boolean"},
    {"", "Print 1 Is 2", "line 1, column 9: Is compares objects, not Integer and Integer"},
    {"", "Print -\"a\"", "line 1, column 7: operator - cannot negate String"},
    {"", "Var x As Double\nPrint x.Length",
     "line 2, column 9: Double has no property or "
     "method Length"},
    {"", "For i As Integer = 1 To 3 Step 0\nNext",
     "line 1, column 32: the Step of a For loop "
     "must not be 0"},
    {"", "Render \"a.png\", 10",
     "line 1, column 1: Render takes a file name, a width, a "
     "height and, if wanted, the polygons"},
    {"VectorF_3D", "Var v As New VectorF_3D(1, 2)",
     "line 1, column 14: VectorF_3D has no constructor Constructor(Integer, Integer)"},
    {"VectorF_3D", "Var v As New VectorF_3D\nv.Rotate(90)",
     "line 2, column 3: VectorF_3D has no method Rotate(Integer)"},
    {"VectorF_3D", "Var v As New VectorF_3D\nv.Rotate 90, v",
     "line 2, column 3: VectorF_3D has no method Rotate(Integer, VectorF_3D)"},
    {"VectorF_3D", "Var v As New VectorF_3D\nPrint v.Spin",
     "line 2, column 9: VectorF_3D has no property or method Spin"},
    {"VectorF_3D", "Var v As New VectorF_3D\nPrint v.Angle(\"x\")",
     "line 2, column 9: VectorF_3D has no method Angle(String)"},
    {"VectorF_3D", "Var v As New VectorF_3D\nPrint v.Length(1)",
     "line 2, column 9: VectorF_3D has no method Length(Integer)"},
    {"VectorF_3D", "Var v As New VectorF_3D\nVar d As Double = v",
     "line 2, column 19: type mismatch: expected Double, got VectorF_3D"},
    {"VectorF_3D", "Var v As New VectorF_3D\nPrint v + 1",
     "line 2, column 9: VectorF_3D has no method Operator_Add(Integer)"},
    {"VectorF_3D", "Var v As New VectorF_3D\nPrint 2 * v",
     "line 2, column 9: VectorF_3D has no method Operator_MultiplyRight(Integer)"},
    {"VectorF_3D", "Var v As New VectorF_3D\nPrint \"v = \" + v",
     "line 2, column 14: VectorF_3D has no Operator_Convert() as String to join it to a "
     "String"},
    {"VectorF_3D", "Var v As New VectorF_3D\nPrint v < 1",
     "line 2, column 9: VectorF_3D has no method Operator_Compare(Integer)"},
    {"VectorF_3D", "Var v As New VectorF_3D\nv.x = \"a\"",
     "line 2, column 7: type mismatch: expected Double, got String"},
    {"VectorF_3D", "Var v As New VectorF_3D\nv.Clone = v",
     "line 2, column 3: VectorF_3D.Clone is read-only"},
    {"VectorF_3D", "Var v As New VectorF_3D\nVar n As Double = v.Normalize",
     "line 2, column 21: Normalize does not return a value"},
    {"VectorF_3D", "Var v As New VectorF_3D\nv.x",
     "line 2, column 3: x is a property; a statement calls a method or assigns a value"},
    {"PolygonF", "Var poly As New PolygonF\npoly.Rotate(\"x\")",
     "line 2, column 6: PolygonF has no method Rotate(String)"},
    {"PolygonF", "Var poly As New PolygonF\npoly.CornerCount = 3",
     "line 2, column 6: PolygonF.CornerCount is read-only"},
    {"PolygonF", "Var poly As New PolygonF\npoly.Area(1) = 2",
     "line 2, column 6: PolygonF has no assignable method Area(Integer)"},
    {"PolygonF", "Var poly As New PolygonF\npoly.PointX(1) = \"a\"",
     "line 2, column 18: type mismatch: expected Double, got String"},
    {"PolygonF", "Var poly As New PolygonF\nPrint poly.PointX",
     "line 2, column 12: PolygonF has no method PointX()"},
    {"RectF", "Var r As New RectF(Nil, Nil)",
     "line 1, column 14: RectF has an ambiguous call Constructor(Nil, Nil): "
     "Constructor(p1 as PointF,p2 as PointF) or Constructor(location as PointF,size as SizeF)"},
    {"PointF", "Var p As New PointF\nVar s As SizeF = p",
     "line 2, column 18: type mismatch: expected SizeF, got PointF"},
    {"", "Var x As Integer\nx",
     "line 2, column 1: x is a variable; a statement calls a method or assigns a value"},
    {"", "Foo(1)", "line 1, column 1: Foo is not declared"},
    {"", "Sub F(a As Integer)\nEnd Sub\nF(1, 2)", "line 3, column 1: F takes 1 argument, not 2"},
    {"", "Sub F(ByRef a As Integer)\nEnd Sub\nF(1 + 2)",
     "line 3, column 5: ByRef a takes a variable"},
    {"", "Sub F(ByRef a As Integer)\nEnd Sub\nVar d As Double\nF(d)",
     "line 4, column 3: type mismatch: ByRef a expected Integer, got Double"},
    {"", "Sub F()\nEnd Sub\nSub f()\nEnd Sub", "line 3, column 5: f is already defined"},
    {"", "Sub F()\nEnd Sub\nPrint F", "line 3, column 7: F does not return a value"},
    {"", "Const k = 1\nk = 2", "line 2, column 1: k is a constant"},
    {"", "If 1 Then\nEnd If", "line 1, column 4: type mismatch: expected Boolean, got Integer"},
    {"", "Var a() As Integer\nVar b() As Double = a",
     "line 2, column 21: type mismatch: expected Double(), got Integer()"},
    {"", "Var a() As Integer = Array(1, \"x\")",
     "line 1, column 31: type mismatch: expected Integer, got String"},
    {"", "Var i As Integer\nPrint i(0)", "line 2, column 7: i is not an array"},
    {"", "Print Len(1)", "line 1, column 7: type mismatch: expected String, got Integer"},
    {"", "Print Sqrt(1, 2)", "line 1, column 7: Sqrt takes 1 argument, not 2"},
    {"", "Print \"abc\".Size", "line 1, column 13: String has no property or method Size"},
    {"", "Var c As Color\nPrint c.Hue", "line 2, column 9: Color has no property or method Hue"},
    {"", "Print Color.Mix(1, 2, 3)", "line 1, column 13: Color has no function Mix"},
    {"", "Var a() As Integer\nPrint a",
     "line 2, column 7: an array (Integer()) has no text to show"},
    {"", "Print 1 And True", "line 1, column 9: operator And cannot combine Integer and Boolean"},
    {"", "Print Not \"a\"", "line 1, column 7: operator Not cannot take String"},
    {"", "Var c As Color = 5", "line 1, column 18: type mismatch: expected Color, got Integer"},
    {"", "For Each x As Integer In 5\nNext",
     "line 1, column 26: For Each takes an array or a Dictionary, not Integer"},
    {"", "Var s As String\ns.Length = 3", "line 2, column 3: String.Length cannot be assigned"},
    {"", "Print Left(\"a\")", "line 1, column 7: Left takes 2 arguments, not 1"},
    // The counts that the built-in functions' declarations give: Optional, ParamArray.
    {"", "Print Mid(\"a\")", "line 1, column 7: Mid takes 2 to 3 arguments, not 1"},
    {"", "Print InStr(1, \"a\", \"b\", \"c\")",
     "line 1, column 7: InStr takes 2 to 3 arguments, not 4"},
    {"", "Print Min(1)", "line 1, column 7: Min takes 2 or more arguments, not 1"},
    {"", "Print Str(1, \"0\", 2)", "line 1, column 7: Str takes 1 to 2 arguments, not 3"},
    {"", "Print Ubound()", "line 1, column 7: Ubound takes 1 to 2 arguments, not 0"},
    {"", "Print Rnd(1)", "line 1, column 7: Rnd takes 0 arguments, not 1"},
    {"PointF", "Var pts() As PointF\nVar p As New PointF(pts)",
     "line 2, column 14: PointF has no constructor Constructor(PointF())"},
    {"PointF", "Var names() As String\nVar p As New PointF(names)",
     "line 2, column 14: the Constructor of PointF takes no array but one of Doubles, Integers or "
     "a plug-in class's objects"},
    {"", "Raise 5", "line 1, column 7: Raise takes an exception, not Integer"},
    {"PointF", "Try\nCatch e As PointF\nEnd Try",
     "line 2, column 12: Catch takes an exception class, not PointF"},
    {"", "Try\nCatch e As Integer\nEnd Try",
     "line 2, column 12: Catch takes an exception class, not Integer"},
    {"", "Var e As New RuntimeException(\"a\", 1, 2)",
     "line 1, column 14: RuntimeException has no constructor taking 3 arguments; it takes a "
     "message and an error number"},
    {"", "Var e As New IOException(1.5)",
     "line 1, column 14: type mismatch: expected String, got Double"},
    {"", "Var e As New IOException\nPrint e.Reason",
     "line 2, column 9: IOException has no property or method Reason"},
    {"", "Var e As New IOException\ne.ErrorNumber = \"x\"",
     "line 2, column 17: type mismatch: expected Integer, got String"},
    {"", "Var errors() As RuntimeException",
     "line 1, column 17: an array of RuntimeException is not supported by this runner"},
    {"PointF", "Var e As RuntimeException = New PointF",
     "line 1, column 33: type mismatch: expected RuntimeException, got PointF"},
    {"", "Var e As IOException = New NilObjectException",
     "line 1, column 28: type mismatch: expected IOException, got NilObjectException"},
    {"", "Print 1 IsA Integer", "line 1, column 13: IsA takes a class, not Integer"},
    {"PointF", "Print 1 IsA PointF", "line 1, column 9: IsA takes an object, not Integer"},
    {"PointF", "Var p As PointF\nPrint p IsA p.X",
     "line 2, column 15: IsA takes the name of a class"},
    {"", "Const k = 1\nk += 1", "line 2, column 1: k is a constant"},
    {"", "Var s As String\ns -= \"a\"",
     "line 2, column 3: operator - cannot combine String and String"},
    {"", "Const k = 1\nConst K = 2", "line 2, column 7: K is already declared"},
    {"", "Const k = 1\nVar k As Integer", "line 2, column 5: k is already declared"},
    {"", "Sub F(a As Integer, Optional b As Integer)\nEnd Sub\nF(1, 2, 3)",
     "line 3, column 1: F takes 1 to 2 arguments, not 3"},
    {"", "Sub F(a As Integer, ParamArray b As Integer)\nEnd Sub\nF",
     "line 3, column 1: F takes 1 or more arguments, not 0"},
    {"", "Sub F(ParamArray b As Integer)\nEnd Sub\nF(\"x\")",
     "line 3, column 3: type mismatch: expected Integer, got String"},
    {"", "Print TargetLinux(1)", "line 1, column 7: TargetLinux takes 0 arguments, not 1"},
    {"", "Var a() As Integer\nPrint Join(a)",
     "line 2, column 7: Join takes an array of Strings, not Integer()"},
    {"", "Print \"abc\".IndexOf", "line 1, column 13: IndexOf takes 1 to 2 arguments, not 0"},
    {"", "Print Hex(\"a\")", "line 1, column 7: type mismatch: expected Integer, got String"},
    {"", "Print String.Join(1)", "line 1, column 14: String has no function Join"},
    {"", "Var b() As Boolean = Array(True, False)\nb.Sort",
     "line 2, column 3: operator < cannot compare Boolean and Boolean"},
};

// These scripts pass every check and raise while running. Each has runtime set, and its report
// names the exception's class after "runtime error:". For an empty array the range is 0 to -1, one
// below the count, so a(0) and a(-1) fail alike. AddAt on an empty array allows index 0, one past
// the end, so index 1 reports "outside 0 to 0". A function calling itself without end stops past
// 10000 nested calls.
const BadScript kRuntimeErrors[] = {
    {"", "Var v As Variant = \"x\"\nVar i As Integer = v",
     "line 2, column 20: runtime error: TypeMismatchException: a Variant holding String does not "
     "convert to Integer",
     true},
    {"", "Var d As New Dictionary\nPrint d.Value(\"k\")",
     "line 2, column 9: runtime error: KeyNotFoundException: the Dictionary has no key \"k\"",
     true},
    {"VectorF_3D", "Var c As VectorF_3D\nPrint c.Length",
     "line 2, column 9: runtime error: NilObjectException: Length called on a Nil VectorF_3D",
     true},
    {"VectorF_3D", "Var c As VectorF_3D\nc.x = 1",
     "line 2, column 3: runtime error: NilObjectException: x assigned on a Nil VectorF_3D", true},
    {"VectorF_3D", "Var c As VectorF_3D\nPrint -c",
     "line 2, column 7: runtime error: NilObjectException: Operator_Negate called on a Nil "
     "VectorF_3D",
     true},
    {"VectorF_3D", "Var v As New VectorF_3D\nPrint v.Distance(Nil)",
     "line 2, column 9: runtime error: NilObjectException raised by "
     "VectorF_3D.Distance(Nil)",
     true},
    {"", "Print Bitwise.ShiftLeft(1, 1, 65)",
     "line 1, column 15: runtime error: OutOfBoundsException: numBits 65 is outside 1 to 64", true},
    {"", "Var u As UInt8 = 1\nPrint u \\ 0",
     "line 2, column 9: runtime error: DivisionByZeroException: operator \\ by zero", true},
    {"", "Var p As Pair\nPrint p.Left",
     "line 2, column 9: runtime error: NilObjectException: Left of a Nil Pair", true},
    // Comparing with Nil goes through Operator_Compare, as in Xojo; Is compares references.
    {"VectorF_3D", "Var v As New VectorF_3D\nPrint v Is Nil\nPrint v = Nil",
     "line 3, column 9: runtime error: NilObjectException raised by "
     "VectorF_3D.Operator_Compare(Nil)",
     true},
    {"PolygonF", "Var poly As PolygonF\nPrint poly.Area",
     "line 2, column 12: runtime error: NilObjectException: Area called on a Nil PolygonF", true},
    {"", "Var a(2) As Integer\nPrint a(3)",
     "line 2, column 9: runtime error: OutOfBoundsException: index 3 is outside 0 to 2", true},
    {"", "Var a() As Integer\na(0) = 1",
     "line 2, column 3: runtime error: OutOfBoundsException: index 0 is outside 0 to -1", true},
    {"", "Var a() As Integer\nPrint a(-1)",
     "line 2, column 9: runtime error: OutOfBoundsException: index -1 is outside 0 to -1", true},
    {"", "Var a(1) As Integer\na.RemoveAt(2)",
     "line 2, column 3: runtime error: OutOfBoundsException: index 2 is outside 0 to 1", true},
    {"", "Var a() As Integer\nPrint a.Pop",
     "line 2, column 9: runtime error: OutOfBoundsException: Pop of an empty array", true},
    {"", "Var a() As Integer\na.AddAt(1, 5)",
     "line 2, column 3: runtime error: OutOfBoundsException: index 1 is outside 0 to 0", true},
    {"", "Print 1 \\ 0",
     "line 1, column 9: runtime error: DivisionByZeroException: operator \\ by zero", true},
    {"", "Var zero As Integer\nPrint 5 Mod zero",
     "line 2, column 9: runtime error: DivisionByZeroException: operator Mod by zero", true},
    {"", "Var a(-2) As Integer",
     "line 1, column 7: runtime error: OutOfBoundsException: an array cannot end at index -2",
     true},
    {"", "Function Down(n As Integer) As Integer\nReturn Down(n + 1)\nEnd Function\nPrint Down(0)",
     "line 2, column 8: runtime error: StackOverflowException: more than 10000 calls nested", true},
    // A Nil keeps the class it was declared with: the constructor is found by it, and then
    // raises NilObjectException as in Xojo.
    {"PointF", "Var p As PointF\nVar r As New RectF(p, p)",
     "line 2, column 14: runtime error: NilObjectException raised by RectF.Constructor(Nil, Nil)",
     true},
    {"PointF", "Var p As PointF\nVar s As SizeF\nVar r As New RectF(p, s)",
     "line 3, column 14: runtime error: NilObjectException raised by RectF.Constructor(Nil, Nil)",
     true},
    {"PointF", "Var p As PointF\nPrint p.x",
     "line 2, column 9: runtime error: NilObjectException: x read from a Nil PointF", true},
    {"PointF", "Var pts(1) As PointF\nPrint pts(0).x",
     "line 2, column 14: runtime error: NilObjectException: x read from a Nil PointF", true},
    {"", "Print 0\nRaise New KeyNotFoundException",
     "line 2, column 1: runtime error: KeyNotFoundException", true},
    {"", "Raise New InvalidArgumentException(\"width\", 3)",
     "line 1, column 1: runtime error: InvalidArgumentException: width", true},
    {"", "Var e As RuntimeException\nPrint e.Message",
     "line 2, column 9: runtime error: NilObjectException: Message read from a Nil "
     "RuntimeException",
     true},
    {"", "Var e As RuntimeException\ne.Message = \"x\"",
     "line 2, column 3: runtime error: NilObjectException: Message assigned on a Nil "
     "RuntimeException",
     true},
    {"", "Var a() As Integer\na(0) += 1",
     "line 2, column 3: runtime error: OutOfBoundsException: index 0 is outside 0 to -1", true},
    // The host's reason for an IOException is part of the report when no Catch takes it.
    {"", "Var pic As New Picture(2, 2)\npic.Save(\"/no such folder/p.png\")",
     "line 2, column 5: runtime error: IOException raised by Picture.Save(String): cannot open "
     "/no such folder/p.png: No such file or directory",
     true},
};

// googletest prints a parameter through a PrintTo found beside its type. Printing only the
// expected error shows a failing case by its message instead of as raw bytes.
void PrintTo(const BadScript& s, std::ostream* out) {
  *out << s.error;
}

// This is parameterized on BadScript, and the same fixture serves the syntax, resolution and
// runtime instantiations below.
class BadScripts : public ScriptTest, public ::testing::WithParamInterface<BadScript> {};

TEST_P(BadScripts, StopWithTheirLineColumnAndMessage) {
  const BadScript& s = GetParam();
  // Cases that need a class the build lacks are skipped, so a smaller build still passes the rest.
  if (!registered(s.needs)) GTEST_SKIP() << s.needs << " is not built";
  const Outcome o = run(s.source);
  // The report must match exactly, and the source is printed on failure so the case can be found.
  EXPECT_EQ(o.error, s.error) << s.source;
  // This tells a check error from an exception raised while running, since both arrive in the same
  // error text.
  EXPECT_EQ(o.runtime, s.runtime);
}

// An error of the script as written is found before anything runs, by the parser or by the
// check, in the words a run would use; but how many dimensions an array has only the run knows
// (an array parameter takes any).
class FoundByTheCheck : public BadScripts {};

// This is a subclass only to get a suite name of its own, so the resolution table can be
// instantiated for it without the syntax and runtime tables.
TEST_P(FoundByTheCheck, BeforeAnythingRuns) {
  const BadScript& s = GetParam();
  if (!registered(s.needs)) GTEST_SKIP() << s.needs << " is not built";
  // Cases whose message contains " dimensions " are left to the run. "Add takes an array of one
  // dimension, not of 2" does not contain it, so the check must find that one.
  if (std::string_view(s.error).find(" dimensions ") != std::string_view::npos)
    GTEST_SKIP() << "left to the run";
  // This collects every message found. parse throws at its first syntax error, while check returns
  // a list of what it found.
  std::vector<std::string> errors;
  script::onScriptStack([&] {
    try {
      // A syntax error would be thrown from parse before check runs and land in the catch below.
      // Resolution cases are expected to parse, so their messages come from the returned list.
      for (const script::ScriptError& e : script::check(host(), {}, script::parse(s.source)))
        errors.emplace_back(e.what());
    } catch (const script::ScriptError& e) {
      errors.emplace_back(e.what());
    }
  });
  // An empty list means the check accepted the script. Only the first message is compared, because
  // a run reports just one.
  ASSERT_FALSE(errors.empty()) << s.source;
  EXPECT_EQ(errors[0], s.error) << s.source;
}

// The resolution table runs twice: here through the check alone, and below through a full run.
// Both must give the same message.
INSTANTIATE_TEST_SUITE_P(Resolution, FoundByTheCheck, ::testing::ValuesIn(kResolutionErrors));

// Syntax and runtime cases go only through a full run. The runtime ones pass the check, so there
// is no first error to compare. The two Resolution prefixes can coexist because their suites
// differ.
INSTANTIATE_TEST_SUITE_P(Syntax, BadScripts, ::testing::ValuesIn(kSyntaxErrors));
INSTANTIATE_TEST_SUITE_P(Resolution, BadScripts, ::testing::ValuesIn(kResolutionErrors));
INSTANTIATE_TEST_SUITE_P(Runtime, BadScripts, ::testing::ValuesIn(kRuntimeErrors));

// Nothing runs while an error of the script as written stands, wherever it is; an exception
// stops the run where it is raised, and what ran before it stays done.
TEST_F(ScriptTest, NothingRunsBeforeAnErrorAsWrittenButRunsUntilAnException) {
  Outcome o = run("Print 1\nPrint 2\nPrint x\nPrint 4");
  EXPECT_EQ(o.output, "");
  EXPECT_EQ(o.error, "line 3, column 7: x is not declared");
  o = run("Print 1\nPrint 2\nRaise New IOException(\"disk\")\nPrint 4");
  EXPECT_EQ(o.output, "1\n2\n");
  EXPECT_EQ(o.error, "line 3, column 1: runtime error: IOException: disk");
}

// A control character in a message, even NUL, is shown escaped, and what follows it stays.
TEST_F(ScriptTest, ControlCharactersInMessagesAreEscaped) {
  using namespace std::string_literals;
  // The s suffix makes each source a std::string that keeps its embedded NUL. A plain literal
  // converted from char* would end at the NUL and lose the rest of the script.
  const struct {
    std::string source;
    std::string error;
  } cases[] = {
      {"Print 1\0 + 2"s, "line 1, column 8: unexpected character '\\x00'"},
      {"Print 1 \"a\x01\tb\""s,
       "line 1, column 9: expected end of line but found \"a\\x01\\x09b\""},
      {"Raise New RuntimeException(\"a\0b\x7F\")"s,
       "line 1, column 1: runtime error: RuntimeException: a\\x00b\\x7F"},
  };
  // NUL, \x01, tab and \x7F each appear as \x followed by two upper-case hex digits, and the
  // characters after them stay: b after \x00, and \x7F at the end. In the unescaped Message, Len
  // counts a, NUL and b as 3.
  for (const auto& c : cases) EXPECT_EQ(run(c.source).error, c.error);
  // The Message itself keeps the characters as they are.
  EXPECT_EQ(
      run("Try\nRaise New IOException(\"a\0b\")\nCatch e\nPrint Len(e.Message)\nEnd Try"s).output,
      "3\n");
}

} // namespace
