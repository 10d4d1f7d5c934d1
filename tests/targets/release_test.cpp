// The release, file by file: each in the format and for the instruction sets of its platform,
// exporting exactly what the ELF build of the same deliverable made on this machine exports, and
// needing nothing but the system. Mach-O files are checked slice by slice (platform, minimum
// system, imports only from the stubs of libSystem and libc++ they were linked against); ELF files
// by machine, word size and float ABI; DLLs by machine and word size, importing only from Windows'
// own DLLs. And no file imports an elementary function of a C library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/deliverables.h"
#include "macho_image.h"
#include "release_files.h" // generated: TESSALINE_RELEASE_FILES, TESSALINE_APPLE_STUBS
#include "support/elf_symbols.h"
#include "support/golden_list.h"
#include "support/pe_image.h"

namespace {

using targets::MachOImage;

struct ReleaseFile {
  std::string deliverable;
  std::string platform;      // "ios-arm64", "ios-simulator", "macos", "linux-x86_64", ...
  std::string format;        // "dylib", "bundle", "so", "dll"
  std::string architectures; // "arm64 x86_64": the slices, in the order the file holds them
  std::string minimumOs;     // Apple platforms: the deployment target, e.g. "14.0"
  std::string binary;        // the library, or the bundle's executable
  std::string bundle;        // the bundle directory; "" for other formats
  std::string elf;           // the ELF build of the same deliverable, made on this machine
  bool machO() const { return format == "dylib" || format == "bundle"; }
  bool sharedObject() const { return format == "so"; }
  bool dll() const { return format == "dll"; }
};

const std::vector<ReleaseFile> kReleaseFiles = {TESSALINE_RELEASE_FILES};

void PrintTo(const ReleaseFile& file, std::ostream* out) {
  *out << file.binary;
}

std::string readText(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), {}};
}

// The names of every "symbols: [ ... ]" list of a text stub.
std::set<std::string> stubSymbols(const std::string& path) {
  std::string text = readText(path);
  std::set<std::string> names;
  std::regex list(R"(symbols:\s*\[([^\]]*)\])"), name(R"([A-Za-z_$][A-Za-z0-9_$.]*)");
  for (std::sregex_iterator l(text.begin(), text.end(), list), end; l != end; ++l) {
    std::string items = (*l)[1];
    for (std::sregex_iterator n(items.begin(), items.end(), name); n != end; ++n)
      names.insert(n->str());
  }
  return names;
}

std::string listed(const std::set<std::string>& names) {
  std::ostringstream out;
  for (const std::string& n : names) out << "\n  " << n;
  return out.str();
}

// The value of `key` in an Info.plist, or "" when it has none.
std::string plistString(const std::string& plist, const std::string& key) {
  std::smatch m;
  std::regex entry("<key>" + key + R"(</key>\s*<string>([^<]*)</string>)");
  return std::regex_search(plist, m, entry) ? m[1].str() : "";
}

// A C++ name's function name, without its parameters: the overloaded convenience forms are
// mangled with the target's Integer type (i on 32-bit targets, l on 64-bit ELF and Apple ones, x
// on 64-bit Windows, where it is long long), so files whose Integer is another type than this
// machine's are compared on their function names and their number. (The suite run on Windows
// checks a DLL's mangled names themselves against the wrapper tables.)
std::string functionName(const std::string& symbol) {
  size_t digits = 2;
  while (digits < symbol.size() && std::isdigit(static_cast<unsigned char>(symbol[digits])))
    ++digits;
  if (symbol.rfind("_Z", 0) != 0 || digits == 2) return symbol;
  return symbol.substr(digits, std::stoul(symbol.substr(2, digits - 2)));
}

std::multiset<std::string> byFunctionName(const std::set<std::string>& symbols) {
  std::multiset<std::string> names;
  for (const std::string& s : symbols) names.insert(functionName(s));
  return names;
}

