#include "library_loader.h"

#include <windows.h>

#include <algorithm>

namespace host::loader {

const char* const kSuffix = ".dll";

// Paths as the build compiles them in (the plug-in directory) are this machine's, "/..." with
// forward slashes; under wine a path from the root names the same file on the drive of the
// current directory (Z:, which is this machine's root).
void* open(const std::string& path, std::string& error) {
  std::string windowsPath = path;
  std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
  // No message box for a file that cannot be opened: the caller reports the failure.
  DWORD previous = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
  HMODULE library = LoadLibraryA(windowsPath.c_str());
  const DWORD code = GetLastError();
  SetThreadErrorMode(previous, nullptr);
  if (!library) {
    char text[512] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
    error = length ? std::string(text, length) : "error " + std::to_string(code);
  }
  return library;
}

void* find(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close(void* library) {
  FreeLibrary(static_cast<HMODULE>(library));
}

} // namespace host::loader
