// Declarations as the plug-ins write them, and overload resolution among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_test_support.h"

using host::Declaration;
using host::Value;

namespace {

// Builds name(parameter:type,...):result, adding "()" after an array parameter; comparing
// addresses finds the last parameter so it gets no trailing comma, and an empty result adds no
// ":".
std::string show(const Declaration& d) {
  std::string s = d.name + "(";
  for (const host::Parameter& p : d.params)
    s += p.name + (p.array ? "()" : "") + ":" + p.type + (&p == &d.params.back() ? "" : ",");
  return s + ")" + (d.result.empty() ? "" : ":" + d.result);
}

// The case and spacing of types are kept as written ("integer" stays lowercase); only the
// whitespace around the parts is dropped.
TEST(Declaration, ParsesEveryStyleThePluginsUse) {
  struct Case {
    const char* text;
    const char* parsed; // name(parameter:type,...):result
  } cases[] = {
      {"Constructor()", "Constructor()"},
      {"Clamp(minimum as Double, maximum as Double)", "Clamp(minimum:Double,maximum:Double)"},
      {"Set(x as Double,y as Double,z as Double)", "Set(x:Double,y:Double,z:Double)"},
      {"LenB( s as string ) as integer", "LenB(s:string):integer"},
      {"DrawPolygon(point() as Integer)", "DrawPolygon(point():Integer)"},
      {"Operator_Convert(value as Xojo.Core.Point)", "Operator_Convert(value:Xojo.Core.Point)"},
      {"Operator_Convert() as String", "Operator_Convert():String"},
      {"HitTestCorners(x as Double,y as Double, tolerance as Integer) as Integer",
       "HitTestCorners(x:Double,y:Double,tolerance:Integer):Integer"},
      {"Operator_Add(rval as VectorF_3D) as VectorF_3D",
       "Operator_Add(rval:VectorF_3D):VectorF_3D"},
      {"  Length ( )  AS  Double  ", "Length():Double"},
  };
  for (const auto& c : cases) {
    std::string error;
    // On failure the parser fills error with a message; here it also reaches the assertion's
    // output.
    std::optional<Declaration> d = host::parseDeclaration(c.text, &error);
    ASSERT_TRUE(d) << c.text << ": " << error;
    EXPECT_EQ(show(*d), c.parsed);
    // The original text is kept alongside the parsed parts, with its odd spacing untouched.
    EXPECT_EQ(d->text, c.text) << "kept as registered";
  }
}

// Each text must fail and must leave a non-empty error; an array result such as "Double()" fails
// although an array parameter parses.
TEST(Declaration, RejectsMalformedText) {
  const char* cases[] = {
      "",
      "   ",
      "Length",
      "Length(",
      "(x as Double)",
      "1Length()",
      "Length() Double",
      "Length() as",
      "Length() as Double extra",
      "Scale(factor Double)",
      "Scale(factor as)",
      "Scale(factor as Double",
      "Scale(factor as Double,)",
      "Scale(,)",
      "Set(x as Double y as Double)",
      "Convert(value as Xojo..Point)",
      "Convert(value as Xojo.Core.)",
      "DrawPolygon(point( as Integer)",
      "Points() as Double()",
  };
  for (const char* text : cases) {
    std::string error;
    // The text is quoted in the output so that the empty and blank cases can be told apart.
    EXPECT_FALSE(host::parseDeclaration(text, &error)) << '"' << text << '"';
    EXPECT_FALSE(error.empty()) << '"' << text << '"';
  }
}

// Host methods are found by what they declare, not by their spelling.
TEST(Declaration, SameMethod) {
  // Names and types match regardless of case and parameter names are ignored, but an array
  // parameter differs from a plain one, a missing result differs from a present one, and a
  // different parameter count differs.
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"LenB( s as string ) as integer", "LENB(text As String) As Integer", true},
      {"DrawRect(x as Integer,y as Integer,width as Integer,height as Integer)",
       "DrawRect(a as integer, b as integer, c as integer, d as integer)", true},
      {"DrawRect(x as Integer,y as Integer,width as Integer,height as Integer)",
       "DrawRect(x as Double,y as Double,width as Double,height as Double)", false},
      {"DrawPolygon(point() as Integer)", "DrawPolygon(point as Integer)", false},
      {"Str(number as Double) as String", "Str(number as Double)", false},
      {"Str(number as Double) as String", "Str(number as Double, digits as Integer) as String",
       false},
      {"Length() as Double", "Size() as Double", false},
  };
  // Each text here parses, so the results are dereferenced directly.
  for (const auto& c : cases)
    EXPECT_EQ(host::sameMethod(*host::parseDeclaration(c.a), *host::parseDeclaration(c.b)), c.same)
        << c.a << " / " << c.b;
}

// Objects in calls need a host; two host classes stand for any two classes.
class Overloads : public testing_support::PluginTest {
protected:
  // No plug-in libraries are loaded; only the host's own classes are there to make objects.
  void SetUp() override { start({}); }
};

