// Scripts run in-process against a host with the libraries tessaline loads, so that each test
// also checks that a script leaves no host object or string alive.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "script/interpreter.h"
#include "script/parser.h"
#include "script/plugins.h"
#include "script/stack.h"
#include "support/deliverables.h"
#include "support/plugin_test.h"

namespace runner_testing {

class ScriptTest : public testing_support::PluginTest {
protected:
  void SetUp() override {
    host::Host& h = start({});
    for (const std::string& library : script::librariesToLoad(script::kDefaultVectorLibrary))
      h.load(library);
  }

  // Whether the class a case needs is registered ("" needs none). The runner loads the libraries
  // of the default profile: a class this build made there must be registered, and a case may
  // skip only a class the build left out.
  bool registered(const std::string& cls) {
    if (cls.empty() || host().findClass(cls)) return true;
    EXPECT_FALSE(
        testing_support::configured(cls, testing_support::profileNamed(host::kDefaultProfile)))
        << cls << " was built but the runner did not register it";
    return false;
  }

  struct Outcome {
    std::string output;
    std::string error;               // ScriptError::what(), "" when the script ran
    std::vector<std::string> errors; // every line reporting it: each error the check found
    bool runtime = false;
  };

  // Parses and runs `source` on the script's own stack, and ends it, as tessaline does.
  Outcome run(const std::string& source, script::Resources resources = {}) {
    Outcome o;
    std::ostringstream out;
    script::onScriptStack([&] {
      try {
        const script::Program program = script::parse(source);
        script::Interpreter interpreter(host(), out, resources);
        interpreter.run(program);
        interpreter.finish();
      } catch (const script::ScriptError& e) {
        o.error = e.what();
        o.errors = script::reportLines(e);
        o.runtime = e.runtime();
      }
    });
    o.output = out.str();
    return o;
  }
};

// A script that runs, and what it prints.
struct GoodScript {
  const char* name;
  const char* needs; // a class the script uses, "" for none
  const char* source;
  const char* output;
};

inline void PrintTo(const GoodScript& s, std::ostream* out) {
  *out << s.name;
}

// Every table of good scripts is instantiated on this suite.
class GoodScripts : public ScriptTest, public ::testing::WithParamInterface<GoodScript> {};

inline std::string goodScriptName(const ::testing::TestParamInfo<GoodScript>& info) {
  return info.param.name;
}

} // namespace runner_testing
