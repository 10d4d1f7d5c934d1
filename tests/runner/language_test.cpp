// The language as a Xojo developer writes it, feature by feature: each script prints what the
// same code prints in Xojo (the runner's Print shows numbers with every digit they need; Str
// shows Xojo's seven).
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "script/builtins.h"
#include "script_test.h"

namespace {

using runner_testing::GoodScript;
using runner_testing::goodScriptName;
using runner_testing::GoodScripts;
using runner_testing::ScriptTest;

// Each entry holds a test name, then an empty string or a class the script uses, then the source
// and the full expected output. As the outputs show, Print writes its arguments separated by one
// space, one line per Print. So Sign(0) returning "" leaves two spaces in "negative  0". In
// Operators, "50 -4 0.5 20 64" shows three rules. ^ binds tightest, giving 2 + 3 * 16. It also
// binds tighter than a leading minus, giving -(2 ^ 2). And it groups from the left, giving (2 ^ 3)
// ^ 2.
const GoodScript kLanguage[] = {
    {"IfElseIf", "",
     "For i As Integer = 1 To 4\n"
     "  If i = 1 Then\n"
     "    Print i, \"one\"\n"
     "  ElseIf i = 2 Or i = 3 Then\n"
     "    Print i, \"two or three\"\n"
     "  Else\n"
     "    Print i, \"more\"\n"
     "  End If\n"
     "Next\n"
     "If 1 > 2 Then Print \"no\" Else Print \"one-line Else\"\n"
     "If True Then If False Then Print \"inner\" Else Print \"inner Else\"\n"
     "If Not (1 = 2) Then\n"
     "End If\n",
     "1 one\n"
     "2 two or three\n"
     "3 two or three\n"
     "4 more\n"
     "one-line Else\n"
     "inner Else\n"},
    {"SelectCase", "",
     "For Each n As Integer In Array(1, 2, 5, 9, 12, -3)\n"
     "  Select Case n\n"
     "  Case 1, 2\n"
     "    Print n, \"one or two\"\n"
     "  Case 5 To 9\n"
     "    Print n, \"five to nine\"\n"
     "  Case Is >= 10\n"
     "    Print n, \"ten or more\"\n"
     "  Case Else\n"
     "    Print n, \"else\"\n"
     "  End Select\n"
     "Next\n"
     "Select Case \"Apple\"\n"
     "Case \"APPLE\"\n"
     "  Print \"strings match without case\"\n"
     "End Select\n"
     "Select Case 2.5\n"
     "Case 1 To 2\n"
     "  Print \"no\"\n"
     "End Select\n",
     "1 one or two\n"
     "2 one or two\n"
     "5 five to nine\n"
     "9 five to nine\n"
     "12 ten or more\n"
     "-3 else\n"
     "strings match without case\n"},
    {"Loops", "",
     "Var i As Integer\n"
     "While i < 3\n"
     "  i = i + 1\n"
     "Wend\n"
     "Print \"While\", i\n"
     "Do Until i = 0\n"
     "  i = i - 1\n"
     "Loop\n"
     "Print \"Do Until\", i\n"
     "Do\n"
     "  i = i + 2\n"
     "Loop While i < 5\n"
     "Print \"Loop While\", i\n"
     "Do While False\n"
     "  Print \"never\"\n"
     "Loop\n"
     "Do\n"
     "  i = i - 1\n"
     "  If i = 3 Then Exit\n"
     "Loop\n"
     "Print \"Exit\", i\n"
     "For k As Integer = 10 DownTo 1 Step 4\n"
     "  Print \"DownTo\", k\n"
     "Next\n"
     "For d As Double = 0 To 1 Step 0.25\n"
     "  If d = 0.5 Then Continue For\n"
     "  Print \"Double\", d\n"
     "Next d\n"
     "For a As Integer = 1 To 3\n"
     "  For b As Integer = 1 To 3\n"
     "    If b = 2 Then Continue For\n"
     "    If a = 2 Then Exit For\n"
     "    Print \"inner\", a, b\n"
     "  Next\n"
     "Next\n"
     "Var outer As Integer\n"
     "While True\n"
     "  outer = outer + 1\n"
     "  For c As Integer = 1 To 5\n"
     "    If c = 2 And outer = 2 Then Exit While\n"
     "    If c = 2 Then Continue While\n"
     "  Next\n"
     "Wend\n"
     "Print \"Exit While\", outer\n"
     "Var counter As Integer\n"
     "For counter = 1 To 3\n"
     "Next\n"
     "Print \"after the loop\", counter\n"
     "For j As Integer = 1 To 10\n"
     "  Print \"assigned\", j\n"
     "  j = j * 2\n"
     "Next\n"
     "For m As Integer = 5 To 1\n"
     "  Print \"never\"\n"
     "Next\n"
     "Var by As Integer = -3\n"
     "Var limit As Integer = 2\n"
     "For q As Integer = 1 To limit\n"
     "  limit = 10\n"
     "  Print \"end taken once\", q\n"
     "Next\n"
     "For n As Integer = 4 DownTo -4 Step -by\n"
     "  Print \"computed Step\", n\n"
     "Next\n",
     "While 3\n"
     "Do Until 0\n"
     "Loop While 6\n"
     "Exit 3\n"
     "DownTo 10\n"
     "DownTo 6\n"
     "DownTo 2\n"
     "Double 0\n"
     "Double 0.25\n"
     "Double 0.75\n"
     "Double 1\n"
     "inner 1 1\n"
     "inner 1 3\n"
     "inner 3 1\n"
     "inner 3 3\n"
     "Exit While 2\n"
     "after the loop 4\n"
     "assigned 1\n"
     "assigned 3\n"
     "assigned 7\n"
     "end taken once 1\n"
     "end taken once 2\n"
     "computed Step 4\n"
     "computed Step 1\n"
     "computed Step -2\n"},
    {"SubsAndFunctions", "",
     "Print Fib(20), Twice(1.25), Answer, Answer()\n"
     "Var x As Integer = 1\n"
     "Var y As Integer = 2\n"
     "Swap x, y\n"
     "Print x, y\n"
     "Var n As Integer = 5\n"
     "Bump(n)\n"
     "Print n\n"
     "Var items() As String\n"
     "Fill(items)\n"
     "Print items.Count, items(1)\n"
     "Print Sign(-4), Sign(0), Nothing\n"
     "Greet \"Xojo\"\n"
     "\n"
     "Function Fib(n As Integer) As Integer\n"
     "  If n < 2 Then Return n\n"
     "  Return Fib(n - 1) + Fib(n - 2)\n"
     "End Function\n"
     "Function Twice(d As Double) As Double\n"
     "  Return d * 2\n"
     "End Function\n"
     "Function Answer() As Integer\n"
     "  Return 42\n"
     "End Function\n"
     "Sub Swap(ByRef a As Integer, ByRef b As Integer)\n"
     "  Var t As Integer = a\n"
     "  a = b\n"
     "  b = t\n"
     "End Sub\n"
     "Sub Bump(ByVal v As Integer)\n"
     "  v = v + 1\n"
     "End Sub\n"
     "Sub Fill(list() As String)\n"
     "  list.Add \"first\"\n"
     "  list.Add \"second\"\n"
     "End Sub\n"
     "Function Sign(v As Integer) As String\n"
     "  If v < 0 Then Return \"negative\"\n"
     "  If v > 0 Then Return \"positive\"\n"
     "  Return \"\"\n"
     "End Function\n"
     "Function Nothing() As Integer\n"
     "  Return 0\n"
     "End Function\n"
     "Sub Greet(who As String)\n"
     "  If who = \"\" Then Exit Sub\n"
     "  Print \"Hello, \" + who\n"
     "  Return\n"
     "  Print \"not reached\"\n"
     "End Sub\n",
     "6765 2.5 42 42\n"
     "2 1\n"
     "5\n"
     "2 second\n"
     "negative  0\n"
     "Hello, Xojo\n"},
    {"Arrays", "",
     "Var a(2) As Integer\n"
     "a(0) = 10\n"
     "a(2) = a(0) + 5\n"
     "Print a.LastIndex, Ubound(a), a.Count, a(0), a(1), a(2)\n"
     "a.Add 7\n"
     "a.AddRow(8)\n"
     "a.Append 9\n"
     "a.RemoveAt 1\n"
     "Print a.Count, a(1), a(a.LastIndex), a.IndexOf(7), a.IndexOf(99)\n"
     "a.AddAt(0, -1)\n"
     "Print a(0), a.Pop, a.Count\n"
     "Var b() As Integer = a\n"
     "b(0) = 100\n"
     "Print a(0)\n"
     "Var words() As String = Array(\"x\", \"y\")\n"
     "Var empty() As Double\n"
     "Print words(1), empty.LastIndex, empty.Count\n"
     "Var mixed() As Double = Array(1, 2.5)\n"
     "Print mixed(0) / 2, mixed(1)\n"
     "Redim empty(3)\n"
     "Print empty.LastIndex, empty(3)\n"
     "empty.ResizeTo(-1)\n"
     "Print empty.Count\n"
     "Var none(-1) As Integer\n"
     "Print none.Count\n"
     "Var total As Integer\n"
     "For Each v As Integer In Array(1, 2, 3, 4)\n"
     "  total = total + v\n"
     "Next\n"
     "Print total\n"
     "a.RemoveAll\n"
     "Print a.Count\n",
     "2 2 3 10 0 15\n"
     "5 15 9 2 -1\n"
     "-1 9 5\n"
     "100\n"
     "y -1 0\n"
     "0.5 2.5\n"
     "3 0\n"
     "0\n"
     "0\n"
     "10\n"
     "0\n"},
    {"Types", "",
     "Dim i As Integer = 7.9\n"
     "Var j As Integer = -7.9\n"
     "Var d As Double = i\n"
     "Var flag As Boolean\n"
     "Var s As String\n"
     "Var c As Color\n"
     "Print i, j, d / 2, flag, \"[\" + s + \"]\", c\n"
     "Const kLimit = 10\n"
     "Const kName As String = \"limit\"\n"
     "Print kName, kLimit * 2\n"
     "Print &hFF, &h7FFFFFFFFFFFFFFF, &hFFFFFFFFFFFFFFFF, &b1010, &o17\n"
     "Print 2.5e3, 1.5E-3, 9223372036854775807 + 1\n"
     "Var green As Color = &c00FF00\n"
     "Var glass As Color = &c0000FF80\n"
     "Print green, glass, glass.Blue, glass.Alpha, green.Green, green.Red\n"
     "Print Color.RGB(255, 128, 0), Color.RGB(1, 2, 3, 255).Alpha, RGB(0, 0, 16)\n"
     "Print green = &c00FF00, green <> glass\n",
     "7 -7 3.5 False [] &h00000000\n"
     "limit 20\n"
     "255 9223372036854775807 -1 10 15\n"
     "2500 0.0015 -9223372036854775808\n"
     "&h0000FF00 &h800000FF 255 128 255 0\n"
     "&h00FF8000 255 &h00000010\n"
     "True True\n"},
    {"Operators", "",
     "Print 2 + 3 * 4 ^ 2, -2 ^ 2, 2 ^ -1, (2 + 3) * 4, 2 ^ 3 ^ 2\n"
     "Print 7 / 2, 7 \\ 2, -7 \\ 2, 7.9 \\ 2, 7 Mod 3, -7 Mod 3, 5.5 Mod 2\n"
     "Print 1 < 2 And 2 < 3, 1 > 2 Or 3 > 2, True Xor True, Not 1 = 2, Not True = False\n"
     "Print 12 And 10, 12 Or 10, 12 Xor 10, Not 0\n"
     "Print \"abc\" < \"ABD\", \"b\" > \"A\", \"Xojo\" = \"xojo\", \"a\" + \"b\" + \"c\"\n"
     "Print Loud(False) And Loud(True), Loud(True) Or Loud(False)\n"
     "Print 1 + 2 - 3 + 4 - 5 * 2 / 4\n"
     "Function Loud(b As Boolean) As Boolean\n"
     "  Print \"evaluated\", b\n"
     "  Return b\n"
     "End Function\n",
     "50 -4 0.5 20 64\n"
     "3.5 3 -3 3 1 -1 1.5\n"
     "True True False False True\n"
     "8 14 6 -1\n"
     "True True True abc\n"
     "evaluated False\n"
     "evaluated True\n"
     "False True\n"
     "1.5\n"},
    {"Builtins", "",
     "Print Str(1 / 3), Str(2.5), Str(100), Str(123456789.0), Str(1e-5), Str(-0.5)\n"
     "Print 1 / 3, Str(True), Str(&cFF0000)\n"
     "Print Val(\"12.5abc\"), Val(\"  -3\"), Val(\"abc\"), Val(\"&hFF\"), Val(\"1e3\"), "
     "Val(\".5\")\n"
     "Print Len(\"héllo\"), Left(\"héllo\", 2), Right(\"héllo\", 3), Mid(\"héllo\", 2, 3), "
     "Mid(\"abc\", 2)\n"
     "Print Uppercase(\"Mixed 1\"), Lowercase(\"Mixed 1\"), \"abc\".Length, \"abcdef\".Left(2), "
     "\"abcdef\".Middle(1, 2), \"abc\".Uppercase\n"
     "Print Abs(-3), Sqrt(16), Floor(-1.5), Ceiling(1.2), Round(2.5), Round(-2.5), Round(2.4)\n"
     "Print Sin(0), Cos(0), Tan(0), ATan(1) * 4, ATan2(1, 1) * 4, Pow(2, 10), Exp(0), Log(Exp(2))\n"
     "Print Min(3, 1, 2), Max(3, 1.5), Sqrt(-1)\n",
     "0.3333333 2.5 100 1.234568e+8 1e-5 -0.5\n"
     "0.3333333333333333 True &h00FF0000\n"
     "12.5 -3 0 255 1000 0.5\n"
     "5 hé llo éll bc\n"
     "MIXED 1 mixed 1 3 ab bc ABC\n"
     "3 4 -2 2 3 -3 2\n"
     "0 1 0 3.141592653589793 3.141592653589793 1024 1 2\n"
     "1 3 nan\n"},
    {"Syntax", "",
     "Var s As String = \"one\" + _\n"
     "  \" two\" + _ ' a comment after the continuation\n"
     "  \" three\"\n"
     "Print s\n"
     "Rem a whole line of remark\n"
     "REM also in capitals\n"
     "Print \"after\", _\n"
     "  \"Rem\" // still a comment\n"
     "Print 1 ' a trailing comment\n",
     "one two three\n"
     "after Rem\n"
     "1\n"},
    {"Classes", "PolygonF",
     "Var corners() As PointF\n"
     "For i As Integer = 0 To 3\n"
     "  corners.Add New PointF(i, i * i)\n"
     "Next\n"
     "Var sum As New PointF(0, 0)\n"
     "For Each p As PointF In corners\n"
     "  sum = sum + p\n"
     "Next\n"
     "Print sum, corners(2), corners.Count\n"
     "Var poly As PolygonF = Square(2)\n"
     "Print poly.CornerCount, poly.Area\n"
     "Var list() As PointF = Array(New PointF(1, 1), Nil)\n"
     "Print list(1) Is Nil\n"
     "Function Square(side As Double) As PolygonF\n"
     "  Return New PolygonF(New RectF(0, 0, side, side))\n"
     "End Function\n",
     "(6 ; 14) (2 ; 4) 4\n"
     "4 -4\n"
     "True\n"},
    {"CompoundAssignment", "PointF",
     "Var n As Integer = 5\n"
     "n += 3\n"
     "n -= 1\n"
     "n *= 4\n"
     "Var d As Double = n\n"
     "d /= 8\n"
     "Var s As String = \"ab\"\n"
     "s += \"c\"\n"
     "Var a() As Integer = Array(1, 2)\n"
     "a(1) += 40\n"
     "Var p As New PointF(1, 2)\n"
     "p.X *= 10\n"
     "p += New PointF(1, 1)\n"
     "n /= 2 ' an Integer takes the quotient truncated, as an assignment does\n"
     "Print n, d, s, a(1), p\n",
     "14 3.5 abc 42 (11 ; 3)\n"},
    // Constants at the top level are seen inside every method, even before their line.
    {"Constants", "",
     "Function Area(r As Double) As Double\n"
     "  Return Pi * r * r\n"
     "End Function\n"
     "Print Area(1), Greeting\n"
     "Const Pi As Double = 3.0\n"
     "Const Greeting = \"hi\"\n"
     "Sub Local()\n"
     "  Const Greeting = \"a local constant hides the top level's\"\n"
     "  Print Greeting\n"
     "End Sub\n"
     "Local\n",
     "3 hi\n"
     "a local constant hides the top level's\n"},
    {"StaticVariables", "",
     "Function Counter(reset As Boolean = False) As Integer\n"
     "  Static count As Integer = 100, calls() As Integer\n"
     "  If reset Then count = 100\n"
     "  count += 1\n"
     "  calls.Add count\n"
     "  Return count\n"
     "End Function\n"
     "Print Counter, Counter, Counter(True), Counter\n"
     "For i As Integer = 1 To 3\n"
     "  Static seen As Integer = 10\n"
     "  seen += i\n"
     "  Print seen\n"
     "Next\n",
     "101 102 101 102\n"
     "11\n"
     "13\n"
     "16\n"},
    {"OptionalAndParamArray", "",
     "Function Describe(name As String, Optional count As Integer, unit As String = \"cm\") As "
     "String\n"
     "  Return name + \" \" + Str(count) + \" \" + unit\n"
     "End Function\n"
     "Print Describe(\"a\") + \";\", Describe(\"b\", 2) + \";\", Describe(\"c\", 3, \"mm\")\n"
     "Function Total(first As Double, ParamArray rest As Double) As Double\n"
     "  For Each x As Double In rest\n"
     "    first += x\n"
     "  Next\n"
     "  Return first\n"
     "End Function\n"
     "Var more() As Double = Array(10.0, 20.0)\n"
     "Print Total(1), Total(1, 2), Total(1, 2, 3.5), Total(1, more)\n",
     "a 0 cm; b 2 cm; c 3 mm\n"
     "1 3 6.5 31\n"},
    {"IsA", "PointF",
     "Var p As New PointF(1, 2)\n"
     "Var none As PointF\n"
     "Print p IsA PointF, p IsA SizeF, none IsA PointF, Nil IsA PointF\n"
     "If p IsA PointF And Not (p IsA RectF) Then Print \"binds as a comparison\"\n",
     "True False False False\n"
     "binds as a comparison\n"},
    // Only the branch whose condition holds on this machine remains; the others need not even
    // make sense.
    {"CompilerDirectives", "",
     "#Pragma DisableBackgroundTasks\n"
     "#If TargetWindows Or TargetMacOS Then\n"
     "  this is no statement\n"
     "#ElseIf TargetLinux And Not TargetiOS Then\n"
     "  Print \"Linux\"\n"
     "  #If Target64Bit = (Not Target32Bit) Then\n"
     "    Print \"nested\"\n"
     "  #Else\n"
     "    Print \"never\"\n"
     "  #EndIf\n"
     "#Else\n"
     "  Print \"never\"\n"
     "#EndIf\n"
     "#If False\n"
     "  #Unknown directives in lines left out are left out too\n"
     "#Endif\n"
     "If TargetConsole And Not TargetDesktop And TargetX86 = Not TargetARM Then Print "
     "\"targets read as Booleans\"\n",
     "Linux\n"
     "nested\n"
     "targets read as Booleans\n"},
    // Searches ignore case, as Xojo's do; positions count characters, from 1 in the classic
    // functions and from 0 in a String's methods.
    {"TextFunctions", "",
     "Var s As String = \"  Grüße, World  \"\n"
     "Print InStr(s, \"WORLD\"), InStr(11, s, \"o\"), InStr(s, \"xyz\"), InStr(s, \"\")\n"
     // Letters beyond ASCII fold too, also where one side of a pair is ASCII (the Kelvin sign is a
     // k).
     "Print InStr(\"xx\u212Aelvin\", \"kel\"), InStr(\"abc\u00C4\u00D6\", \"\u00E4\u00F6\"), "
     "InStr(\"\u00C9COLE \u00E9cole\", \"\u00E9cole\")\n"
     "Print s.IndexOf(\"world\"), s.IndexOf(10, \"O\"), s.IndexOf(\"xyz\")\n"
     "Print \"[\" + Trim(s) + \"][\" + LTrim(s) + \"][\" + RTrim(s) + \"]\"\n"
     "Print \"[\" + s.Trim + \"][\" + s.TrimLeft + \"][\" + s.TrimRight + \"][\" + "
     "\"xyaxy\".Trim(\"x\", \"y\") + \"]\"\n"
     "Print Replace(\"a-b-c\", \"-\", \"+\"), ReplaceAll(\"a-b-c\", \"-\", \"+\"), "
     "\"AbcABC\".ReplaceAll(\"B\", \"_\"), \"aAa\".Replace(\"A\", \"b\")\n"
     "Print Chr(65) + Chr(252) + String.Chr(8364), Asc(\"A\"), Asc(\"ü\"), \"€\".Asc, Asc(\"\"), "
     "Len(Chr(-1))\n"
     "Print NthField(\"a;b;c\", \";\", 2), \"(\" + NthField(\"a;b\", \";\", 3) + \")\", "
     "CountFields(\"a;b;c\", \";\"), \"aXbxc\".CountFields(\"x\"), \"a;b\".NthField(\";\", 1)\n"
     "Var n As Integer = 255\n"
     "Print Hex(n), n.ToHex, Hex(-1), Hex(0), Len(EndOfLine), Asc(EndOfLine)\n",
     "10 11 0 0\n"
     "3 4 1\n"
     "9 10 -1\n"
     "[Grüße, World][Grüße, World  ][  Grüße, World]\n"
     "[Grüße, World][Grüße, World  ][  Grüße, World][a]\n"
     "a+b-c a+b+c A_cA_C bAa\n"
     "Aü€ 65 252 8364 0 0\n"
     "b () 3 3 a\n"
     "FF FF FFFFFFFFFFFFFFFF 0 1 10\n"},
    {"SplitAndJoin", "",
     "Var parts() As String = Split(\"a,b,,c\", \",\")\n"
     "Print parts.Count, Join(parts, \"|\"), String.FromArray(parts, \"/\"), Join(parts)\n"
     "Print Split(\"one two\").Count, Split(\"\").Count, \"aXbxc\".Split(\"x\").Count, "
     "\"a b\".ToArray.Count\n"
     "Var letters() As String = \"süß\".Split(\"\")\n"
     "Print letters.Count, letters(1), letters(2)\n",
     "4 a|b||c a/b//c a b  c\n"
     "2 0 3 2\n"
     "3 ü ß\n"},
    // Sort orders as < does: Strings without regard to case; equal elements keep their order;
    // numbers by their values, Integers past 2^53 and UInt64s past the largest Integer too.
    {"ArraySort", "PointF",
     "Var n() As Integer = Array(5, 3, 9, 1, 3)\n"
     "n.Sort\n"
     "Print n(0), n(1), n(2), n(3), n(4)\n"
     "Var big() As Integer = Array(9007199254740993, 9007199254740992, -9007199254740993)\n"
     "big.Sort\n"
     "Print big(0), big(1), big(2)\n"
     "Var u() As UInt64\n"
     "u.Add(&hFFFFFFFFFFFFFFFF)\n"
     "u.Add(1)\n"
     "u.Add(&h8000000000000000)\n"
     "u.Sort\n"
     "Print u(0), u(1), u(2)\n"
     "Var s() As Single = Array(2.5, -0.25, 1.0)\n"
     "s.Sort\n"
     "Print s(0), s(1), s(2)\n"
     "Var w() As String = Array(\"pear\", \"Apple\", \"banana\", \"apple\")\n"
     "w.Sort\n"
     "Print Join(w, \",\")\n"
     "Var d() As Double = Array(2.5, -1.0, 0.5)\n"
     "d.Sort\n"
     "Print d(0), d(1), d(2)\n"
     "Var none() As Integer\n"
     "none.Sort\n"
     "Print none.Count\n",
     "1 3 3 5 9\n"
     "-9007199254740993 9007199254740992 9007199254740993\n"
     "1 9223372036854775808 18446744073709551615\n"
     "-0.25 1 2.5\n"
     "Apple,apple,banana,pear\n"
     "-1 0.5 2.5\n"
     "0\n"},
    {"NumberFunctions", "",
     "Print Sign(-2.5), Sign(0), Sign(7), Sign(-3)\n"
     "Var r As Double = Rnd\n"
     "Var t As Integer = Ticks\n"
     "Var m As Double = Microseconds\n"
     "Print r >= 0 And r < 1, t >= 0, m > 0, Microseconds >= m\n",
     "-1 0 1 -1\n"
     "True True True True\n"},
    // Objects in Dictionaries and Variants are let go with them, also when a Dictionary was
    // about to hold itself (the test fails on any host object left alive).
    {"ObjectsInDictionariesAndVariants", "PointF",
     "Var a As New Dictionary\n"
     "Var b As New Dictionary\n"
     "a.Value(\"b\") = b\n"
     "b.Value(New PointF(1, 2)) = New PointF(3, 4)\n"
     "Var v As Variant = b.Key(0)\n"
     "Print v.X, b.Value(v).Y, b.HasKey(New PointF(1, 2))\n"
     "For Each e As DictionaryEntry In a\n"
     "  Try\n"
     "    b.Value(\"entry\") = e\n"
     "  Catch x As UnsupportedOperationException\n"
     "    Print \"entry:\", x.Message\n"
     "  End Try\n"
     "Next\n"
     "Try\n"
     "  b.Value(\"a\") = a\n"
     "Catch e As UnsupportedOperationException\n"
     "  Print e.Message\n"
     "End Try\n",
     "1 4 False\n"
     "entry: a Dictionary cannot hold itself\n"
     "a Dictionary cannot hold itself\n"},
    // Each integer type wraps to its bits where a value is stored, also through a compound
    // assignment; operations take the wider type, and a UInt64 computes unsigned.
    {"SizedIntegersWrap", "",
     "Var a As Int16 = -32768\n"
     "a = a - 1\n"
     "Var m As UInt64\n"
     "m = m - 1\n"
     "Var x As Int32 = &h7FFFFFFF\n"
     "x += 1\n"
     "Var q As UInt32 = 7\n"
     "Print a, m, x, q \\ 2, q Mod 4, q And 5, q Or 8, q Xor 1\n"
     "Var n As Int8 = -128\n"
     "Var r As UInt64 = &hFFFFFFFFFFFFFFFF\n"
     "Print -n, n \\ -1, r \\ 3, r Mod 10, r.ToString, Str(r), Hex(r), r > 0, r < -1\n"
     "Var neg As UInt8 = -1.9\n"
     "Var fromDouble As UInt64 = 1.5e19\n"
     "Var i As Int64 = 1\n"
     "Bump(i)\n"
     "Print neg, fromDouble, i\n"
     "Sub Bump(ByRef k As Integer)\n"
     "  k += 1\n"
     "End Sub\n",
     "32767 18446744073709551615 -2147483648 3 3 5 15 6\n"
     "-128 128 6148914691236517205 5 18446744073709551615 18446744073709551615 "
     "FFFFFFFFFFFFFFFF True False\n"
     "255 15000000000000000000 2\n"},
    // A Single rounds each value to single precision; a Variant keeps a number's value, not its
    // size.
    {"SinglesAndVariants", "",
     "Var f As Single = 16777217\n"
     "Var big As Single = 1e300\n"
     "Var third As Single = 1 / 3\n"
     "Print f, f + 1, big, third, third * 3 = 1, Str(third)\n"
     "Var v As Variant = CType(200, UInt8)\n"
     "Var back As Int8 = v\n"
     "Print v, back, v + 1\n",
     "16777216 16777216 inf 0.33333334 True 0.3333333\n"
     "200 -56 201\n"},
    // Only the value the condition chooses is evaluated, then converted to the type both share,
    // also where a Nil stands beside an object.
    {"InlineIfEvaluatesOneSide", "PointF",
     "Var p As PointF = If(False, New PointF(1, 2), Nil)\n"
     "Var q As PointF = If(True, New PointF(3, 4), Nil)\n"
     "Print p Is Nil, q.X, If(True, 1, 0.5) / 2, If(1 > 2, Twice(1), Twice(2))\n"
     "Function Twice(n As Integer) As Integer\n"
     "  Print \"twice\", n\n"
     "  Return n * 2\n"
     "End Function\n",
     "twice 2\n"
     "True 3 0.5 4\n"},
    // Exit For and Continue For with a variable reach past inner loops of any kind, which an
    // Exit For alone does not.
    {"NamedForLoops", "",
     "For i As Integer = 1 To 3\n"
     "  Var rounds As Integer\n"
     "  While True\n"
     "    For j As Integer = 1 To 3\n"
     "      rounds += 1\n"
     "      If i = 2 Then Continue For i\n"
     "      If j = 2 Then Exit For\n"
     "    Next\n"
     "    If i = 3 Then Exit For i\n"
     "    Exit While\n"
     "  Wend\n"
     "  Print i, rounds\n"
     "Next\n"
     "For Each k As Integer In Array(1, 2, 3)\n"
     "  If k = 2 Then Exit For Else Print \"before\", k\n"
     "Next\n"
     "Print \"done\"\n",
     "1 2\n"
     "before 1\n"
     "done\n"},
    // A Pair holds objects and Dictionaries as a Variant does, and lets go of them; a Dictionary
    // that a Pair in it would hold is refused, as one that holds itself is.
    {"PairsHoldObjects", "PointF",
     "Var p As Pair = New PointF(1, 2) : New PointF(3, 4)\n"
     "Var d As New Dictionary(p.Left : p)\n"
     "Print d.Value(p.Left).Right.Y, p.Left IsA PointF\n"
     "Var inner As New Dictionary\n"
     "Var holds As Pair = \"inner\" : inner\n"
     "Try\n"
     "  inner.Value(\"self\") = holds\n"
     "Catch e As UnsupportedOperationException\n"
     "  Print e.Message\n"
     "End Try\n"
     "Var reversed As Pair = inner : 1\n"
     "Try\n"
     "  inner.Value(\"left\") = reversed\n"
     "Catch e As UnsupportedOperationException\n"
     "  Print e.Message\n"
     "End Try\n",
     "4 True\n"
     "a Dictionary cannot hold itself\n"
     "a Dictionary cannot hold itself\n"},
    {"SelectElseAndCall", "",
     "For Each n As Integer In Array(1, 7)\n"
     "  Select Case n\n"
     "  Case 1\n"
     "    Print \"one\"\n"
     "  Else\n"
     "    Call Shown(n)\n"
     "  End Select\n"
     "Next\n"
     "Function Shown(n As Integer) As Boolean\n"
     "  Print \"shown\", n\n"
     "End Function\n",
     "one\n"
     "shown 7\n"},
    // Bytes count UTF-8; InStrB finds bytes with regard to case; CDbl skips only the separators
    // between digits of the whole part.
    {"BytesAndSeparators", "",
     "Print \"é\".Bytes, InStrB(\"éa\", \"a\"), InStrB(\"aA\", \"A\"), InStrB(9, \"abc\", \"c\")\n"
     "Print CDbl(\"1,234,567.25\"), CDbl(\",5\"), CDbl(\"12,\"), CDbl(\"1,5e3\")\n",
     "2 3 2 0\n"
     "1234567.25 0 12 15000\n"},
};

// Each entry becomes its own case of GoodScripts under the prefix Features. In Loops, "assigned 1,
// 3, 7" comes from assigning j in the body: 1 is doubled to 2 and Next makes 3; 3 becomes 6, then
// 7; 7 becomes 14, then 15, which is past 10. The end value is read once, so raising limit to 10
// still stops after 2. In Types, 7.9 stored in an Integer prints 7 and -7.9 prints -7, and
// &hFFFFFFFFFFFFFFFF prints -1.
INSTANTIATE_TEST_SUITE_P(Features, GoodScripts, ::testing::ValuesIn(kLanguage), goodScriptName);

// Blocks that declare more variables than the table of names searches (it indexes them) drop
// them again round after round, sibling blocks declare the same names with other types, and
// after the loop none of them is left.
TEST_F(ScriptTest, ManyVariablesInBlocks) {
  // Three pieces of script, each with 20 declarations. numbers goes in the loop body, texts in the
  // Then branch and halves in the Else branch, so the same names s0 to s19 are declared once as
  // String and once as Double in sibling blocks.
  std::string numbers, texts, halves;
  // Twenty names per block. Of them, the script reads only n19 and s19 inside the loop, and n0
  // after it.
  for (int i = 0; i < 20; ++i) {
    // The index as text, appended to each variable name.
    const std::string n = std::to_string(i);
    // n<i> holds round * i, so n19 is 19, 38 and 57 in the three rounds.
    numbers += "  Var n" + n + " As Integer = round * " + n + "\n";
    // Indented one level deeper than numbers, since these lines sit inside the If; each s<i> is
    // the text of n<i>.
    texts += "    Var s" + n + " As String = Str(n" + n + ")\n";
    // The same names as in texts, now Double and holding half of n<i>, so this block must not see
    // the String s<i> of its sibling.
    halves += "    Var s" + n + " As Double = n" + n + " / 2\n";
  }
  // The If sends round 2 to the String branch and rounds 1 and 3 to the Double branch. So total
  // gains 19 / 2 = 9.5, then "38".ToInteger = 38, then 57 / 2 = 28.5, which sums to 76.
  const std::string loop = "Var total As Double\nFor round As Integer = 1 To 3\n" + numbers +
                           "  If round = 2 Then\n" + texts + "    total += s19.ToInteger\n" +
                           "  Else\n" + halves + "    total += s19\n  End If\nNext\n";
  // The Double total is whole, so Print shows it as 76 with no fractional part.
  EXPECT_EQ(run(loop + "Print total").output, "76\n");
  // The same loop followed by a use of n0, which was declared inside the For body and must be gone
  // once the loop ends.
  const Outcome after = run(loop + "Print n0");
  // Only the end of the message is compared, since it begins with the line and column of the
  // appended Print, and these depend on the length of the generated script.
  EXPECT_TRUE(after.error.ends_with(": n0 is not declared")) << after.error;
}

} // namespace