// resolveOverload gives the index of the chosen candidate, or -1 with an error that names the call
// by its argument types, and on a tie lists the tied candidates.
TEST_F(Overloads, PicksTheCheapestAndExplainsFailures) {
  // Two unrelated host classes; neither can stand in for the other.
  Value point = host().newCoreObject("Xojo.Core.Point", {});
  Value size = host().newCoreObject("Xojo.Core.Size", {});
  struct Case {
    std::vector<const char*> candidates;
    std::vector<Value> args;
    int chosen;
    const char* error;                      // when none is chosen
    // Left empty, no argument has a declared class; an empty string in it means that one argument
    // has none, as in the Pair case.
    std::vector<std::string> declared = {}; // the arguments' declared classes
  } cases[] = {
      // exact beats conversion
      {{"Scale(f as Double)", "Scale(f as Integer)"}, {2}, 1, ""},
      {{"Scale(f as Double)", "Scale(f as Integer)"}, {2.5}, 0, ""},
      {{"Scale(f as Double)"}, {2}, 0, ""},
      {{"Scale(f as Integer)"}, {2.7}, 0, ""},
      // Integer to Double is cheaper than Double to Integer
      {{"Mix(a as Double, b as Double)", "Mix(a as Integer, b as Integer)"}, {1, 2.5}, 0, ""},
      // objects and Nil go to class parameters
      {{"Offset(dx as Double, dy as Double)", "Offset(pt as Xojo.Core.Point)"}, {point}, 1, ""},
      {{"Offset(dx as Double, dy as Double)", "Offset(pt as Xojo.Core.Point)"}, {1, 2}, 0, ""},
      {{"Rotate(a as Double, c as Integer)", "Rotate(a as Double, p as Xojo.Core.Point)"},
       {90, Value::nil()},
       1,
       ""},
      {{"Take(p as xojo.core.point)"}, {point}, 0, ""},
      // ties
      {{"Take(p as Xojo.Core.Point)", "Take(s as Xojo.Core.Size)"},
       {Value::nil()},
       -1,
       "an ambiguous call Take(Nil): Take(p as Xojo.Core.Point) or Take(s as Xojo.Core.Size)"},
      // a Nil of a variable declared with a class goes only to parameters of that class
      {{"Take(p as Xojo.Core.Point)", "Take(s as Xojo.Core.Size)"},
       {Value::nil()},
       1,
       "",
       {"Xojo.Core.Size"}},
      {{"Take(p as Xojo.Core.Point)", "Take(s as Xojo.Core.Size)"},
       {Value::nil()},
       0,
       "",
       {"xojo.core.point"}},
      {{"Pair(p as Xojo.Core.Point, s as Xojo.Core.Size)"},
       {Value::nil(), Value::nil()},
       0,
       "",
       {"xojo.core.point", ""}},
      // A Nil is named by the class it was declared with.
      {{"Take(p as Xojo.Core.Point)"},
       {Value::nil()},
       -1,
       "no method Take(Xojo.Core.Size)",
       {"Xojo.Core.Size"}},
      {{"Mix(a as Double, b as Integer)", "Mix(a as Integer, b as Double)"},
       {1, 1},
       -1,
       "an ambiguous call Mix(Integer, Integer): Mix(a as Double, b as Integer) or "
       "Mix(a as Integer, b as Double)"},
      // no match
      {{"Rotate(angle as Double)"}, {"90"}, -1, "no method Rotate(String)"},
      {{"Rotate(angle as Double)"}, {}, -1, "no method Rotate()"},
      {{"Rotate(angle as Double)"}, {1.0, 2.0}, -1, "no method Rotate(Double, Double)"},
      {{"Show(flag as Boolean)"}, {1}, -1, "no method Show(Integer)"},
      // a Color is its own type: no number stands for one
      {{"Paint(c as Color)", "Paint(n as Integer)"}, {Value::color(0xFF)}, 0, ""},
      {{"Paint(c as Color)"}, {0xFF}, -1, "no method Paint(Integer)"},
      {{"Scale(f as Double)"}, {Value::nil()}, -1, "no method Scale(Nil)"},
      {{"Take(p as Xojo.Core.Point)"}, {size}, -1, "no method Take(Xojo.Core.Size)"},
      {{"DrawPolygon(point() as Integer)"}, {1}, -1, "no method DrawPolygon(Integer)"},
      {{"Constructor(x as Double)"}, {"a"}, -1, "no constructor Constructor(String)"},
  };
  for (const Case& c : cases) {
    std::vector<Declaration> parsed;
    // All declarations are parsed before any address is taken, so a push_back that grows parsed
    // cannot leave a dangling pointer.
    for (const char* text : c.candidates) parsed.push_back(*host::parseDeclaration(text));
    std::vector<const Declaration*> candidates;
    for (const Declaration& d : parsed) candidates.push_back(&d);
    std::string error;
    SCOPED_TRACE(std::string(c.candidates[0]) + " with " + host::callShape("", c.args));
    // declared lets a Nil pick between class parameters and names it in an error, as
    // "Take(Xojo.Core.Size)" shows.
    EXPECT_EQ(host::resolveOverload(candidates, c.args, &error, c.declared), c.chosen);
    // On success the error must stay empty, not only be ignored.
    EXPECT_EQ(error, c.error);
  }
}

} // namespace
