// tessaline: runs Xojo scripts against the plug-ins, loaded into the stand-in host.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/plugin_folder.h"
#include "interactive.h"
#include "script/error.h"
#include "script/interpreter.h"
#include "script/parser.h"
#include "script/plugins.h"
#include "script/render.h"
#include "script/stack.h"

namespace {

// Printed as it stands by --help; the options and limits it describes are the ones parseArguments
// accepts and checks, so a change to either needs the other.
const char* const kUsage = R"(usage: tessaline [OPTIONS] run SCRIPT
       tessaline [OPTIONS] render OUT.png SCRIPT
       tessaline [OPTIONS] classes
       tessaline [OPTIONS]

Loads the built plug-in libraries (Tessaline1, Tessaline2, Tessaline4 and one build of
VectorF_3D) into the stand-in host and
  run SCRIPT              runs the Xojo script SCRIPT;
  render OUT.png SCRIPT   runs SCRIPT, then fills every PolygonF its variables hold with the
                          plug-in's own raster fill and writes the picture to OUT.png;
  classes                 lists every registered class with its properties and methods;
  (no command)            at a terminal, an interactive session: statements run as they are
                          typed (a block at the line that closes it), an expression shows its
                          value, an error is reported and the session goes on; from a pipe or a
                          file, runs what standard input holds as a script.

Options:
  --version N        the host version the stand-in host reports (default 2019; "none": the
                     host has no version entry), to see what an older host gets
  --vector LIBRARY   the VectorF_3D build to load: Tessaline3 (default), Tessaline3Mac,
                     Tessaline3Linux, or none
  --plugins FOLDER   load, instead of the build's libraries, those that the Xojo IDE takes
                     from its Plugins folder FOLDER when it builds for this system: every
                     library in NAME/Build Resources/<this system's folder>/ of each
                     NAME.xojo_plugin folder there (an archive of the release, unpacked)
  --size WxH         the size of the picture of render (default 256x256)
  --time-limit SECONDS
                     stop a script (in a session, a statement) whose check and run take
                     longer, e.g. 2 or 0.5, reporting the line it was on; by default it runs
                     as long as it takes
  --help             this text

Scripts are Xojo code: Var/Dim, Const and Static, arrays, If, Select Case, For, For Each, While,
Do, Sub and Function (with optional parameters and ParamArray), Call, If(c, a, b),
Try/Catch/Finally and Raise, the language's operators (through the classes' Operator_ methods for
objects) and += -= *= /=, IsA, Pairs, #If with the target constants, the sized numbers (Int8 to
UInt64, Single), Color, DateTime (in GMT), the built-in functions such as Str, Val, Len, Mid, Sqrt
and Round, and
  Print a, b, ...                    prints the values separated by a blank
  Render "file.png", W, H [, poly...] fills the polygons given, or every PolygonF the
                                     variables hold, into a W x H picture written to file.png

The whole script is checked before anything runs, and every error in it is reported with its line
and column. Every option is checked before anything runs. In an interactive session, Ctrl-C stops the
statement being checked or run, and the session goes on with its variables.

Exit status: 0 when the script ran, 1 on an error in it (reported with its line and column),
when it ran past its time limit or out of memory, or when its output cannot be written, 2 on
a usage error.
)";

// Filled once by parseArguments and only read afterwards; each command builds its own host from
// `host` and loads the libraries named by `vectorLibrary`, or those of `pluginsFolder` instead.
struct Arguments {
  host::Options host = host::Options::longSession();
  std::string vectorLibrary{script::kDefaultVectorLibrary};
  std::string pluginsFolder; // empty: the build's libraries
  int width = 256, height = 256;
  // The parser refuses 0 and below, so 0 here always means the option was not given.
  double seconds = 0;             // the time limit; 0: none
  // Every argument not starting with "--", in order, so options may come before, between or after
  // them; "-" lands here and, as a script path, reads standard input.
  std::vector<std::string> words; // the command and its operands
};

[[noreturn]] void usageError(const std::string& message) {
  std::cerr << "tessaline: " << script::printable(message)
            << "\n(tessaline --help shows the usage)\n";
  std::exit(2);
}

