#include "stack.h"

#include <pthread.h>

#include <exception>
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

} // namespace

void onScriptStack(const std::function<void()>& work) {
  Job job{&work, nullptr};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kScriptStackBytes);
  pthread_t thread;
  const int started = pthread_create(&thread, &attr, &runJob, &job);
  pthread_attr_destroy(&attr);
  if (started != 0) {
    // No thread to be had: the guard still keeps the calling thread's stack safe.
    work();
    return;
  }
  pthread_join(thread, nullptr);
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
