// What a C run time would bring to the region engine's C++ run time on Windows built without one
// (cmake/windows-llvm.cmake): the DLL's thread-local storage directory. libc++abi keeps each
// thread's exception state in a thread_local variable here (cmake/LlvmRuntime.cmake), which the
// loader gives every thread and frees with it, rather than in fiber-local storage, whose clean-up
// call would outlive an unloaded DLL. The linker finds the directory by the name _tls_used; the
// compiler puts thread-local variables in the sections .tls$, which the linker places after .tls
// and before .tls$ZZZ, so between _tls_start and _tls_end.
#include <stdint.h>

namespace {

// IMAGE_TLS_DIRECTORY, of pointer-sized addresses.
struct TlsDirectory {
  uintptr_t startOfData, endOfData, indexAddress, callbacks;
  uint32_t zeroFill, characteristics;
};

// The callbacks at thread start and end: none (a null-terminated list).
void* const kNoCallbacks[] = {nullptr};

} // namespace

extern "C" {
uint32_t _tls_index = 0; // written by the loader: this DLL's slot
__attribute__((section(".tls"))) char _tls_start = 0;
__attribute__((section(".tls$ZZZ"))) char _tls_end = 0;
__attribute__((used)) extern const TlsDirectory _tls_used = {
    reinterpret_cast<uintptr_t>(&_tls_start),
    reinterpret_cast<uintptr_t>(&_tls_end),
    reinterpret_cast<uintptr_t>(&_tls_index),
    reinterpret_cast<uintptr_t>(kNoCallbacks),
    0,
    0};
}
