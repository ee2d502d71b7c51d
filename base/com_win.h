// Owners for what COM hands out, over the late-bound COM and automation functions
// (late_bound_win.h): interface pointers, texts (BSTR), variants, and this thread's apartment
// for the length of one operation.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <string>
#include <string_view>

#include "base/ansi.h"
#include "base/late_bound_win.h"
#include "base/unique_handle.h"

namespace corvane::com {

template <typename I>
void Release(I* p) {
  p->Release();
}
template <typename I>
using Ptr = UniqueHandle<I*, nullptr, Release<I>>;

inline void FreeBstr(BSTR text) { late::SysFreeString(text); }
using UniqueBstr = UniqueHandle<BSTR, nullptr, FreeBstr>;

inline UniqueBstr MakeBstr(std::string_view utf8) {
  const std::wstring wide = Widen(utf8);
  return UniqueBstr(late::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size())));
}

struct UniqueVariant {
  VARIANT value;
  UniqueVariant() { late::VariantInit(&value); }
  ~UniqueVariant() { late::VariantClear(&value); }
  UniqueVariant(const UniqueVariant&) = delete;
  UniqueVariant& operator=(const UniqueVariant&) = delete;
};

// COM for this thread (a single-threaded apartment) for the length of one operation, when nobody
// has set it up already. Declared before the pointers it serves, so that they go first.
class Apartment {
 public:
  Apartment() : result_(late::CoInitialize(nullptr)) {}
  ~Apartment() {
    if (SUCCEEDED(result_)) late::CoUninitialize();
  }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;

 private:
  HRESULT result_;
};

}  // namespace corvane::com
