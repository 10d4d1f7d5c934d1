// The one door from product code to the C library and to atomics.
//
// Hosted builds include the standard headers. An Apple target compiled here without an SDK
// (TESSALINE_FREESTANDING) has no system headers at all: it declares the handful of C library
// functions the classes use, takes the integer types from the compiler's own headers, and uses
// compiler builtins for atomics. Everything else in the product goes through namespace plat.
#pragma once

#if defined(TESSALINE_FREESTANDING)
#include <stddef.h> // compiler-provided, no SDK needed
#include <stdint.h>

extern "C" {
void* malloc(size_t);
void* realloc(void*, size_t);
void free(void*);
}
#else
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#endif

namespace plat {

// The arithmetic of <cmath> the product uses, as the compilers' builtins on every target: the
// instructions themselves, never a C library's function or inline assembly (mingw-w64's fabs is
// an x87 instruction on 32-bit x86, where every double operation must be SSE2's).
inline double sqrt(double x) {
  return __builtin_sqrt(x);
}
inline double fabs(double x) {
  return __builtin_fabs(x);
}
inline double copysign(double x, double s) {
  return __builtin_copysign(x, s);
}
inline bool isnan(double x) {
  return __builtin_isnan(x);
}

#if defined(TESSALINE_FREESTANDING)
inline void* malloc(size_t n) {
  return ::malloc(n);
}
inline void* realloc(void* p, size_t n) {
  return ::realloc(p, n);
}
inline void free(void* p) {
  ::free(p);
}
#else
using std::free;
using std::malloc;
using std::realloc;
#endif

// The length of a C string; counted here, so that no build imports the C library's.
inline size_t stringLength(const char* s) {
  size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

// A double as an integer for every input: truncation toward zero, values beyond the integer's
// range give its nearest extreme, and NaN gives 0 (a plain conversion of those is undefined).
template <class Int> constexpr Int saturatingTrunc(double value) {
  constexpr unsigned long long kTop = 1ull << (sizeof(Int) * 8 - 1);
  constexpr Int kMax = static_cast<Int>(kTop - 1);
  constexpr Int kMin = static_cast<Int>(-kMax - 1);
  constexpr double kLimit = static_cast<double>(kTop); // 2^(bits-1), exact in a double
  if (value != value) return 0;                        // NaN
  if (value >= kLimit) return kMax;
  if (value < -kLimit) return kMin;
  return static_cast<Int>(value);
}

// Stores `count` copies of a 32-bit word from byte `to` on, in 16-byte stores that every target
// has (compilers do not turn a plain loop of 32-bit stores into wide stores at -O2). A caller's
// words need not be aligned, so every store is one that may fall at any byte: on the targets
// built here it is the same plain store. Runs of 1 to 3 words take three stores and runs of 4
// to 16 words four, which may overlap: no branch on the length, whose outcome varying span
// lengths would mispredict. Longer runs take a loop of 64 bytes and four overlapping stores at
// the end. Hosted builds hand long aligned runs to wmemset, which picks the widest stores of the
// machine it runs on (wchar_t is 32-bit on Linux and Apple systems).
inline void fill32(void* to, uint32_t value, size_t count) {
  typedef uint32_t Quad __attribute__((vector_size(16)));
  unsigned char* const bytes = static_cast<unsigned char*>(to);
  const Quad quad = {value, value, value, value};
  auto put = [bytes, &quad](size_t word) { __builtin_memcpy(bytes + 4 * word, &quad, 16); };
  if (count < 4) { // 1 to 3 words: three stores, some twice
    if (count == 0) return;
    __builtin_memcpy(bytes, &value, 4);
    __builtin_memcpy(bytes + 4 * (count / 2), &value, 4);
    __builtin_memcpy(bytes + 4 * (count - 1), &value, 4);
    return;
  }
  if (count <= 16) { // four stores that cover 4 to 16 words without a branch on the length
    const size_t second = count < 8 ? count - 4 : 4, third = count < 8 ? 0 : count - 8;
    put(0), put(second), put(third), put(count - 4);
    return;
  }
#if !defined(TESSALINE_FREESTANDING)
  if (sizeof(wchar_t) == 4 && count >= 256 && reinterpret_cast<uintptr_t>(to) % 4 == 0) {
    std::wmemset(static_cast<wchar_t*>(to), static_cast<wchar_t>(value), count);
    return;
  }
#endif
  for (size_t i = 0; i + 16 < count; i += 16) put(i), put(i + 4), put(i + 8), put(i + 12);
  put(count - 16), put(count - 12), put(count - 8), put(count - 4);
}

// Streaming stores: on x86-64 (SSE2, every such processor) a store that bypasses the caches
// instead of first reading the line it writes. Worth it only where the lines written would not
// stay in the last-level cache anyway (a large image painted once), and only for whole 64-byte
// lines; elsewhere plain stores are faster. Other targets store plainly: arm64 has no store
// that is both non-temporal and measured faster here.
#if defined(__x86_64__) && defined(__SSE2__)
#define TESSALINE_STREAMING_STORES 1
#else
#define TESSALINE_STREAMING_STORES 0
#endif
constexpr bool kStreamingStores = TESSALINE_STREAMING_STORES;

// Like fill32, with the whole 64-byte lines in the run stored by streaming stores where the
// target has them. A run whose words are not 4-byte aligned is stored plainly (its pattern
// would not repeat in aligned 16-byte blocks). After streaming stores, storeFence must run
// before the caller's buffer is handed back.
inline void streamFill32(void* to, uint32_t value, size_t count) {
#if TESSALINE_STREAMING_STORES
  typedef long long Wide __attribute__((vector_size(16)));
  const uintptr_t address = reinterpret_cast<uintptr_t>(to);
  const size_t head = ((64 - address % 64) % 64) / 4; // words before the first whole line
  if (address % 4 != 0 || count < head + 16) {
    fill32(to, value, count);
    return;
  }
  const size_t lines = (count - head) / 16;
  fill32(to, value, head);
  const uint64_t pair = (uint64_t{value} << 32) | value;
  const Wide wide = {static_cast<long long>(pair), static_cast<long long>(pair)};
  Wide* line = reinterpret_cast<Wide*>(static_cast<unsigned char*>(to) + 4 * head);
  for (size_t i = 0; i < 4 * lines; i += 4) {
#if defined(__clang__)
    __builtin_nontemporal_store(wide, line + i);
    __builtin_nontemporal_store(wide, line + i + 1);
    __builtin_nontemporal_store(wide, line + i + 2);
    __builtin_nontemporal_store(wide, line + i + 3);
#else
    __builtin_ia32_movntdq(line + i, wide);
    __builtin_ia32_movntdq(line + i + 1, wide);
    __builtin_ia32_movntdq(line + i + 2, wide);
    __builtin_ia32_movntdq(line + i + 3, wide);
#endif
  }
  fill32(line + 4 * lines, value, count - head - 16 * lines);
#else
  fill32(to, value, count);
#endif
}

// Asks for the cache line that holds byte `at` to be brought in for writing, ahead of plain
// stores to it; a hint that changes no memory.
inline void prefetchForWrite(const void* at) {
  __builtin_prefetch(at, 1, 3);
}

// Orders the streaming stores made so far before every later store, as plain stores are; a
// routine that made any calls it once before it returns.
inline void storeFence() {
#if TESSALINE_STREAMING_STORES
  __builtin_ia32_sfence();
#endif
}

// A word shared between host threads without ordering: relaxed loads and stores compile to
// plain moves, and concurrent first uses that store the same value are not a data race.
template <class T> class Relaxed {
public:
  constexpr Relaxed() = default;
#if defined(TESSALINE_FREESTANDING)
  T load() const noexcept {
    return __atomic_load_n(&value_, __ATOMIC_RELAXED);
  }
  void store(T v) noexcept {
    __atomic_store_n(&value_, v, __ATOMIC_RELAXED);
  }

private:
  T value_{};
#else
  T load() const noexcept {
    return value_.load(std::memory_order_relaxed);
  }
  void store(T v) noexcept {
    value_.store(v, std::memory_order_relaxed);
  }

private:
  std::atomic<T> value_{};
#endif
};

// A value computed once per process under a lock: the first caller runs the initialiser while
// later callers wait for it, and every caller then reads the stored value with acquire order.
template <class T> class Once {
public:
  constexpr Once() = default;

  template <class Init> T get(Init init) noexcept {
    if (loadState() != kReady) {
      int expected = kEmpty;
      if (claim(expected)) {
        value_ = init();
        storeState(kReady);
      } else {
        while (loadState() != kReady) {
        }
      }
    }
    return value_;
  }

private:
  enum : int { kEmpty, kBusy, kReady };
#if defined(TESSALINE_FREESTANDING)
  int loadState() const noexcept {
    return __atomic_load_n(&state_, __ATOMIC_ACQUIRE);
  }
  void storeState(int s) noexcept {
    __atomic_store_n(&state_, s, __ATOMIC_RELEASE);
  }
  bool claim(int& expected) noexcept {
    return __atomic_compare_exchange_n(&state_, &expected, kBusy, false, __ATOMIC_ACQUIRE,
                                       __ATOMIC_ACQUIRE);
  }
  int state_ = kEmpty;
#else
  int loadState() const noexcept {
    return state_.load(std::memory_order_acquire);
  }
  void storeState(int s) noexcept {
    state_.store(s, std::memory_order_release);
  }
  bool claim(int& expected) noexcept {
    return state_.compare_exchange_strong(expected, kBusy, std::memory_order_acquire);
  }
  std::atomic<int> state_{kEmpty};
#endif
  T value_{};
};

} // namespace plat