void expectSameExports(const std::set<std::string>& shipped, const std::string& elfPath,
                       bool sameIntegerType = true) {
  const std::set<std::string> elf = testing_support::readElf(elfPath).exports;
  ASSERT_FALSE(shipped.empty());
  if (!sameIntegerType) {
    EXPECT_EQ(byFunctionName(shipped), byFunctionName(elf));
    return;
  }
  std::set<std::string> onlyShipped, onlyElf;
  std::set_difference(shipped.begin(), shipped.end(), elf.begin(), elf.end(),
                      std::inserter(onlyShipped, onlyShipped.end()));
  std::set_difference(elf.begin(), elf.end(), shipped.begin(), shipped.end(),
                      std::inserter(onlyElf, onlyElf.end()));
  EXPECT_TRUE(onlyShipped.empty()) << "exported only by the shipped file:" << listed(onlyShipped);
  EXPECT_TRUE(onlyElf.empty()) << "exported only by the ELF build:" << listed(onlyElf);
}

// The architecture of the table whose Mach-O CPU type `cpuType` is.
std::string architectureOf(uint32_t cpuType) {
  for (const host::Architecture& a : host::kArchitectures)
    if (a.machOCpu != 0 && a.machOCpu == cpuType) return std::string(a.name);
  return "cpu type " + std::to_string(cpuType);
}

uint32_t platformOf(const std::string& platform) {
  if (platform == "ios-simulator") return targets::kPlatformIOSSimulator;
  return platform.rfind("ios", 0) == 0 ? targets::kPlatformIOS : targets::kPlatformMacOS;
}

// The files of one format: releaseFiles(&ReleaseFile::dll).
std::vector<ReleaseFile> releaseFiles(bool (ReleaseFile::*format)() const) {
  std::vector<ReleaseFile> files;
  for (const ReleaseFile& f : kReleaseFiles)
    if ((f.*format)()) files.push_back(f);
  return files;
}

class MachOFile : public ::testing::TestWithParam<ReleaseFile> {};
class ElfFile : public ::testing::TestWithParam<ReleaseFile> {};
class WindowsFile : public ::testing::TestWithParam<ReleaseFile> {};

TEST_P(MachOFile, SlicesOfItsKindForItsPlatform) {
  const ReleaseFile& f = GetParam();
  const std::vector<MachOImage> slices = targets::readMachOSlices(f.binary);
  std::multiset<std::string> expected, found;
  for (const std::string& arch : words(f.architectures)) expected.insert(arch);
  for (const MachOImage& image : slices) found.insert(architectureOf(image.cpuType));
  EXPECT_EQ(found, expected) << "the instruction sets of the slices";
  const bool bundle = !f.bundle.empty();
  for (const MachOImage& image : slices) {
    const std::string arch = architectureOf(image.cpuType);
    SCOPED_TRACE(arch);
    EXPECT_EQ(image.fileType, bundle ? targets::kFileTypeBundle : targets::kFileTypeDylib);
    EXPECT_EQ(image.platform, platformOf(f.platform));
    EXPECT_EQ(targets::versionText(image.minimumOs), f.minimumOs);
    // macOS on arm64 runs signed code only; the linker signs ad hoc (iOS apps sign what they
    // embed).
    if (f.platform == "macos" && arch == "arm64") {
      EXPECT_TRUE(image.codeSignature) << "no code signature";
    }
    std::set<std::string> exports;
    for (const std::string& name : image.exports)
      exports.insert(name.rfind('_', 0) == 0 ? name.substr(1) : "(no C name) " + name);
    expectSameExports(exports, f.elf);
  }
  if (bundle) {
    // The host loads the bundle through its Info.plist.
    std::string plist = readText(f.bundle + "/Contents/Info.plist");
    EXPECT_EQ(plistString(plist, "CFBundleExecutable"), f.deliverable);
    EXPECT_EQ(plistString(plist, "CFBundlePackageType"), "BNDL");
    EXPECT_EQ(plistString(plist, "LSMinimumSystemVersion"), f.minimumOs);
  }
}

// The install name of a text stub.
std::string stubInstallName(const std::string& path) {
  std::smatch m;
  const std::string text = readText(path);
  return std::regex_search(text, m, std::regex(R"(install-name:\s*'([^']*)')")) ? m[1].str() : "";
}