// One pass over argv; a repeated option keeps its last value, and any error exits with status 2 at
// once, so --help after a bad option is never reached.
Arguments parseArguments(int argc, char** argv) {
  Arguments a;
  bool vectorChosen = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the value and advances `i` past it, so "--vector --help" loads a
    // library named "--help" rather than showing the usage.
    auto operand = [&]() -> std::string {
      if (i + 1 >= argc) usageError(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (arg == "--version") {
      const std::string v = operand();
      if (v == "none") {
        a.host.version = std::nullopt;
      } else {
        std::istringstream in(v);
        double version;
        // The eof test refuses trailing text: "2019x" reads 2019 but leaves the x behind, so it is
        // a usage error.
        if (!(in >> version) || !in.eof()) usageError("--version takes a number or none");
        a.host.version = version;
      }
    } else if (arg == "--vector") {
      a.vectorLibrary = operand();
      // Recorded even when the value is the default, so that any explicit --vector conflicts with
      // --plugins.
      vectorChosen = true;
    } else if (arg == "--plugins") {
      a.pluginsFolder = operand();
    } else if (arg == "--size") {
      const std::string v = operand();
      char x = 0;
      std::istringstream in(v);
      // "320x240" reads 320, 'x' and 240; "320x240px" fails the eof test, and "320 240" puts '2'
      // in `x`; sizes out of range are left to checkPictureSize below.
      if (!(in >> a.width >> x >> a.height) || x != 'x' || !in.eof())
        usageError("--size takes WIDTHxHEIGHT, e.g. 320x240");
    } else if (arg == "--time-limit") {
      const std::string v = operand();
      std::istringstream in(v);
      // A value of 0 or less is refused so that 0 stays free to mean no limit.
      if (!(in >> a.seconds) || !in.eof() || !std::isfinite(a.seconds) || a.seconds <= 0)
        usageError("--time-limit takes a number of seconds above 0, e.g. 2 or 0.5");
    } else if (arg.starts_with("--")) {
      usageError("unknown option " + arg);
    } else {
      a.words.push_back(arg);
    }
  }
  // Checked after the loop, so the conflict is found whatever order the two options came in.
  if (vectorChosen && !a.pluginsFolder.empty())
    usageError("--vector chooses among the build's libraries; --plugins loads the plug-ins' own");
  // Every option is checked here, before anything runs.
  try {
    // Both throw runtime_error on a bad value; turning that into a usage error stops the program
    // before any library loads. The list librariesToLoad returns is dropped here, and it is
    // checked only when no plug-ins folder replaces it.
    script::checkPictureSize(a.width, a.height);
    if (a.pluginsFolder.empty()) script::librariesToLoad(a.vectorLibrary);
  } catch (const std::runtime_error& e) {
    usageError(e.what());
  }
  return a;
}

// Everything `in` holds; `what` names it in the error.
std::string readAll(std::istream& in, const std::string& what) {
  std::ostringstream text;
  // Only bad() counts as a read error: an empty input is not one and gives "".
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + what);
  return text.str();
}

// The script's text; "-" reads standard input.
std::string readScript(const std::string& path) {
  if (path == "-") return readAll(std::cin, "standard input");
  std::error_code error;
  // The error_code form does not throw; a path that does not exist is not a folder and fails at
  // the open below instead.
  if (std::filesystem::is_directory(path, error))
    throw std::runtime_error("cannot read " + path + ": it is a folder");
  // Binary, so the parser gets the file's bytes with no line-end translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return readAll(in, path);
}

// The libraries a session loads: those of the plug-ins in the folder given, or the build's.
std::vector<host::PluginLibrary> libraries(const Arguments& a) {
  if (!a.pluginsFolder.empty()) return host::pluginFolderLibraries(a.pluginsFolder);
  std::vector<host::PluginLibrary> built;
  // Each name is paired with the path pluginPath gives for it, in the order librariesToLoad
  // returns.
  for (const std::string& name : script::librariesToLoad(a.vectorLibrary))
    built.push_back({name, host::Host::pluginPath(name)});
  return built;
}

void loadLibraries(host::Host& h, const Arguments& a) {
  // Recomputes the list on each call; listClasses calls libraries(a) again only to print the names
  // in the same order.
  for (const host::PluginLibrary& library : libraries(a)) h.loadFrom(library.path, library.name);
}

