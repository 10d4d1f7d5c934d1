/*
 * Serves the loader interface on ELF and Apple systems through dlopen, dlsym and dlclose.
 */
#include "library_loader.h"

#include <dlfcn.h>

namespace host::loader {

const char* const kSuffix = ".so";

void* open(const std::string& path, std::string& error) {
  // RTLD_NOW binds every symbol at load, so an unresolved one fails here.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) error = dlerror();
  return library;
}

void* find(void* library, const char* name) {
  return dlsym(library, name);
}

void close(void* library) {
  dlclose(library);
}

} // namespace host::loader
