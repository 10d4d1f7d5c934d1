#include "stack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>

#include "limits.h"

namespace script {

namespace {

struct Job {
  const std::function<void()>* work;
  std::exception_ptr failure;
};

void* runJob(void* arg) {
  auto* job = static_cast<Job*>(arg);
  try {
    (*job->work)();
  } catch (...) {
    job->failure = std::current_exception();
  }
  return nullptr;
}

// A stack of kScriptStackBytes above a page that faults when touched.
class MappedStack {
public:
  MappedStack() {
    guard_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* mapped = mmap(nullptr, guard_ + kScriptStackBytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapped == MAP_FAILED) return;
    if (mprotect(mapped, guard_, PROT_NONE) != 0) {
      munmap(mapped, guard_ + kScriptStackBytes);
      return;
    }
    mapped_ = static_cast<char*>(mapped);
  }
  ~MappedStack() {
    if (mapped_) munmap(mapped_, guard_ + kScriptStackBytes);
  }
  MappedStack(const MappedStack&) = delete;
  MappedStack& operator=(const MappedStack&) = delete;

  // The usable stack, nullptr when none could be mapped.
  void* base() const { return mapped_ ? mapped_ + guard_ : nullptr; }

private:
  char* mapped_ = nullptr;
  size_t guard_ = 0;
};

// Runs `job` on a new thread on `stack`; false when no thread could be started.
bool runOn(const MappedStack& stack, Job& job) {
  if (!stack.base()) return false;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstack(&attr, stack.base(), kScriptStackBytes);
  pthread_t thread;
  const int started = pthread_create(&thread, &attr, &runJob, &job);
  pthread_attr_destroy(&attr);
  if (started != 0) return false;
  pthread_join(thread, nullptr);
  return true;
}

// The stack scripts run on, mapped once and kept: a test program or a session runs hundreds of
// scripts, and mapping a stack this large for each takes seconds under valgrind. A script
// started while another runs on it gets a stack of its own.
std::mutex gSharedStackInUse;

const MappedStack& sharedStack() {
  static const MappedStack stack;
  return stack;
}

} // namespace

void onScriptStack(const std::function<void()>& work) {
  Job job{&work, nullptr};
  bool ran = false;
  if (std::unique_lock<std::mutex> shared(gSharedStackInUse, std::try_to_lock);
      shared.owns_lock()) {
    ran = runOn(sharedStack(), job);
  } else {
    const MappedStack own;
    ran = runOn(own, job);
  }
  if (!ran) {
    // No stack or thread to be had: the guard still keeps the calling thread's stack safe.
    work();
    return;
  }
  if (job.failure) std::rethrow_exception(job.failure);
}

StackGuard::StackGuard() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* lowest = nullptr;
  size_t size = 0;
  if (pthread_attr_getstack(&attr, &lowest, &size) == 0 && size > 2 * kStackReserve)
    floor_ = reinterpret_cast<uintptr_t>(lowest) + kStackReserve;
  pthread_attr_destroy(&attr);
}

bool StackGuard::low() const {
  // The frame address is on the real stack even where a sanitizer moves locals elsewhere.
  return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < floor_;
}

} // namespace script
