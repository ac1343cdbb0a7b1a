// ComObject: reference counting and QueryInterface for a class that
// implements one or more interfaces.
//
//   class CFoo : public ComObject<IFoo, IBar> { ... };
//   CComPtr<CFoo> foo = MakeComObject<CFoo>(args...);
//
// QueryInterface answers IUnknown, every listed interface and every interface
// each one extends. A class that answers more overrides QueryInterfaceExtra.
#pragma once

#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/com/com_ptr.h"

namespace kelo::com_detail {

template <class I, class Self>
void* MatchChain(Self* self, REFIID riid) {
  if constexpr (std::is_void_v<I> || std::is_same_v<I, IUnknown>) {
    return nullptr;
  } else {
    if (riid == I::kIid) return static_cast<I*>(self);
    return MatchChain<typename I::Base>(self, riid);
  }
}

}  // namespace kelo::com_detail

template <class First, class... Rest>
class ComObject : public First, public Rest... {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = FindInterface(riid);
    if (!*ppv) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    ULONG n = DropReference();
    if (n == 0) delete this;
    return n;
  }

  IUnknown* GetUnknown() { return static_cast<First*>(this); }

 protected:
  virtual ~ComObject() = default;
  virtual void* QueryInterfaceExtra(REFIID) { return nullptr; }
  // Drops one reference and answers what is left, without deleting: for a
  // Release of its own that must let go of a lock before the object goes.
  ULONG DropReference() { return --refs_; }

 private:
  void* FindInterface(REFIID riid) {
    if (riid == IUnknown::kIid) return GetUnknown();
    void* p = kelo::com_detail::MatchChain<First>(this, riid);
    ((p = p ? p : kelo::com_detail::MatchChain<Rest>(this, riid)), ...);
    return p ? p : QueryInterfaceExtra(riid);
  }

  std::atomic<ULONG> refs_{0};
};

template <class T, class... Args>
CComPtr<T> MakeComObject(Args&&... args) {
  T* p = new (std::nothrow) T(std::forward<Args>(args)...);
  return CComPtr<T>(p);
}