// What each run may take: the time limit asked for.
script::Resources resourcesOf(const Arguments& a) {
  script::Resources resources;
  resources.seconds = a.seconds;
  return resources;
}

// Runs the script at `path` ("-": standard input, reported as "stdin"); for render, then
// writes the picture of its polygons to `picture`. Parsing and running recurse with the
// script's nesting, so both run on the script's own stack.
int runScript(const Arguments& a, const std::string& path, const std::string* picture) {
  const std::string name = path == "-" ? "stdin" : path;
  // Read before the host is made, so a script that cannot be read fails without loading any
  // library; its exception reaches main and gives status 1.
  const std::string source = readScript(path);
  host::Host h(a.host);
  loadLibraries(h, a);
  int status = 0;
  const script::Resources resources = resourcesOf(a);
  // The lambda's own return is not used, so the result comes back through `status`, captured by
  // reference.
  script::onScriptStack([&] {
    try {
      const script::Program program = script::parse(source);
      script::Interpreter interpreter(h, std::cout, resources);
      interpreter.run(program);
      if (picture) {
        // Taken only after the whole script has run, so the picture holds the polygons its
        // variables hold at the end.
        const std::vector<host::Value> polygons = interpreter.polygons();
        script::writePng(*picture, script::renderPolygons(h, polygons, a.width, a.height));
        std::cout << script::renderReport(polygons.size(), *picture, a.width, a.height) << "\n";
      }
      interpreter.finish();
    } catch (const script::ScriptError& e) {
      // Flushing standard output first keeps what the script printed ahead of the error report
      // when both reach one terminal.
      std::cout.flush();
      // Each report line is prefixed with the script's name, "stdin" for "-".
      for (const std::string& line : script::reportLines(e))
        std::cerr << script::printable(name) << ": " << line << "\n";
      status = 1;
    } catch (const std::bad_alloc&) { // outside any statement: reading the script
      std::cout.flush();
      std::cerr << script::printable(name) << ": out of memory\n";
      status = 1;
    }
  });
  return status;
}

int listClasses(const Arguments& a) {
  host::Host h(a.host);
  loadLibraries(h, a);
  // "none" is printed when --version none removed the host's version.
  std::cout << "Host version ";
  if (a.host.version)
    std::cout << *a.host.version;
  else
    std::cout << "none";
  std::cout << "; libraries:";
  for (const host::PluginLibrary& library : libraries(a)) std::cout << " " << library.name;
  std::cout << "\n\n";
  script::listClasses(h, std::cout);
  return 0;
}

// Everything printed must have reached its destination: a full disk or a closed pipe is an
// error, not a success.
int checkedOutput(int status) {
  // Flushing first makes a failing write surface in the stream state; a failure then turns any
  // status, even 0, into 1.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "tessaline: cannot write the output\n";
    return 1;
  }
  return status;
}

} // namespace

int main(int argc, char** argv) {
  // Usage errors and --help have already exited inside, so everything below works with valid
  // options only.
  const Arguments a = parseArguments(argc, argv);
  const std::vector<std::string>& w = a.words;
  try {
    // Commands are matched by word count as well as name: "run a b" matches nothing and ends in
    // the usage error below.
    if (w.size() == 2 && w[0] == "run") return checkedOutput(runScript(a, w[1], nullptr));
    // `w` outlives the call, so passing the address of its picture path is valid; w[2] is the
    // script.
    if (w.size() == 3 && w[0] == "render") return checkedOutput(runScript(a, w[2], &w[1]));
    if (w.size() == 1 && w[0] == "classes") return checkedOutput(listClasses(a));
    // Piped or redirected input runs as one script named "stdin", with no session.
    if (w.empty() && !isatty(STDIN_FILENO)) return checkedOutput(runScript(a, "-", nullptr));
    if (w.empty()) {
      host::Host h(a.host);
      loadLibraries(h, a);
      return checkedOutput(tessaline::interactive(h, resourcesOf(a)));
    }
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "tessaline: out of memory\n";
    return 1;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "tessaline: " << script::printable(e.what()) << "\n";
    return 1;
  }
  // Reached only with words that match no command; an empty list always returns above, so w[0]
  // exists.
  usageError("unknown command or operands: " + w[0]);
}
