#include "common/alloc_fault.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};
thread_local bool counting = false;  // the arming thread's
long fail_at = 0;
long counted = 0;
bool hit = false;

// Apart, for a debugger to stop at.
[[gnu::noinline]] void s_fault_hit() {
  hit = true;
  asm volatile("");
}

// Whether `caller` lies in this program's own code (its inlined templates of the toolkit too), not
// in a shared library.
bool f_program_code(const void* caller) {
  static const void* program_base = [] {
    Dl_info info{};
    return dladdr(reinterpret_cast<const void*>(&s_fault_hit), &info) != 0 ? info.dli_fbase : nullptr;
  }();
  Dl_info info{};
  return dladdr(caller, &info) != 0 && info.dli_fbase == program_base;
}

void* f_allocate(std::size_t n, bool counted_kind, const void* caller) {
  if (counted_kind && armed.load(std::memory_order_relaxed) && counting && f_program_code(caller)) {
    ++counted;
    if (counted == fail_at) {
      s_fault_hit();
      throw std::bad_alloc();
    }
  }
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace testing_support {

void s_alloc_fault_arm(long n) {
  fail_at = n;
  counted = 0;
  hit = false;
  counting = true;
  armed = true;
}

long f_alloc_fault_disarm() {
  armed = false;
  counting = false;
  return counted;
}

bool f_alloc_fault_hit() { return hit; }

}  // namespace testing_support

void* operator new(std::size_t n) { return f_allocate(n, true, __builtin_return_address(0)); }
// Arrays are left alone: the toolkit's hash tables allocate theirs inside insertions declared never
// to throw, where a failure ends any program, and little else allocates arrays.
void* operator new[](std::size_t n) { return f_allocate(n, false, nullptr); }
// The forms that answer null instead: replaced too, so that every form of delete frees what this
// file allocated (a sanitizer's own forms would not pair with these deletes).
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return f_allocate(n, true, __builtin_return_address(0));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return f_allocate(n, false, nullptr);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
