// One owner for every kind of handle: the handle, its "none" value and how it is closed.
//
//   using UniqueHKey = UniqueHandle<HKEY, nullptr, RegCloseKey>;
//   UniqueHKey key(opened);   // closed when `key` goes out of scope
#pragma once

#include <utility>

namespace corvane {

template <typename T, auto Invalid, auto Close>
class UniqueHandle {
 public:
  UniqueHandle() noexcept = default;
  explicit UniqueHandle(T h) noexcept : h_(h) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& o) noexcept : h_(o.release()) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    if (this != &o) reset(o.release());
    return *this;
  }
  ~UniqueHandle() { reset(); }

  [[nodiscard]] T get() const noexcept { return h_; }
  [[nodiscard]] explicit operator bool() const noexcept { return h_ != T(Invalid); }
  // For functions that hand out a handle through a pointer.
  [[nodiscard]] T* put() noexcept {
    reset();
    return &h_;
  }
  T release() noexcept { return std::exchange(h_, T(Invalid)); }
  void reset(T h = T(Invalid)) noexcept {
    if (h_ != T(Invalid)) Close(h_);
    h_ = h;
  }

 private:
  T h_ = T(Invalid);
};

}  // namespace corvane
