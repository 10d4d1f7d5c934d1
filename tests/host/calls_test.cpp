// Calling plug-in code as Xojo code does, through HostFixture's classes: every kind of argument
// and result, constructors, properties, assignable methods, references and raised exceptions.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "host_test_support.h"

using host::Value;

namespace {

// HostFixture's Probe data, as the test reads it back through classData.
struct ProbeData {
  // These fields are read back, in this order and with these types, from Probe's class data;
  // marker is 7 once the class constructor has run.
  double number;
  XojoInteger count;
  XojoInteger marker;
  double slots[3];
  // The probe a Keep call holds on to, which keeps that probe alive after the caller's own Value
  // is gone.
  REALobjectStruct* kept;
};

class Calls : public host_tests::FixtureTest {
protected:
  // The fixture exports its counters as std::atomic<int> objects found by symbol name; the cast
  // relies on that type.
  int counter(const char* name) {
    return static_cast<const std::atomic<int>*>(host().symbol("HostFixture", name))->load();
  }
  // Uses the two-argument constructor, so the probe's number is the given value and its count is
  // 0.
  Value probe(double number) { return host().create("Probe", {number, 0}); }
};

TEST_F(Calls, ArgumentsAndResultsOfEveryKind) {
  // max / 2 rounds down, so half * 2 is max − 1 and still fits without overflow.
  const XojoInteger half = std::numeric_limits<XojoInteger>::max() / 2;
  Value token = host().create("Token", {4});
  struct Case {
    const char* method;
    std::vector<Value> args;
    Value result;
  } cases[] = {
      {"Half", {3.0}, 1.5},
      {"Half", {3}, 1.5}, // Integer to Double
      {"Twice", {-21}, -42},
      {"Twice", {half}, half * 2},
      {"Twice", {2.9}, 4}, // Double to Integer, truncated
      {"Twice", {-2.9}, -4},
      {"Invert", {true}, false},
      {"Invert", {false}, true},
      {"Wrap", {"h\xC3\xA9llo"}, "<h\xC3\xA9llo>"},
      {"Wrap", {std::string("a\0b", 3)}, std::string("<a\0b>", 5)},
      {"Wrap", {""}, "<>"},
      {"NoText", {}, Value::nil()},
      {"Describe", {1.5, -3, true, "four", Value::nil()}, "1.5 -3 True 4 Nil"},
      {"Describe", {2, 7.9, false, "", probe(2.5)}, "2 7 False 0 2.5"},
      {"Pick", {1.0}, 1},
      {"Pick", {1}, 2},
      {"Pick", {Value::nil()}, 3},
      {"Pick", {token}, 3},
      {"NoProbe", {}, Value::nil()},
      {"Keep", {Value::nil()}, Value()},
  };
  // Each case runs on a fresh Probe, so nothing a case stores can change the next case's result.
  for (const Case& c : cases) {
    // Failures are labelled with the method and the types of its arguments.
    SCOPED_TRACE(host::callShape(c.method, c.args));
    Value p = host().create("Probe");
    Value result = host().call(p, c.method, c.args);
    // The kind is compared as well as the text, so a result with the right text but the wrong
    // type, such as Integer for Double, still fails.
    EXPECT_EQ(result.kind(), c.result.kind());
    EXPECT_EQ(result.describe(), c.result.describe());
  }
}

TEST_F(Calls, ObjectResultsCarryTheirReference) {
  Value original = probe(6.5);
  Value copy = host().call(original, "Copy");
  EXPECT_EQ(copy.typeName(), "Probe");
  // Copy returns a distinct object of the same class, not the original returned again.
  EXPECT_NE(copy.object(), original.object());
  EXPECT_EQ(host().get(copy, "Number").asDouble(), 6.5);
  Value token = host().call(original, "MakeToken", {9});
  EXPECT_EQ(token.typeName(), "Token");
  EXPECT_EQ(host().get(token, "Id").asInteger(), 9);
  // Three objects are alive: original, copy and token.
  EXPECT_EQ(host().liveObjects(), 3u);
  // Assigning an empty Value gives up its reference; the count drops to 1 once both results are
  // let go.
  copy = Value();
  token = Value();
  EXPECT_EQ(host().liveObjects(), 1u);
}

// The class constructor runs on every new instance before any Constructor method; the class
// destructor once, when the last reference goes.
TEST_F(Calls, ClassConstructorAndDestructor) {
  {
    // Four ways to build a Probe: Constructor() leaves count 1, {2.5, 3} stores both, {1, 2.9}
    // truncates the count to 2, and createInstance runs no Constructor method at all, leaving 0
    // and 0.
    Value plain = host().create("Probe");
    Value full = host().create("Probe", {2.5, 3});
    Value converted = host().create("Probe", {1, 2.9});
    Value bare = host().createInstance("Probe");
    EXPECT_EQ(counter("fixtureConstructed"), 4);
    struct Case {
      const Value& probe;
      double number;
      XojoInteger count;
    } cases[] = {{plain, 0, 1}, {full, 2.5, 3}, {converted, 1, 2}, {bare, 0, 0}};
    for (const Case& c : cases) {
      const ProbeData& data = host().data<ProbeData>(c.probe);
      // marker is 7 even for bare, which shows the class constructor runs whether or not a
      // Constructor method follows.
      EXPECT_EQ(data.marker, 7);
      EXPECT_EQ(data.number, c.number);
      EXPECT_EQ(data.count, c.count);
    }
    // The Token is released at the end of this statement, yet the destroyed count stays 0 here and
    // ends at 4, so it is not counted.
    EXPECT_EQ(host().create("Token", {5}).typeName(), "Token");
    EXPECT_EQ(counter("fixtureDestroyed"), 0);
  }
  // Leaving the scope releases the four probes, and the class destructor has run once for each.
  EXPECT_EQ(counter("fixtureDestroyed"), 4);
}

TEST_F(Calls, ReferencesKeptByPluginCode) {
  Value keeper = host().create("Probe");
  {
    Value kept = probe(1);
    // The local Value goes out of scope right after this call, so only the keeper's reference
    // keeps the probe alive.
    host().call(keeper, "Keep", {kept});
  }
  EXPECT_EQ(host().liveObjects(), 2u) << "the keeper holds a reference";
  // Keeping a second probe releases the first: the keeper and the new probe stay alive, and
  // exactly one probe has been destroyed.
  host().call(keeper, "Keep", {probe(2)});
  EXPECT_EQ(host().liveObjects(), 2u) << "the first kept probe was given back";
  EXPECT_EQ(counter("fixtureDestroyed"), 1);
  // Releasing the keeper also releases the probe it holds, making 3 destroyed in all: the first
  // kept probe, the keeper and the second one.
  keeper = Value();
  EXPECT_EQ(host().liveObjects(), 0u);
  EXPECT_EQ(counter("fixtureDestroyed"), 3);
}

TEST_F(Calls, Properties) {
  // The cases share this one probe and run in order, so each read sees every assignment before it.
  Value p = probe(1.5);
  struct Case {
    const char* property;
    Value assigned; // Nothing: only read
    Value read;
  } cases[] = {
      {"Number", Value(), 1.5},    {"Marker", Value(), 7},
      {"Scaled", Value(), 15.0}, // Number times the accessor parameter 10
      {"Label", Value(), "probe"}, {"Positive", Value(), true},
      {"Count", 2.9, 2}, // stored, truncated
      {"number", -4, -4.0},        {"Scaled", 25, 25.0},
      {"Number", Value(), 2.5}, // written by the Scaled setter
      {"Positive", Value(), true},
  };
  // Scaled reads Number times 10 (1.5 gives 15.0) and writing 25 to it stores 2.5 in Number;
  // "number" shows property names match regardless of case, and -4 given to a Double reads back as
  // -4.0.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.property) + " = " + c.assigned.describe());
    if (!c.assigned.isNothing()) host().set(p, c.property, c.assigned);
    Value read = host().get(p, c.property);
    EXPECT_EQ(read.kind(), c.read.kind());
    EXPECT_EQ(read.describe(), c.read.describe());
  }
  // The truncated Count assignment lands in the class data, not only in what the getter reports.
  EXPECT_EQ(host().data<ProbeData>(p).count, 2) << "stored in the class data";
}