namespace {

// The declarations of the built-in functions, the modules' functions and a String's members are
// what a checker types calls by: each reads "Name(parameters) As Type" (a module's function
// "Module.Name"), each parameter "[Optional |ParamArray ]name[()] As Type", with the language's
// types and Variant, and names a function that exists.
TEST(BuiltinDeclarations, AreWellFormedAndNameWhatExists) {
  // A type is one of these names, optionally followed by "()" for an array; the parentheses are
  // escaped so that they match literally.
  const std::string type = "(Integer|Double|Boolean|String|Color|Variant|UInt64|DateTime)(\\(\\))?";
  // A parameter such as "Optional count As Integer" or "ParamArray values As Double": at most one
  // of the two keywords, a name that starts with a lowercase letter, then "()" if it takes an
  // array, then " As " and a type.
  const std::string parameter = "(Optional |ParamArray )?[a-z][A-Za-z0-9]*(\\(\\))? As " + type;
  // Group 1 captures the name, with one ".Member" part allowed for a module's function. The
  // parentheses hold nothing or parameters separated by ", ", and the return type follows " As ".
  // "Abs(value As Double) As Double" would match. "Abs(Value As Double)" would not: its parameter
  // starts with a capital and it has no return type.
  const std::regex declaration("([A-Za-z][A-Za-z0-9]*(\\.[A-Za-z][A-Za-z0-9]*)?)\\((" + parameter +
                               "(, " + parameter + ")*)?\\) As " + type);
  // Names of the built-in and module functions seen so far, used to report one declared twice.
  std::set<std::string> names;
  const std::vector<std::string> functions = script::builtinDeclarations();
  // A String's members, called as in "abc".Length. They are held to the same pattern, but no
  // function is looked up for them.
  const std::vector<std::string> members = script::stringMemberDeclarations();
  // Module functions, whose names carry the module before a dot.
  const std::vector<std::string> modules = script::moduleFunctionDeclarations();
  // Lower bounds only: a list that comes back empty or cut short fails here, while adding
  // declarations never does.
  EXPECT_GE(functions.size(), 40u);
  EXPECT_GE(members.size(), 20u);
  // The loop walks the lists by address, so the body can tell which list d came from by comparing
  // list with each of them.
  for (const std::vector<std::string>* list : {&functions, &members, &modules})
    for (const std::string& d : *list) {
      // Holds the groups of the match; only group 1, the name, is used below.
      std::smatch m;
      // regex_match needs the whole string to match, so a stray character anywhere in d fails, and
      // d is printed with the failure.
      EXPECT_TRUE(std::regex_match(d, m, declaration)) << d;
      // The name as group 1 captured it, including a module prefix such as "Module.Name".
      const std::string name = m[1];
      // Which list d belongs to decides the extra check. A built-in is looked up, a module
      // function has its module checked, and a member only has to match the pattern.
      if (list == &functions) {
        // A built-in declaration must name something builtinFunction returns non-null for, so
        // declaring a function that cannot be found fails here.
        EXPECT_NE(script::builtinFunction(name), nullptr) << d;
      } else if (list == &modules) {
        // The part before the first '.' must name a module. If a name had no dot, find would
        // return npos and substr would keep the whole string.
        EXPECT_TRUE(script::isModule(name.substr(0, name.find('.')))) << d;
      }
      // String members stay out of the set, so a member may share its name with a built-in
      // function. Built-ins and module functions must all differ, and a module function's prefix
      // keeps it apart from a built-in with the same bare name.
      if (list != &members) {
        // insert sets second to false when the name is already present, which means it was
        // declared twice.
        EXPECT_TRUE(names.insert(name).second) << "declared twice: " << d;
      }
    }
}

} // namespace
