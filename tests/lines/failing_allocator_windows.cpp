// Windows: a DLL calls malloc and realloc through its import address table, which the loader
// fills with msvcrt.dll's functions. Watching a library points its two entries at stand-ins that
// count the calls and, when armed to fail, refuse them; the entries are put back when the watch
// ends. (The ELF version, failing_allocator.cpp, replaces malloc in the test program instead.)
#include "failing_allocator.h"

#include <windows.h>

#include <atomic>
#include <cstring>

namespace {

using Malloc = void* (*)(size_t);
using Realloc = void* (*)(void*, size_t);

std::atomic<bool> failing{false};
std::atomic<int> watchedCalls{0};
std::atomic<Malloc> realMalloc{nullptr};
std::atomic<Realloc> realRealloc{nullptr};

void* watchedMalloc(size_t size) {
  watchedCalls.fetch_add(1);
  return failing.load() ? nullptr : realMalloc.load()(size);
}

void* watchedRealloc(void* block, size_t size) {
  watchedCalls.fetch_add(1);
  return failing.load() ? nullptr : realRealloc.load()(block, size);
}

// The import address table entry through which `module` calls the function `name` of
// msvcrt.dll; null when it imports no such function.
void** importEntry(HMODULE module, const char* name) {
  const auto* base = reinterpret_cast<const unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (const auto* dll =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       dll->Name != 0; ++dll) {
    if (_stricmp(reinterpret_cast<const char*>(base + dll->Name), "msvcrt.dll") != 0) continue;
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
    auto* entries =
        reinterpret_cast<IMAGE_THUNK_DATA*>(const_cast<unsigned char*>(base) + dll->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++entries) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) == 0)
        return reinterpret_cast<void**>(&entries->u1.Function);
    }
  }
  return nullptr;
}

// The loader leaves the table read-only.
void replace(void** entry, void* function) {
  DWORD protection;
  VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection);
  *entry = function;
  VirtualProtect(entry, sizeof *entry, protection, &protection);
}

void** mallocEntry = nullptr;
void** reallocEntry = nullptr;

} // namespace

namespace lines_tests {

FailingAllocator::FailingAllocator(const void* symbol, bool fail) {
  HMODULE module = nullptr;
  if (!symbol || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                     static_cast<const char*>(symbol), &module))
    return;
  watchedCalls.store(0);
  failing.store(fail);
  mallocEntry = importEntry(module, "malloc");
  reallocEntry = importEntry(module, "realloc");
  if (mallocEntry) {
    realMalloc.store(reinterpret_cast<Malloc>(*mallocEntry));
    replace(mallocEntry, reinterpret_cast<void*>(&watchedMalloc));
  }
  if (reallocEntry) {
    realRealloc.store(reinterpret_cast<Realloc>(*reallocEntry));
    replace(reallocEntry, reinterpret_cast<void*>(&watchedRealloc));
  }
}

FailingAllocator::~FailingAllocator() {
  if (mallocEntry) replace(mallocEntry, reinterpret_cast<void*>(realMalloc.load()));
  if (reallocEntry) replace(reallocEntry, reinterpret_cast<void*>(realRealloc.load()));
  mallocEntry = reallocEntry = nullptr;
  failing.store(false);
}

int FailingAllocator::calls() const {
  return watchedCalls.load();
}

} // namespace lines_tests