TEST_F(Calls, AssignableMethod) {
  Value p = host().create("Probe");
  // The first argument list is the index; the last value is what is assigned.
  host().assign(p, "Slot", {2}, 7.5);
  // The lowercase name still finds Slot, the index 3.9 is truncated to 3, and the Integer 4 is
  // stored as the Double 4.0.
  host().assign(p, "slot", {3.9}, 4);
  EXPECT_EQ(host().call(p, "Slot", {2}).asDouble(), 7.5);
  EXPECT_EQ(host().call(p, "Slot", {3}).asDouble(), 4.0);
  // A slot that was never assigned reads as 0.0.
  EXPECT_EQ(host().call(p, "Slot", {1}).asDouble(), 0.0);
}

TEST_F(Calls, ResolvedMethodsCanBeInvokedRepeatedly) {
  const host::ClassInfo* probeClass = host().findClass("Probe");
  const host::MethodInfo* twice = nullptr;
  // If more than one method has the name, the last one in the list is kept.
  for (const host::MethodInfo& m : probeClass->methods)
    if (m.declaration.name == "Twice") twice = &m;
  ASSERT_NE(twice, nullptr);
  Value p = host().create("Probe");
  // The same MethodInfo is reused 100 times with no lookup by name in between.
  for (XojoInteger i = 0; i < 100; ++i) ASSERT_EQ(host().invoke(p, *twice, {i}).asInteger(), 2 * i);
  // A String argument is not converted to Twice's parameter, and invoke raises host::Error
  // instead.
  EXPECT_THROW(host().invoke(p, *twice, {"1"}), host::Error);
  // A Twice found on Probe is refused when the receiver is a Token.
  EXPECT_THROW(host().invoke(host().create("Token", {1}), *twice, {1}), host::Error)
      << "a method of another class";
}

