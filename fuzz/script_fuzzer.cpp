// The script runner: any text, read and run as a script against the plug-ins in the stand-in
// host, as `tessaline run` runs and ends it. Budgets end endless loops (a number of steps) and
// runaway strings and arrays, and Render writes no file.
//
// Every input ends in a run or a ScriptError (any other exception, a crash or a sanitizer
// report is a finding). After it the host saw no misuse and no host object or string is left
// alive.
#include <ostream>
#include <streambuf>
#include <string>

#include "failure.h"
#include "host/host.h"
#include "resident_plugins.h"
#include "script/interpreter.h"
#include "script/parser.h"
#include "script/plugins.h"

namespace {

// What the script prints is dropped: only that printing works matters here.
class Discard : public std::streambuf {
protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

constexpr script::Resources kBudget{
    .steps = 20000, .stringBytes = 1 << 16, .arrayElements = 1 << 12, .writesFiles = false};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  host::Host h;
  for (const std::string& library : script::librariesToLoad(script::kDefaultVectorLibrary))
    h.loadFrom(fuzzing::residentPlugin(library), library);
  {
    Discard discard;
    std::ostream out(&discard);
    script::Interpreter interpreter(h, out, kBudget);
    try {
      interpreter.run(script::parse(source));
      interpreter.finish();
    } catch (const script::ScriptError&) {
    }
  }
  for (const std::string& v : h.violations()) fuzzing::fail("host misuse: " + v);
  if (h.liveObjects() != 0)
    fuzzing::fail(std::to_string(h.liveObjects()) + " host objects left alive");
  if (h.liveStrings() != 0)
    fuzzing::fail(std::to_string(h.liveStrings()) + " host strings left alive");
  return 0;
}