TEST_P(MachOFile, ImportsOnlyWhatTheStubsProvide) {
  const ReleaseFile& f = GetParam();
  const std::string stubs = TESSALINE_APPLE_STUBS;
  if (stubs.empty()) GTEST_SKIP() << "linked against an SDK, not the stubs";
  // Each stub's library by its install name, with the symbols it provides.
  std::map<std::string, std::set<std::string>> provided;
  std::istringstream paths(stubs);
  for (std::string path; std::getline(paths, path, ';');) {
    provided[stubInstallName(path)] = stubSymbols(path);
    ASSERT_FALSE(provided[stubInstallName(path)].empty()) << path;
  }
  for (const MachOImage& image : targets::readMachOSlices(f.binary)) {
    EXPECT_TRUE(std::count(image.loadedLibraries.begin(), image.loadedLibraries.end(),
                           "/usr/lib/libSystem.B.dylib"));
    for (const std::string& library : image.loadedLibraries)
      EXPECT_TRUE(provided.count(library)) << library << " has no stub";
    for (const auto& [symbol, library] : image.imports) {
      const auto stub = provided.find(library);
      EXPECT_TRUE(stub != provided.end() && stub->second.count(symbol))
          << symbol << " is not in the stub of " << library;
    }
  }
}

TEST_P(ElfFile, ForItsMachineNeedingOnlyTheSystem) {
  const ReleaseFile& f = GetParam();
  const testing_support::ElfLibrary elf = testing_support::readElf(f.binary);
  const host::Architecture arch = host::architectureNamed(f.architectures);
  ASSERT_FALSE(arch.name.empty()) << f.architectures << " is not in the architecture table";
  EXPECT_EQ(elf.machine, arch.elfMachine);
  EXPECT_EQ(elf.wide, arch.bits == 64);
  EXPECT_EQ(elf.flags & arch.elfFlags, arch.elfFlags) << "e_flags " << std::hex << elf.flags;
  // The C and mathematics libraries, and the dynamic loader itself (where the C++ run time linked
  // into Tessaline4 keeps its thread-local data).
  for (const std::string& library : elf.needed)
    EXPECT_TRUE(library == "libc.so.6" || library == "libm.so.6" || library.starts_with("ld-linux"))
        << "needs " << library;
  expectSameExports(elf.exports, f.elf, elf.wide == (sizeof(void*) == 8));
}

// Windows' own DLLs, which every Windows x64 system has: the Win32 API and the C library that
// mingw-w64 programs use. The compiler's run-time libraries (libgcc, libstdc++, winpthread) are
// linked into the DLL, so that nothing has to be shipped beside it.
bool systemDll(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name == "kernel32.dll" || name == "msvcrt.dll" || name == "ntdll.dll";
}

TEST_P(WindowsFile, ForItsMachineNeedingOnlyTheSystem) {
  const ReleaseFile& f = GetParam();
  const testing_support::PeLibrary dll = testing_support::readPe(f.binary);
  const host::Architecture arch = host::architectureNamed(f.architectures);
  ASSERT_NE(arch.peMachine, 0) << f.architectures << " has no PE machine in the table";
  EXPECT_EQ(dll.machine, arch.peMachine);
  EXPECT_EQ(dll.wide, arch.bits == 64) << "PE32+ (64-bit) or PE32 image";
  EXPECT_TRUE(dll.dll) << "not a DLL";
  // A time stamp would make every link of the same source other bytes.
  EXPECT_EQ(dll.linkTime, 0u) << "the header carries a link time";
  EXPECT_EQ(dll.exportTime, 0u) << "the export directory carries a time stamp";
  // 64-bit Windows unwinds a thread's stack, for an exception or a crash report, through the
  // file's table of functions; without it no exception could leave a function.
  if (dll.wide) {
    EXPECT_GT(dll.functionTableSize, 0u) << "no function table (.pdata)";
  }
  // (A DLL that allocates nothing and has no C run time may import nothing at all.)
  EXPECT_EQ(dll.imports.empty(), !dll.importDirectory) << "the import directory read as empty";
  for (const auto& [library, symbols] : dll.imports)
    EXPECT_TRUE(systemDll(library)) << "needs " << library << ":" << listed(symbols);
  expectSameExports(dll.exports, f.elf, false);
}