TEST_F(Calls, ErrorsOfTheProgram) {
  Value p = host().create("Probe");
  struct Case {
    std::function<void()> action;
    const char* message;
  } cases[] = {
      {[&] { host().call(p, "Rotate", {"x"}); }, "Probe has no method Rotate(String)"},
      {[&] { host().call(p, "Half", {"x"}); }, "Probe has no method Half(String)"},
      {[&] { host().call(p, "Half"); }, "Probe has no method Half()"},
      {[&] { host().create("Probe", {"x"}); }, "Probe has no constructor Constructor(String)"},
      {[&] { host().create("Token"); }, "Token has no constructor Constructor()"},
      {[&] { host().create("Nowhere"); }, "no class named Nowhere"},
      {[&] { host().call(Value::nil(), "Half", {1.0}); }, "NilObjectException: Half used on Nil"},
      {[&] { host().get(Value::nil(), "Number"); }, "NilObjectException: Number used on Nil"},
      {[&] { host().call(Value(1), "Half"); }, "Half used on 1, not an object"},
      {[&] { host().get(p, "Nope"); }, "Probe has no property Nope"},
      {[&] { host().set(p, "Marker", 1); }, "Probe.Marker is read-only"},
      {[&] { host().set(p, "Label", "x"); }, "Probe.Label is read-only"},
      {[&] { host().set(p, "Number", "x"); }, "Probe.Number cannot take \"x\""},
      {[&] { host().assign(p, "Half", {1.0}, 2.0); }, "Probe has no method Half(Double)"},
      {[&] { host().assign(p, "Slot", {1}, "x"); }, "Probe.Slot(Integer) cannot take \"x\""},
  };
  for (const Case& c : cases) {
    // Any other exception type leaves this loop; only host::Error counts as the expected failure.
    try {
      c.action();
      // Reached only when the action returns normally, which makes the case fail with the message
      // it expected.
      ADD_FAILURE() << "no error: " << c.message;
    } catch (const host::Error& e) {
      // The message must match in full: a Nil receiver reports a NilObjectException, while a
      // receiver that is not an object (the Integer 1) gets a plain error.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// The host keeps the raised exception until the call is over, then names its class and gives
// it back; the next call starts without one.
TEST_F(Calls, RaisedExceptions) {
  Value p = host().create("Probe");
  // A call that raises gives no result at all, not Nil.
  EXPECT_TRUE(host().call(p, "Fail").isNothing());
  EXPECT_EQ(host().lastException(), "NilObjectException");
  // Only the probe is alive: the host has given back the exception object after taking its class
  // name.
  EXPECT_EQ(host().liveObjects(), 1u) << "the exception object is released";
  host().call(p, "Half", {1.0});
  // A call that completes normally clears the exception of the call before it.
  EXPECT_EQ(host().lastException(), "");
  host().call(p, "Fail");
  // Fail leaves NilObjectException behind, and the call to a missing method still clears it even
  // though it throws host::Error.
  EXPECT_THROW(host().call(p, "Nope"), host::Error);
  EXPECT_EQ(host().lastException(), "") << "a call that fails to start raises nothing";
}

TEST_F(Calls, DrawingThroughPluginCode) {
  Value p = host().create("Probe");
  Value g = host().newGraphics();
  // Outline draws one polygon through a single host Graphics call, and the host records it in its
  // draw log.
  host().call(p, "Outline", {g, 2});
  ASSERT_EQ(host().drawLog().size(), 1u);
  const host::DrawCall& call = host().drawLog()[0];
  EXPECT_EQ(call.target, "Graphics");
  EXPECT_EQ(call.declaration, "FillPolygon(point() as Integer)");
  std::vector<std::string> points;
  for (const Value& v : call.array) points.push_back(v.describe());
  // The array's first element is Nothing; the four numbers follow it.
  EXPECT_EQ(points, (std::vector<std::string>{"Nothing", "10", "11", "20", "21"}));
  EXPECT_EQ(call.arrayType, 11);
  // Only the probe and the Graphics remain alive.
  EXPECT_EQ(host().liveObjects(), 2u) << "the point array was released";
}

// Calls from several threads at once: each thread sees its own exceptions.
TEST_F(Calls, ConcurrentCalls) {
  std::vector<std::thread> threads;
  // Each thread counts only into its own element, so no two threads write the same int.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t, &failures] {
      for (int i = 0; i < 200; ++i) {
        // Each probe carries its thread's number as its count, and i as its number.
        Value p = host().create("Probe", {double(i), t});
        Value copy = host().call(p, "Copy");
        // The copy keeps p, so each loop iteration ends with both objects released together once
        // the two Values go out of scope.
        host().call(copy, "Keep", {p});
        const std::string wrapped = host().call(copy, "Wrap", {std::to_string(i)}).asString();
        if (wrapped != std::string("<").append(std::to_string(i)).append(">")) ++failures[t];
        // Odd threads raise on every iteration and even threads never do, so one thread's
        // exception showing up in another's lastException is a failure.
        host().call(p, t % 2 ? "Fail" : "NoText");
        if (host().lastException() != (t % 2 ? "NilObjectException" : "")) ++failures[t];
      }
    });
  }
  // All threads are joined before failures and the live count are read.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
  // Every probe and copy from all 800 iterations has been released.
  EXPECT_EQ(host().liveObjects(), 0u);
}

} // namespace
