// A script's own classes and modules: what they do when they run, the errors a Xojo developer
// knows (each with its line and column, found by the check before anything runs), and the
// lifetime of their objects: a Destructor when the last reference goes, chains and cycles freed
// without a crash or a host object left, and a bound on how many live at once.
#include <gtest/gtest.h>

#include "script/checker.h"
#include "script/session.h"
#include "script_test.h"

namespace {

using runner_testing::GoodScript;
using runner_testing::goodScriptName;
using runner_testing::GoodScripts;
using runner_testing::ScriptTest;

// Entries give a name, a class the script uses (or "" for none), the source and the exact output
// of its run. In the constructor case, New Pt() keeps x at 0, Pt(2) sets y to 2 and Pt(3, 4) sets
// y to 4 through Self. Pt("abc") sets x to Len 3, and Pt(1, 2).Plus(New Pt(10)) is (11, 12). In
// OperatorMethodsOfEveryKind, a is V(10): a - New V(3) prints V7 and 100 - a calls
// Operator_SubtractRight for 90. a Mod 4 is 2, a > 9 holds because Operator_Compare(9) gives 1,
// and Len(a) is 3, the length of V10.
const GoodScript kClasses[] = {
    {"ConstructorOverloadsChosenByTheArgumentsTypes", "",
     "Class Pt\n"
     "  Var x, y As Double\n"
     "  Sub Constructor()\n"
     "  End Sub\n"
     "  Sub Constructor(v As Double)\n"
     "    x = v\n"
     "    y = v\n"
     "  End Sub\n"
     "  Sub Constructor(x As Double, y As Double)\n"
     "    Self.x = x\n"
     "    Self.y = y\n"
     "  End Sub\n"
     "  Sub Constructor(name As String)\n"
     "    x = Len(name)\n"
     "  End Sub\n"
     "  Function Plus(other As Pt) As Pt\n"
     "    Return New Pt(x + other.x, y + other.y)\n"
     "  End Function\n"
     "End Class\n"
     "Print New Pt().x, New Pt(2).y, New Pt(3, 4).y, New Pt(\"abc\").x\n"
     "Var p As Pt = New Pt(1, 2).Plus(New Pt(10))\n"
     "Print p.x, p.y, p Is p, p Is New Pt\n",
     "0 2 4 3\n11 12 True False\n"},
    {"MethodOverloadsAndDefaultsOfEveryType", "",
     "Class Box\n"
     "  Var n As Integer = 3\n"
     "  Var s As String = \"s\" + \"t\"\n"
     "  Var c As Color = &cFF0000\n"
     "  Var d As Dictionary\n"
     "  Var items() As Integer\n"
     "  Function Show(i As Integer) As String\n"
     "    Return \"Integer \" + Str(i)\n"
     "  End Function\n"
     "  Function Show(t As String) As String\n"
     "    Return \"String \" + t\n"
     "  End Function\n"
     "End Class\n"
     "Var b As New Box\n"
     "b.items.Add b.n\n"
     "Print b.Show(b.n), b.Show(b.s), b.c.Red, b.d Is Nil, b.items.Count\n",
     "Integer 3 String st 255 True 1\n"},
    {"OverridingDispatchesOnTheObjectsClass", "",
     "Class Animal\n"
     "  Var name As String\n"
     "  Function Sound() As String\n"
     "    Return \"...\"\n"
     "  End Function\n"
     "  Function Speak() As String\n"
     "    Return name + \" says \" + Sound\n"
     "  End Function\n"
     "  Protected Function Legs() As Integer\n"
     "    Return 4\n"
     "  End Function\n"
     "End Class\n"
     "Class Dog\n"
     "  Inherits Animal\n"
     "  Function Sound() As String\n"
     "    Return \"woof on \" + Str(Legs) + \" legs\"\n"
     "  End Function\n"
     "End Class\n"
     "Var a As Animal = New Dog\n"
     "a.name = \"Rex\"\n"
     "Print a.Speak, Me_(a)\n"
     // The same call, and the same call in Speak, on objects of either class in turn.
     "Var b As New Animal\n"
     "b.name = \"Tom\"\n"
     "Print Me_(b), Me_(a), Me_(b), b.Speak, a.Speak\n"
     "Function Me_(x As Animal) As String\n"
     "  Return x.Sound\n"
     "End Function\n",
     "Rex says woof on 4 legs woof on 4 legs\n"
     "... woof on 4 legs ... Tom says ... Rex says woof on 4 legs\n"},
    {"SharedMembersBelongToTheClass", "",
     "Class Ids\n"
     "  Shared Var nextId As Integer = 100\n"
     "  Var id As Integer\n"
     "  Sub Constructor()\n"
     "    id = Take\n"
     "  End Sub\n"
     "  Shared Function Take() As Integer\n"
     "    nextId = nextId + 1\n"
     "    Return nextId\n"
     "  End Function\n"
     "End Class\n"
     "Print New Ids().id, New Ids().id, Ids.Take, Ids.nextId\n"
     "Ids.nextId = 0\n"
     "Ids.nextId += 5\n"
     "Print New Ids().id\n",
     "101 102 103 103\n6\n"},
    {"ObjectsPassByReferenceAndHoldEachOther", "",
     "Class Node\n"
     "  Var value As Integer\n"
     "  Var nextNode As Node\n"
     "End Class\n"
     "Sub Grow(n As Node)\n"
     "  n.value += 1\n"
     "End Sub\n"
     "Var head As Node\n"
     "For i As Integer = 1 To 5\n"
     "  Var n As New Node\n"
     "  n.value = i\n"
     "  n.nextNode = head\n"
     "  head = n\n"
     "Next\n"
     "Grow(head)\n"
     "Var sum As Integer\n"
     "Var at As Node = head\n"
     "While at <> Nil\n"
     "  sum = sum + at.value\n"
     "  at = at.nextNode\n"
     "Wend\n"
     "Print sum, head.nextNode.value\n",
     "16 4\n"},
    {"DestructorsRunInTheOrderTheReferencesGo", "",
     "Class Noisy\n"
     "  Var name As String\n"
     "  Var other As Noisy\n"
     "  Sub Constructor(name As String)\n"
     "    Self.name = name\n"
     "  End Sub\n"
     "  Sub Destructor()\n"
     "    Print \"bye\", name\n"
     "  End Sub\n"
     "End Class\n"
     "Sub Scoped()\n"
     "  Var local As New Noisy(\"local\")\n"
     "End Sub\n"
     "Var a As New Noisy(\"a\")\n"
     "a.other = New Noisy(\"held by a\")\n"
     "Scoped\n"
     "Print \"after Scoped\"\n"
     "a = Nil\n"
     "Print \"after a\"\n"
     "If True Then\n"
     "  Var inner As New Noisy(\"inner\")\n"
     "End If\n"
     "Print \"end\"\n",
     "bye local\nafter Scoped\nbye a\nbye held by a\nafter a\nbye inner\nend\n"},
    {"ADestructorAfterAReturnKeepsItsValue", "",
     "Class Noisy\n"
     "  Sub Destructor()\n"
     "    Print \"bye\"\n"
     "  End Sub\n"
     "End Class\n"
     "Function Five() As Integer\n"
     "  If True Then\n"
     "    Var inner As New Noisy\n"
     "    Return 5\n"
     "  End If\n"
     "End Function\n"
     "Print Five\n",
     "bye\n5\n"},
    {"AnExceptionObjectCaughtAndDroppedIsFreedWithWhatItHolds", "PointF",
     "Class Misplaced\n"
     "  Inherits RuntimeException\n"
     "  Var where As PointF\n"
     "  Sub Destructor()\n"
     "    Print \"freed\", where.X\n"
     "  End Sub\n"
     "End Class\n"
     "Sub Place(x As Double)\n"
     "  Var e As New Misplaced(\"off the grid\")\n"
     "  e.where = New PointF(x, 0)\n"
     "  Raise e\n"
     "End Sub\n"
     "For i As Integer = 1 To 2\n"
     "  Try\n"
     "    Place(i)\n"
     "  Catch err As RuntimeException\n"
     "    Print err.Message\n"
     "  End Try\n"
     "Next\n"
     "Print \"end\"\n",
     "off the grid\nfreed 1\noff the grid\nfreed 2\nend\n"},
    {"ADestructorKeepingItsObjectRunsOnce", "",
     "Class Phoenix\n"
     "  Shared Var kept As Phoenix\n"
     "  Sub Destructor()\n"
     "    Print \"destructor\"\n"
     "    kept = Me\n"
     "  End Sub\n"
     "End Class\n"
     "Var p As New Phoenix\n"
     "p = Nil\n"
     "Print Phoenix.kept IsA Phoenix\n"
     "Phoenix.kept = Nil\n"
     "Print \"gone\"\n",
     "destructor\nTrue\ngone\n"},
    {"ADestructorsExceptionIsCaughtAroundItsStatement", "",
     "Class Fragile\n"
     "  Sub Destructor()\n"
     "    Raise New RuntimeException(\"broken\")\n"
     "  End Sub\n"
     "End Class\n"
     "Var f As New Fragile\n"
     "Try\n"
     "  f = Nil\n"
     "Catch e As RuntimeException\n"
     "  Print \"caught\", e.Message\n"
     "End Try\n",
     "caught broken\n"},
    {"ObjectsInVariantsDictionariesAndObjects", "",
     "Class Key\n"
     "  Var n As Integer\n"
     "End Class\n"
     "Var k As New Key\n"
     "Var d As New Dictionary\n"
     "d.Value(k) = \"first\"\n"
     "d.Value(New Key) = \"second\"\n"
     "Var v As Variant = k\n"
     "Var o As Object = v\n"
     "Print d.Value(v), d.Count, v IsA Key, CType(o, Key) Is k, o = k\n",
     "first 2 True True True\n"},
    {"AVariantsObjectIsCalledLate", "",
     "Class Late\n"
     "  Var n As Integer = 4\n"
     "  Function Twice() As Integer\n"
     "    Return n * 2\n"
     "  End Function\n"
     "End Class\n"
     "Var v As Variant = New Late\n"
     "v.n = v.n + 1\n"
     "Print v.n, v.Twice, v.IsNull\n",
     "5 10 False\n"},
    {"OperatorMethodsOfEveryKind", "",
     "Class V\n"
     "  Var n As Integer\n"
     "  Sub Constructor(n As Integer)\n"
     "    Self.n = n\n"
     "  End Sub\n"
     "  Function Operator_Subtract(o As V) As V\n"
     "    Return New V(n - o.n)\n"
     "  End Function\n"
     "  Function Operator_SubtractRight(k As Integer) As V\n"
     "    Return New V(k - n)\n"
     "  End Function\n"
     "  Function Operator_Modulo(k As Integer) As Integer\n"
     "    Return n Mod k\n"
     "  End Function\n"
     "  Function Operator_Not() As Boolean\n"
     "    Return n = 0\n"
     "  End Function\n"
     "  Function Operator_Compare(k As Integer) As Integer\n"
     "    Return n - k\n"
     "  End Function\n"
     "  Function Operator_Convert() As String\n"
     "    Return \"V\" + Str(n)\n"
     "  End Function\n"
     "End Class\n"
     "Var a As New V(10)\n"
     "Print a - New V(3), 100 - a, a Mod 4, Not a, Not New V(0), a > 9, a = 10, a < 10\n"
     "Var s As String = a\n"
     "Print s + \"!\", Len(a)\n",
     "V7 V90 2 False True True True False\nV10! 3\n"},
    // Each binary operator calls its own method, and the right operand's "Right" one when the
    // left operand has none.
    {"EachBinaryOperatorCallsItsMethod", "",
     "Class W\n"
     "  Function Operator_Add(k As Integer) As String\n"
     "    Return \"Add\" + Str(k)\n"
     "  End Function\n"
     "  Function Operator_Multiply(k As Integer) As String\n"
     "    Return \"Multiply\" + Str(k)\n"
     "  End Function\n"
     "  Function Operator_Divide(k As Integer) As String\n"
     "    Return \"Divide\" + Str(k)\n"
     "  End Function\n"
     "  Function Operator_IntegerDivide(k As Integer) As String\n"
     "    Return \"IntegerDivide\" + Str(k)\n"
     "  End Function\n"
     "  Function Operator_Power(k As Integer) As String\n"
     "    Return \"Power\" + Str(k)\n"
     "  End Function\n"
     "  Function Operator_And(k As Integer) As String\n"
     "    Return \"And\" + Str(k)\n"
     "  End Function\n"
     "  Function Operator_Or(k As Integer) As String\n"
     "    Return \"Or\" + Str(k)\n"
     "  End Function\n"
     "  Function Operator_XOr(k As Integer) As String\n"
     "    Return \"XOr\" + Str(k)\n"
     "  End Function\n"
     "  Function Operator_PowerRight(k As Integer) As String\n"
     "    Return Str(k) + \"PowerRight\"\n"
     "  End Function\n"
     "End Class\n"
     "Var w As New W\n"
     "Print w + 1, w * 2, w / 3, w \\ 4, w ^ 5, w And 6, w Or 7, w Xor 8, 9 ^ w\n",
     "Add1 Multiply2 Divide3 IntegerDivide4 Power5 And6 Or7 XOr8 9PowerRight\n"},
    {"ComputedPropertiesOverriddenSharedAndCompound", "",
     "Class Base\n"
     "  Var stored As Integer = 1\n"
     "  Property Shown As String\n"
     "    Get\n"
     "      Return \"base \" + Str(stored)\n"
     "    End Get\n"
     "  End Property\n"
     "  Property Level As Integer\n"
     "    Get\n"
     "      Return stored\n"
     "    End Get\n"
     "    Set(n As Integer)\n"
     "      stored = Max(n, 0)\n"
     "    End Set\n"
     "  End Property\n"
     "  Shared Property Version As Integer\n"
     "    Get\n"
     "      Return 3\n"
     "    End Get\n"
     "  End Property\n"
     "End Class\n"
     "Class Derived\n"
     "  Inherits Base\n"
     "  Property Shown As String\n"
     "    Get\n"
     "      Return \"derived \" + Str(stored)\n"
     "    End Get\n"
     "  End Property\n"
     "End Class\n"
     "Var b As Base = New Derived\n"
     "b.Level -= 5\n"
     "Print b.Shown, b.Level, Base.Version\n"
     "b.Level += 4\n"
     "Print b.Level\n",
     "derived 0 0 3\n4\n"},
    {"DelegatesOfEveryKindOfMethod", "",
     "Delegate Function Op(x As Integer) As Integer\n"
     "Function Twice(x As Integer) As Integer\n"
     "  Return 2 * x\n"
     "End Function\n"
     "Class Adder\n"
     "  Var n As Integer\n"
     "  Function AddTo(x As Integer) As Integer\n"
     "    n = n + x\n"
     "    Return n\n"
     "  End Function\n"
     "  Function Own() As Op\n"
     "    Return AddressOf AddTo\n"
     "  End Function\n"
     "  Shared Function Negate(x As Integer) As Integer\n"
     "    Return -x\n"
     "  End Function\n"
     "End Class\n"
     "Var a As New Adder\n"
     "Var ops As New Dictionary\n"
     "ops.Value(\"twice\") = AddressOf Twice\n"
     "Var add As Op = a.Own\n"
     "Var neg As Op = AddressOf Adder.Negate\n"
     "Var v As Variant = add\n"
     "Var back As Op = v\n"
     "a = Nil\n"
     "Print add.Invoke(5), back.Invoke(5), neg.Invoke(3), add Is back, add Is neg\n",
     "5 10 -3 True False\n"},
    {"TheNearestHandlerBelowTheDeclarerTakesTheEvent", "",
     "Class Base\n"
     "  Event Named() As String\n"
     "  Function Ask() As String\n"
     "    Return \"[\" + RaiseEvent Named + \"]\"\n"
     "  End Function\n"
     "End Class\n"
     "Class Middle\n"
     "  Inherits Base\n"
     "  Event Function Named() As String\n"
     "    Return \"middle\"\n"
     "  End Function\n"
     "End Class\n"
     "Class Leaf\n"
     "  Inherits Middle\n"
     "End Class\n"
     "Print New Base().Ask, New Middle().Ask, New Leaf().Ask\n",
     "[] [middle] [middle]\n"},
    {"StructuresAreCopiedWhereverTheyGo", "",
     "Structure S\n"
     "  n As Integer\n"
     "End Structure\n"
     "Structure Outer\n"
     "  inner As S\n"
     "End Structure\n"
     "Class Keeper\n"
     "  Var kept As Outer\n"
     "  Shared Var last As S\n"
     "End Class\n"
     "Function Bumped(ByVal o As Outer) As Outer\n"
     "  o.inner.n = o.inner.n + 1\n"
     "  Return o\n"
     "End Function\n"
     "Sub Reset(ByRef s As S)\n"
     "  s.n = 0\n"
     "End Sub\n"
     "Var o As Outer\n"
     "o.inner.n = 5\n"
     "Var k As New Keeper\n"
     "k.kept = o\n"
     "k.kept.inner.n = 6\n"
     "Keeper.last = o.inner\n"
     "Keeper.last.n = 7\n"
     "Var b As Outer = Bumped(o)\n"
     "Var s As S = o.inner\n"
     "Reset(s)\n"
     "Print o.inner.n, k.kept.inner.n, Keeper.last.n, b.inner.n, s.n\n",
     "5 6 7 6 0\n"},
    {"ArraysOfObjectsSortFindAndLetGo", "",
     "Class Item\n"
     "  Var n As Integer\n"
     "  Sub Constructor(n As Integer)\n"
     "    Self.n = n\n"
     "  End Sub\n"
     "  Function Operator_Compare(other As Item) As Integer\n"
     "    Return n - other.n\n"
     "  End Function\n"
     "  Sub Destructor()\n"
     "    Print \"bye\", n\n"
     "  End Sub\n"
     "End Class\n"
     "Var items() As Item\n"
     "For i As Integer = 1 To 3\n"
     "  items.Add New Item(4 - i)\n"
     "Next\n"
     "items.Sort\n"
     "Var kept As Item = items(1)\n"
     "Var mixed() As Object\n"
     "mixed.Add kept\n"
     "Var held() As Variant\n"
     "held.Add kept\n"
     "Print items(0).n, items.IndexOf(kept), mixed(0) IsA Item, held(0).n\n"
     "items.RemoveAll\n"
     "Print \"removed\"\n"
     "Var grid(1, 1) As Item\n"
     "grid(1, 1) = kept\n"
     "Print grid(0, 0) Is Nil, grid(1, 1).n\n",
     "1 1 True 2\nbye 1\nbye 3\nremoved\nTrue 2\nbye 2\n"},
    {"AddedHandlersComeFirstAndKeepTheirObjects", "",
     "Class Source\n"
     "  Event Ask(q As String) As String\n"
     "  Function Query(q As String) As String\n"
     "    Return RaiseEvent Ask(q)\n"
     "  End Function\n"
     "End Class\n"
     "Class Handled\n"
     "  Inherits Source\n"
     "  Event Function Ask(q As String) As String\n"
     "    Return \"subclass \" + q\n"
     "  End Function\n"
     "End Class\n"
     "Class Answerer\n"
     "  Var prefix As String\n"
     "  Function Answer(s As Source, q As String) As String\n"
     "    Return prefix + q\n"
     "  End Function\n"
     "End Class\n"
     "Delegate Function Handler(s As Source, q As String) As String\n"
     "Var h As New Handled\n"
     "Print h.Query(\"a\")\n"
     "Var answerer As New Answerer\n"
     "answerer.prefix = \"added \"\n"
     "Var d As Handler = AddressOf answerer.Answer\n"
     "AddHandler h.Ask, d\n"
     "answerer = Nil\n"
     "Print h.Query(\"b\")\n"
     "RemoveHandler h.Ask, d\n"
     "Print h.Query(\"c\")\n",
     "subclass a\nadded b\nsubclass c\n"},
    {"ElementsOfArrayPropertiesReadAndAssigned", "",
     "Class Bag\n"
     "  Var items() As Integer\n"
     "  Shared Var names() As String\n"
     "  Property Copy As Integer()\n"
     "    Get\n"
     "      Return items\n"
     "    End Get\n"
     "  End Property\n"
     "  Sub Fill()\n"
     "    items.Add 10\n"
     "    items.Add 20\n"
     "    items(1) = items(1) + 1\n"
     "  End Sub\n"
     "End Class\n"
     "Var b As New Bag\n"
     "b.Fill\n"
     "b.items(0) += 5\n"
     "b.Copy(1) = 7\n"
     "Bag.names.Add \"x\"\n"
     "Bag.names(0) = Bag.names(0) + \"y\"\n"
     "Print b.items(0), b.items(1), b.Copy(0), b.items.Count, Bag.names(0)\n",
     "15 7 15 2 xy\n"},
    {"ClassesInheritFromClassesDefinedAfterThem", "",
     "Class C\n"
     "  Inherits B\n"
     "End Class\n"
     "Class B\n"
     "  Inherits A\n"
     "  Var m As Integer = 2\n"
     "End Class\n"
     "Class A\n"
     "  Var n As Integer = 1\n"
     "End Class\n"
     "Var c As New C\n"
     "Print c.n, c.m, c IsA A\n",
     "1 2 True\n"},
    {"CTypeToAnInterfaceASubclassImplements", "",
     "Interface Named\n"
     "  Function Name() As String\n"
     "End Interface\n"
     "Class Base\n"
     "End Class\n"
     "Class Child\n"
     "  Inherits Base\n"
     "  Implements Named\n"
     "  Function Name() As String\n"
     "    Return \"child\"\n"
     "  End Function\n"
     "End Class\n"
     "Var b As Base = New Child\n"
     "Print CType(b, Named).Name\n"
     "Try\n"
     "  Print CType(New Base, Named).Name\n"
     "Catch e As IllegalCastException\n"
     "  Print \"caught:\", e.Message\n"
     "End Try\n",
     "child\ncaught: a Base is not a Named\n"},
    {"ModulesCallTheirOwnMembersByName", "",
     "Module Tally\n"
     "  Private Var total As Integer\n"
     "  Const Start = 10\n"
     "  Sub Add(n As Integer)\n"
     "    If total = 0 Then total = Start\n"
     "    total = total + n\n"
     "  End Sub\n"
     "  Function Sum() As Integer\n"
     "    Return total\n"
     "  End Function\n"
     "End Module\n"
     "Tally.Add 1\n"
     "Tally.Add(2)\n"
     "Print Tally.Sum, Tally.Start\n",
     "13 10\n"},
    {"ParametersAndVariablesHideProperties", "",
     "Class Named\n"
     "  Var name As String = \"property\"\n"
     "  Function Shadowed(name As String) As String\n"
     "    Var result As String = name + \"/\" + Me.name\n"
     "    Return result\n"
     "  End Function\n"
     "End Class\n"
     "Print New Named().Shadowed(\"parameter\")\n",
     "parameter/property\n"},
};

// In SharedMembersBelongToTheClass, nextId starts at 100, so two New Ids take 101 and 102,
// Ids.Take takes 103, and nextId then reads 103; after = 0 and += 5 the next id is 6.
// ArraysOfObjectsSortFindAndLetGo adds Items 3, 2 and 1, sorts them to 1, 2, 3 and keeps items(1),
// whose n is 2. RemoveAll then frees only 1 and 3, since kept, mixed and held still refer to 2,
// which goes at the end of the script. In the Node chain, Grow raises head from 5 to 6, so the sum
// is 1+2+3+4+6 = 16.
INSTANTIATE_TEST_SUITE_P(OwnClasses, GoodScripts, ::testing::ValuesIn(kClasses), goodScriptName);

// A script the runner must stop, with the error it stops on.
struct ClassError {
  const char* source;
  // The full message, "line L, column C: " included. For runtime entries it carries "runtime
  // error: " and the exception's class name.
  const char* error;
  // True only for the last entries of kClassErrors, whose faults (a Nil object, a failing CType)
  // only a run meets. Every other entry leaves it false and must be found by the check.
  bool runtime = false;
};

// Prints the expected message as the case's description, since the suite's instances are numbered
// rather than named.
void PrintTo(const ClassError& e, std::ostream* out) {
  *out << e.error;
}

// Columns mark the token at fault, counted from 1. Errors about a member point at its name after
// the dot, as with column 9 of Print a.secret and column 3 of a.Hidden. Errors about a New point
// at the class name after it, as with column 14 of Var a As New A(True) and column 18 of Var a As
// A = New A(1). The cycle error points at the name after Inherits, column 12 of "  Inherits A".
const ClassError kClassErrors[] = {
    {"Class A\n  Private Var secret As Integer\nEnd Class\nVar a As New A\nPrint a.secret",
     "line 5, column 9: A.secret is private to A"},
    {"Class A\n  Protected Sub Hidden()\n  End Sub\nEnd Class\nVar a As New A\na.Hidden",
     "line 6, column 3: A.Hidden is protected in A"},
    {"Class A\n  Private Var own As Integer\nEnd Class\nClass B\n  Inherits A\n  Sub Use()\n"
     "    Print own\n  End Sub\nEnd Class",
     "line 7, column 11: A.own is private to A"},
    {"Class A\n  Private Sub Own()\n  End Sub\nEnd Class\nClass B\n  Inherits A\n  Sub Use()\n"
     "    Own\n  End Sub\nEnd Class",
     "line 8, column 5: A.Own is private to A"},
    {"Class A\n  Sub Constructor(n As Integer)\n  End Sub\n  Sub Constructor(s As String)\n"
     "  End Sub\nEnd Class\nVar a As New A(True)",
     "line 7, column 14: A.Constructor has no overload that takes (Boolean)"},
    {"Class A\n  Sub Constructor(n As Integer)\n  End Sub\nEnd Class\nVar a As New A",
     "line 5, column 14: Constructor takes 1 argument, not 0"},
    {"Class A\nEnd Class\nVar a As A = New A(1)",
     "line 3, column 18: Class A has no Constructor; New A takes no arguments"},
    {"Class A\n  Sub F(x As Integer)\n  End Sub\n  Sub F(x As Double)\n  End Sub\nEnd Class\n"
     "Var a As New A\nVar v As Variant = 1\na.F(v)",
     "line 9, column 3: A.F has more than one overload that takes (Variant)"},
    // Two overloads as good as each other stay a tie, whatever comes after them.
    {"Class A\n  Sub F(x As Integer, y As Double)\n  End Sub\n  Sub F(x As Double, y As Integer)\n"
     "  End Sub\n  Sub F(x As Double, y As Double)\n  End Sub\nEnd Class\nVar a As New A\n"
     "a.F(1, 1)",
     "line 10, column 3: A.F has more than one overload that takes (Integer, Integer)"},
    {"Class A\nEnd Class\nVar a As New A\nPrint a.Missing",
     "line 4, column 9: Class A has no property, method or constant Missing"},
    {"Class A\n  Var n As Integer\nEnd Class\nPrint A.n",
     "line 4, column 9: A.n is a property of each A, not of the class"},
    {"Class A\n  Sub M()\n  End Sub\nEnd Class\nA.M",
     "line 5, column 3: A.M is a method of each A, not of the class"},
    {"Class A\n  Const K = 1\n  Sub M()\n  End Sub\nEnd Class\nVar a As New A\na.K = 2",
     "line 7, column 3: A.K is a constant"},
    {"Class A\n  Sub M()\n  End Sub\nEnd Class\nVar a As New A\na.M = 2",
     "line 6, column 3: A.M is a method, not a property"},
    {"Class A\n  Var n As Integer\nEnd Class\nVar a As New A\na.n",
     "line 5, column 3: n is a property; a statement calls a method or assigns a value"},
    {"Class A\n  Inherits B\nEnd Class\nClass B\n  Inherits A\nEnd Class",
     "line 5, column 12: B would inherit from itself"},
    {"Class A\n  Inherits PointF\nEnd Class",
     "line 2, column 12: Inherits takes a class of the script or an exception class, not PointF"},
    {"Structure S\n  Inherits RuntimeException\nEnd Structure",
     "line 2, column 3: Inherits is among the first lines of a Class"},
    {"Class A\nEnd Class\nRaise New A", "line 3, column 11: Raise takes an exception, not A"},
    {"Class A\nEnd Class\nTry\nCatch e As A\nEnd Try",
     "line 4, column 12: Catch takes an exception class, not A"},
    {"Class P\n  Inherits RuntimeException\n  Var Message As String\nEnd Class",
     "line 3, column 7: Message is already a property of P"},
    {"Class P\n  Inherits RuntimeException\nEnd Class\nVar p As New P(\"m\", 1, 2)",
     "line 4, column 14: Constructor takes 0 to 2 arguments, not 3"},
    {"Class P\n  Inherits RuntimeException\nEnd Class\nVar p As P = New RuntimeException",
     "line 4, column 18: type mismatch: expected P, got RuntimeException"},
    {"Class P\n  Inherits RuntimeException\nEnd Class\nVar n As NilObjectException = New P",
     "line 4, column 35: type mismatch: expected NilObjectException, got P"},
    {"Class A\n  Var n As Integer\n  Inherits B\nEnd Class",
     "line 3, column 3: Inherits is among the first lines of a Class"},
    {"Interface I\n  Function F() As Integer\nEnd Interface\nClass A\n  Implements I\n"
     "  Function F() As String\n  End Function\nEnd Class",
     "line 5, column 14: A does not implement I.F as the Interface declares it"},
    {"Class B\nEnd Class\nClass A\n  Implements B\nEnd Class",
     "line 4, column 14: Implements takes an interface of the script, not B"},
    {"Interface I\nEnd Interface\nVar i As New I",
     "line 3, column 14: New makes objects of classes, not of the Interface I"},
    {"Interface I\n  Sub M()\nEnd Interface\nClass A\nEnd Class\nVar i As I = New A",
     "line 6, column 18: type mismatch: expected I, got A"},
    {"Interface I\n  Var n As Integer\nEnd Interface",
     "line 2, column 3: expected a Sub or a Function of the Interface but found 'Var'"},
    {"Class A\n  Var n As Integer\nEnd Class\nClass B\n  Inherits A\n  Var N As Double\nEnd Class",
     "line 6, column 7: N is already a property of B"},
    {"Class A\nEnd Class\nModule A\nEnd Module", "line 3, column 8: A is already defined"},
    // A property named twice is reported where it is named again, and used without a crash.
    {"Class A\n  Var n As Integer\nEnd Class\nClass B\n  Inherits A\n  Var N As Double\n"
     "  Sub M()\n    N = 2\n  End Sub\nEnd Class\nVar b As New B\nPrint b.N",
     "line 6, column 7: N is already a property of B"},
    {"Class Integer\nEnd Class", "line 1, column 7: Integer is already defined"},
    {"Module M\nEnd Module\nVar m As M", "line 3, column 10: M is a Module, not a type"},
    {"Module M\n  Function H() As Integer\n  End Function\nEnd Module\nPrint H",
     "line 5, column 7: H is not declared"},
    {"Class C\n  Global Var x As Integer\nEnd Class",
     "line 2, column 3: Global is for the members of a Module"},
    {"Module U\n  Global Const K = 1\nEnd Module\nK = 2", "line 4, column 1: U.K is a constant"},
    {"Module M\n  Private Sub P()\n  End Sub\nEnd Module\nM.P",
     "line 5, column 3: M.P is private to M"},
    {"Class A\nEnd Class\nClass B\n  Inherits A\nEnd Class\nVar a As A = New B\nVar b As B = a",
     "line 7, column 14: type mismatch: expected B, got A"},
    {"Class A\n  Sub M()\n  End Sub\nEnd Class\nVar o As Object = New A\no.M",
     "line 6, column 3: Object has no property or method M"},
    {"Structure S\n  n As Integer\nEnd Structure\nVar list() As S",
     "line 4, column 15: an array of S is not supported by this runner"},
    {"Sub F()\n  Class A\n  End Class\nEnd Sub",
     "line 2, column 3: a Class is defined at the top level of the script, not inside a block"},
    {"Class A\n  Print 1\nEnd Class", "line 2, column 3: expected a property, a method or a "
                                      "constant of the Class but found 'Print'"},
    {"Class A\n  Sub M()\n    Print Super.M\n  End Sub\nEnd Class",
     "line 3, column 11: Super is not declared"},
    {"Class A\n  Shared Sub S()\n    Print n\n  End Sub\n  Var n As Integer\nEnd Class",
     "line 3, column 11: n is not declared"},
    {"Class V\nEnd Class\nVar a As New V\nPrint a - a",
     "line 4, column 9: operator - cannot combine V and V"},
    {"Class V\n  Function Operator_Add(o As V) As V\n    Return o\n  End Function\nEnd Class\n"
     "Var a As New V\nPrint a + 1",
     "line 7, column 9: operator + cannot combine V and Integer"},
    {"Class A\n  Property K As Integer\n    Get\n      Return 1\n    End Get\n  End Property\nEnd "
     "Class\n"
     "Var a As New A\na.K += 3",
     "line 9, column 3: A.K is read-only"},
    {"Class A\n  Property K As Integer\n    Set\n    End Set\n  End Property\nEnd Class\n"
     "Var a As New A\nPrint a.K",
     "line 8, column 9: A.K is write-only"},
    {"Class A\n  Property K As Integer\n    Get\n    End Get\n  End Property\n  Sub M()\n"
     "    K = 2\n  End Sub\nEnd Class",
     "line 7, column 5: A.K is read-only"},
    {"Class A\n  Property K As Integer\n    Get\n    End Get\nEnd Class",
     "line 2, column 12: this Property has no End Property"},
    {"Delegate Sub D(x As Integer)\nSub F(s As String)\nEnd Sub\nVar d As D = AddressOf F",
     "line 4, column 14: type mismatch: expected D, got AddressOf F"},
    {"Delegate Sub D()\nVar d As D = AddressOf Nope",
     "line 2, column 24: AddressOf takes a method, not Nope"},
    {"Delegate Sub D(x As Integer)\nVar d As D\nd.Invoke(\"x\")",
     "line 3, column 10: type mismatch: expected Integer, got String"},
    {"Delegate Sub D()\nVar d As D\nd.Run",
     "line 3, column 3: a Delegate has Invoke alone, called on a value of D, not Run"},
    {"Class A\n  Sub M(x As Integer)\n  End Sub\n  Sub M(s As String)\n  End Sub\nEnd Class\n"
     "Var a As New A\nVar v As Variant = AddressOf a.M",
     "line 8, column 32: AddressOf takes a method of one overload; M has 2"},
    {"Class A\n  Event E(x As Integer)\n  Sub M()\n    RaiseEvent E(\"s\")\n  End Sub\nEnd Class",
     "line 4, column 18: type mismatch: expected Integer, got String"},
    {"Class A\n  Sub M()\n    RaiseEvent F\n  End Sub\nEnd Class",
     "line 3, column 16: Class A has no event F"},
    {"Class A\n  Event E()\n  Shared Sub S()\n    RaiseEvent E\n  End Sub\nEnd Class",
     "line 4, column 16: RaiseEvent is used in a method of an object of a class"},
    {"Class A\n  Event E(x As Integer)\nEnd Class\nClass B\n  Inherits A\n"
     "  Event Sub E(s As String)\n  End Sub\nEnd Class",
     "line 6, column 13: the handler of E must take the parameters and give the result that the "
     "event declares"},
    {"Class A\n  Event E()\n  Event Sub E()\n  End Sub\nEnd Class",
     "line 3, column 13: A inherits no event E to handle"},
    {"Class A\n  Event E()\nEnd Class\nClass B\n  Inherits A\n  Sub M() Handles F\n  End Sub\n"
     "End Class",
     "line 6, column 19: B inherits no event F to handle"},
    {"Class A\n  Event E()\nEnd Class\nClass B\n  Inherits A\n  Shared Sub M() Handles E\n"
     "  End Sub\nEnd Class",
     "line 6, column 10: the handler of an event is not Shared"},
    {"Class A\n  Event E()\n  Shared Sub S()\n    E\n  End Sub\nEnd Class",
     "line 4, column 5: E is not declared"},
    {"Class A\n  Event E()\n  Sub M()\n    Var x As Integer = RaiseEvent E\n  End Sub\nEnd Class",
     "line 4, column 35: E does not return a value"},
    {"Structure S\n  o As PointF\nEnd Structure",
     "line 2, column 8: a Structure's field is a number, a Boolean, a Color, a String or a "
     "Structure, not PointF"},
    {"Structure S\n  n As Integer\nEnd Structure\nFunction F() As S\nEnd Function\nF().n = 1",
     "line 6, column 1: a Structure's field is assigned where the Structure is kept: in a variable "
     "or a property"},
    {"Structure S\n  n As Integer\nEnd Structure\nVar s As S\nVar v As Variant = s",
     "line 5, column 20: a Structure is a value, which a Variant or an Object does not hold"},
    {"Structure S\n  n As Integer\nEnd Structure\nVar s As S\nPrint s = s",
     "line 5, column 9: a Structure is compared field by field, not with ="},
    {"Structure S\n  n As Integer\nEnd Structure\nVar s As New S",
     "line 4, column 14: New makes objects of classes, not of the Structure S"},
    {"Structure S\n  Sub M()\nEnd Structure",
     "line 2, column 3: expected a field name but found 'Sub'"},
    {"Class T\n  Event E(x As Integer)\nEnd Class\nSub H(s As String, x As Integer)\nEnd Sub\n"
     "Var t As New T\nAddHandler t.E, AddressOf H",
     "line 7, column 17: the handler of E takes the T that raises it, then what the event "
     "declares, and gives its result"},
    {"Class T\nEnd Class\nSub H(s As T)\nEnd Sub\nVar t As New T\nAddHandler t.F, AddressOf H",
     "line 6, column 14: Class T has no event F"},
    {"Class T\n  Event E()\nEnd Class\nVar t As New T\nAddHandler t.E, 5",
     "line 5, column 17: AddHandler takes AddressOf a method, not Integer"},
    {"Var n As Integer\nAddHandler n.E, Nil",
     "line 2, column 14: AddHandler takes an event of an object of the script's classes, not of "
     "Integer"},
    {"Class T\n  Event E()\nEnd Class\nVar t As New T\nAddHandler t, Nil",
     "line 5, column 12: AddHandler takes an object's event: object.Event"},
    {"Class B\n  Var n As Integer\nEnd Class\nVar b As New B\nb.n(0) = 1",
     "line 5, column 3: n is a property and takes no arguments"},
    {"Class B\n  Sub M()\n  End Sub\nEnd Class\nVar b As New B\nb.M(1) = 2",
     "line 6, column 3: B.M is a method, not a property"},
    // What only a run knows.
    {"Class A\n  Sub M()\n  End Sub\nEnd Class\nVar a As A\na.M",
     "line 6, column 3: runtime error: NilObjectException: M called on a Nil A", true},
    {"Class A\n  Var n As Integer\nEnd Class\nVar a As A\nPrint a.n",
     "line 5, column 9: runtime error: NilObjectException: n used on a Nil A", true},
    {"Delegate Sub D()\nVar d As D\nd.Invoke",
     "line 3, column 3: runtime error: NilObjectException: Invoke called on a Nil D", true},
    {"Class A\n  Property K As Integer\n    Get\n    End Get\n  End Property\nEnd Class\n"
     "Var a As A\nPrint a.K",
     "line 8, column 9: runtime error: NilObjectException: K used on a Nil A", true},
    {"Class A\nEnd Class\nClass B\n  Inherits A\nEnd Class\nVar a As New A\nVar b As B = CType(a, "
     "B)",
     "line 7, column 20: runtime error: IllegalCastException: a A is not a B", true},
};

// Fixture pairing ScriptTest's run() and host() with one ClassError per instance.
class ClassErrors : public ScriptTest, public ::testing::WithParamInterface<ClassError> {};

// Each error stops the script at its line and column; those of the script as written are found
// by the check alone, before anything runs.
TEST_P(ClassErrors, StopWithTheirLineColumnAndMessage) {
  const ClassError& e = GetParam();
  // The appended Print "ran" comes after every error, so it runs only if the script was let start
  // and was not stopped.
  const Outcome o = run(std::string(e.source) + "\nPrint \"ran\"");
  // Compared whole. For a check error, it must equal the first message the check lists below.
  EXPECT_EQ(o.error, e.error) << e.source;
  // A check error must not be reported as a runtime one, nor the reverse.
  EXPECT_EQ(o.runtime, e.runtime);
  // Runtime faults end the test here: their output is not checked, and the check is not expected
  // to find them.
  if (e.runtime) return;
  // No output, not even "ran": nothing of the script ran.
  EXPECT_EQ(o.output, "");
  std::vector<std::string> found;
  script::onScriptStack([&] {
    try {
      // The check runs alone on the parsed source, without the appended Print, and gives back
      // every error it finds.
      for (const script::ScriptError& error : script::check(host(), {}, script::parse(e.source)))
        found.emplace_back(error.what());
    } catch (const script::ScriptError& error) {
      // parse or check may also throw a ScriptError, as for a Property without End Property; that
      // one error is then the whole list.
      found.emplace_back(error.what());
    }
  });
  // ASSERT stops before found[0] is read from an empty list. An error the run reported but the
  // check missed fails here.
  ASSERT_FALSE(found.empty()) << e.source;
  // Only the first message is compared, so any that the check finds after it do not matter.
  EXPECT_EQ(found[0], e.error);
}

// No name generator is given, so instances are numbered in table order; PrintTo supplies the
// message in failure output.
INSTANTIATE_TEST_SUITE_P(OwnClasses, ClassErrors, ::testing::ValuesIn(kClassErrors));

// A chain of objects far longer than any stack holds frees without recursion, Destructors and
// all, and the objects of a cycle (and a host object they hold) are freed when the script ends.
TEST_F(ScriptTest, LongChainsAndCyclesAreFreed) {
  // 200000 Links are prepended, so head reaches all of them through nextLink. Each l leaves scope
  // with its iteration, but its link stays held by the next one, so nothing is freed until head =
  // Nil drops the first link. gone counts Destructors, so 200000 shows every one ran.
  const Outcome chain = run("Class Link\n  Var nextLink As Link\n"
                            "  Shared Var gone As Integer\n"
                            "  Sub Destructor()\n    gone = gone + 1\n  End Sub\nEnd Class\n"
                            "Var head As Link\n"
                            "For i As Integer = 1 To 200000\n"
                            "  Var l As New Link\n  l.nextLink = head\n  head = l\n"
                            "Next\n"
                            "head = Nil\n"
                            "Print Link.gone");
  EXPECT_EQ(chain.error, "");
  // The count is printed after head = Nil, so all 200000 Destructors ran before that Print.
  EXPECT_EQ(chain.output, "200000\n");
  // Without PointF the cycle script cannot be checked, so the test ends here as passed.
  if (!registered("PointF")) return;
  // a and b hold each other, and a holds a PointF from the host. After a = Nil and b = Nil no
  // variable reaches them, though each is still referred to by the other.
  const Outcome cycle = run("Class Pair2\n  Var other As Pair2\n  Var p As PointF\nEnd Class\n"
                            "Var a As New Pair2\nVar b As New Pair2\n"
                            "a.other = b\nb.other = a\na.p = New PointF(1, 2)\n"
                            "a = Nil\nb = Nil\nPrint \"held by each other\"");
  EXPECT_EQ(cycle.error, "");
  // Read after run returns: the PointF held inside the cycle must be gone once the script has
  // ended.
  EXPECT_EQ(host().liveObjects(), 0u);
}

// Live objects are bounded like array elements: one more raises OutOfMemoryException, which the
// script may catch, and objects that went no longer count.
TEST_F(ScriptTest, LiveObjectsAreBounded) {
  script::Resources resources;
  // Caps how many script objects may be live at once in the three runs below.
  resources.objects = 100;
  const std::string cls = "Class Item\n  Var nextItem As Item\nEnd Class\n";
  // Each iteration's Item is referred to only by passing, which ends with its iteration, so the
  // 1000 Items never count toward the bound together.
  Outcome o = run(cls + "For i As Integer = 1 To 1000\n  Var passing As New Item\nNext\n"
                        "Print \"passing objects do not count\"",
                  resources);
  EXPECT_EQ(o.error, "");
  // Here head keeps every Item alive, so a New fails once the bound is reached. It fails inside
  // the Try, so the caught OutOfMemoryException leaves no error and its message is printed.
  o = run(cls + "Var head As Item\nTry\n"
                "  For i As Integer = 1 To 1000\n"
                "    Var n As New Item\n    n.nextItem = head\n    head = n\n"
                "  Next\n"
                "Catch e As OutOfMemoryException\n  Print e.Message\nEnd Try",
          resources);
  EXPECT_EQ(o.error, "");
  // The message states the bound taken from resources.objects.
  EXPECT_EQ(o.output, "more than the 100 objects allowed\n");
  // Each object's default making another: the bound stops it too.
  o = run("Class Endless\n  Var inner As Endless = New Endless\nEnd Class\nVar e As New Endless",
          resources);
  // Each Endless's default for inner is another New Endless, so construction nests until the bound
  // is hit. Nothing catches it, so it is a runtime error at column 30, the class name after New in
  // the property's default.
  EXPECT_EQ(o.error, "line 2, column 30: runtime error: OutOfMemoryException: more than the 100 "
                     "objects allowed");
}

// At the end of a script the objects still referred to run their Destructors, as when a Xojo
// application quits: those of the main part's variables (the last declared first, then what
// each held), of Static variables, then of shared properties, whose values the Destructors
// before could still use. Objects in a cycle are freed without theirs, and so are the host
// objects they hold. A session ends the same way.
const char* const kNoisy = "Class Noisy\n"
                           "  Var name As String\n"
                           "  Var other As Noisy\n"
                           "  Var p As PointF\n"
                           "  Shared Var gone As Integer\n"
                           "  Shared Var keeper As Noisy\n"
                           "  Sub Constructor(name As String)\n"
                           "    Self.name = name\n"
                           "  End Sub\n"
                           "  Sub Destructor()\n"
                           "    gone = gone + 1\n"
                           "    Print \"bye\", name, gone, keeper Is Nil\n"
                           "  End Sub\n"
                           "End Class\n";

TEST_F(ScriptTest, DestructorsRunWhenTheScriptEnds) {
  // kNoisy declares a PointF property, so its class cannot be checked without that plugin class;
  // the test then ends as passed.
  if (!registered("PointF")) return;
  // Eight Noisy objects are made: first, the one in list, the shared keeper, the Static in
  // Remember, cycle a and cycle b, last, and held by last. After a = Nil, a and b are held only by
  // each other.
  const Outcome o = run(std::string(kNoisy) + "Sub Remember()\n"
                                              "  Static kept As Noisy\n"
                                              "  If kept Is Nil Then kept = New Noisy(\"static\")\n"
                                              "End Sub\n"
                                              "Var first As New Noisy(\"first\")\n"
                                              "Var list() As Noisy\n"
                                              "list.Add New Noisy(\"in an array\")\n"
                                              "Noisy.keeper = New Noisy(\"shared\")\n"
                                              "Remember\n"
                                              "Var a As New Noisy(\"cycle a\")\n"
                                              "a.other = New Noisy(\"cycle b\")\n"
                                              "a.other.other = a\n"
                                              "a.p = New PointF(1, 2)\n"
                                              "a = Nil\n"
                                              "Var last As New Noisy(\"last\")\n"
                                              "last.other = New Noisy(\"held by last\")\n"
                                              "Print \"end\"");
  EXPECT_EQ(o.error, "");
  // Six bye lines for eight objects, since the two in the cycle print nothing. gone numbers them 1
  // to 6. keeper Is Nil is False for the first five and True for the shared object, which is no
  // longer in keeper when its own Destructor runs.
  EXPECT_EQ(o.output, "end\n"
                      "bye last 1 False\n"
                      "bye in an array 2 False\n"
                      "bye first 3 False\n"
                      "bye static 4 False\n"
                      "bye held by last 5 False\n"
                      "bye shared 6 True\n");
  // No host object is left: the PointF held by cycle a went with it.
  EXPECT_EQ(host().liveObjects(), 0u);

  // A Destructor that fails at the end is the script's error; what is left is freed.
  const Outcome failed = run("Class Fragile\n"
                             "  Var p As PointF = New PointF(3, 4)\n"
                             "  Sub Destructor()\n"
                             "    Raise New RuntimeException(\"broken at the end\")\n"
                             "  End Sub\n"
                             "End Class\n"
                             "Var f As New Fragile\n"
                             "Var g As New Fragile\n"
                             "Print \"end\"");
  // "end" was printed before the end-of-script Destructors ran.
  EXPECT_EQ(failed.output, "end\n");
  EXPECT_EQ(failed.error, "line 4, column 5: runtime error: RuntimeException: broken at the end");
  // The PointF properties of the Fragile objects are released despite the failing Destructor.
  EXPECT_EQ(host().liveObjects(), 0u);

  // The session gets its own streams; they are read after the block that holds the session closes.
  std::ostringstream out, errors;
  {
    script::Session session(host(), out, errors);
    // kNoisy is fed line by line, as typed, followed by one variable holding a Noisy.
    std::istringstream lines(std::string(kNoisy) + "Var n As New Noisy(\"typed\")");
    for (std::string line; std::getline(lines, line);) session.feed(line);
    // end() runs the Destructors of what is still referred to, as the end of a script does. Here
    // that prints "bye typed 1 True", because keeper was never set and so is Nil.
    session.end();
  }
  EXPECT_EQ(out.str(), "bye typed 1 True\n");
  // Feeding the class one line at a time reports no errors.
  EXPECT_EQ(errors.str(), "");
}

// A class defined on one line of a session is there for the next, and waits for its End Class.
TEST_F(ScriptTest, ASessionKeepsItsClasses) {
  std::ostringstream out, errors;
  {
    script::Session session(host(), out, errors);
    // Class Greeter through End Class make one definition across six feeds. g.Hi, fed as a
    // statement, puts its result, "hi you", in out. The last line names the class alone.
    for (const char* line : {"Class Greeter", "Var who As String = \"you\"",
                             "Function Hi() As String", "Return \"hi \" + who", "End Function",
                             "End Class", "Var g As New Greeter", "g.Hi", "Greeter"})
      session.feed(line);
  }
  EXPECT_EQ(out.str(), "hi you\n");
  EXPECT_EQ(errors.str(), "line 1, column 1: Greeter is not declared\n");
}

} // namespace