// A DLL's mangled names themselves, against the reviewed list of its profile and data model
// (tests/golden/windows-llp64.txt, windows-ilp32.txt): the only check of them for a platform
// whose suite nothing here runs (Windows on ARM64).
TEST_P(WindowsFile, ExportsTheReviewedNamesOfItsDataModel) {
  const ReleaseFile& f = GetParam();
  const host::Architecture arch = host::architectureNamed(f.architectures);
  std::string family, profile;
  for (const host::Deliverable& d : host::kDeliverables)
    if (d.name == f.deliverable) family = d.family, profile = d.profile;
  ASSERT_FALSE(family.empty()) << f.deliverable << " is not in the table";
  const std::string dataModel = arch.bits == 32 ? "-ilp32" : "-llp64";
  const std::set<std::string> listed =
      testing_support::goldenNames(profile, dataModel, "exports", family);
  EXPECT_EQ(testing_support::readPe(f.binary).exports, listed)
      << "against " << testing_support::goldenPath(profile, dataModel);
}

// Every elementary function of the C libraries a file could call, in double, float and long
// double, with the other names the libraries give them: glibc's finite-only entry points
// (__exp_finite), Apple's (__sincos_stret, __exp10, __sinpi), the Microsoft C library's
// (_hypot, _CIsin). The geometry computes what it needs itself (geometry/elementary.h,
// fused_multiply_add.h), so that every platform gives the same bits; no file may call any of
// these, whose bits would be its C library's. (sqrt is correctly rounded everywhere.)
std::set<std::string> cLibraryElementaryFunctions() {
  const std::string functions[] = {
      "sin",   "cos",   "tan",   "sincos",   "asin",  "acos", "atan",  "atan2", "sinh",   "cosh",
      "tanh",  "asinh", "acosh", "atanh",    "exp",   "exp2", "exp10", "expm1", "log",    "log2",
      "log10", "log1p", "pow",   "cbrt",     "hypot", "fma",  "erf",   "erfc",  "lgamma", "tgamma",
      "sinpi", "cospi", "tanpi", "sincospi", "j0",    "j1",   "jn",    "y0",    "y1",     "yn"};
  std::set<std::string> names;
  for (const std::string& function : functions)
    for (const char* precision : {"", "f", "l"})
      for (const char* prefix : {"", "_", "__", "_CI"})
        for (const char* suffix : {"", "_finite", "_stret"})
          names.insert(prefix + function + precision + suffix);
  return names;
}

// Every name a file imports, from any library, as the file writes it (Mach-O with the C names'
// leading underscore); nullopt for a DLL without an import directory, which imports nothing.
std::optional<std::set<std::string>> importedNames(const ReleaseFile& f) {
  std::set<std::string> names;
  if (f.machO()) {
    for (const MachOImage& image : targets::readMachOSlices(f.binary))
      for (const auto& [symbol, library] : image.imports) names.insert(symbol);
  } else if (f.sharedObject()) {
    names = testing_support::readElf(f.binary).imports;
  } else {
    const testing_support::PeLibrary dll = testing_support::readPe(f.binary);
    if (!dll.importDirectory) return std::nullopt;
    for (const auto& [library, symbols] : dll.imports) names.insert(symbols.begin(), symbols.end());
  }
  return names;
}

class AnyFile : public ::testing::TestWithParam<ReleaseFile> {};

TEST_P(AnyFile, ImportsNoElementaryFunctionOfACLibrary) {
  static const std::set<std::string> refused = cLibraryElementaryFunctions();
  const std::optional<std::set<std::string>> imports = importedNames(GetParam());
  if (!imports) return;
  ASSERT_FALSE(imports->empty()) << "no imports read: the check would see nothing";
  for (const std::string& name : *imports) {
    const bool cName = name.rfind('_', 0) == 0;
    EXPECT_FALSE(refused.count(name) || (cName && refused.count(name.substr(1))))
        << "imports " << name;
  }
}

std::string testName(const ::testing::TestParamInfo<ReleaseFile>& info) {
  std::string name = info.param.deliverable + "_" + info.param.platform;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Release, MachOFile, ::testing::ValuesIn(releaseFiles(&ReleaseFile::machO)),
                         testName);
INSTANTIATE_TEST_SUITE_P(Release, ElfFile,
                         ::testing::ValuesIn(releaseFiles(&ReleaseFile::sharedObject)), testName);
INSTANTIATE_TEST_SUITE_P(Release, AnyFile, ::testing::ValuesIn(kReleaseFiles), testName);
INSTANTIATE_TEST_SUITE_P(Release, WindowsFile, ::testing::ValuesIn(releaseFiles(&ReleaseFile::dll)),
                         testName);

} // namespace
