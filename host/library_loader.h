// The system's dynamic loader, as the host uses it to load plug-in libraries: dlopen and dlsym on
// ELF and Apple systems (library_loader_dl.cpp), LoadLibrary and GetProcAddress on Windows
// (library_loader_windows.cpp). The build compiles the one of its target; nothing else in the
// host, the tests or the runner knows which loader it is.
#pragma once

#include <string>

namespace host::loader {

// The file name suffix of a plug-in library on this system: ".so" or ".dll".
extern const char* const kSuffix;

// The loaded library at `path`, or null with the loader's reason in `error`.
void* open(const std::string& path, std::string& error);
// The address of the exported symbol `name` of a loaded library; null when it has none.
void* find(void* library, const char* name);
// Gives back one load of the library; the image goes when no load is left.
void close(void* library);

} // namespace host::loader
