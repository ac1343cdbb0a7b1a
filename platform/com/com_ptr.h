// CComPtr: owns one reference to an interface.
#pragma once

#include <utility>

#include "platform/com/unknown.h"

template <class T>
class CComPtr {
 public:
  CComPtr() = default;
  CComPtr(std::nullptr_t) {}
  // Takes a new reference to p.
  CComPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  CComPtr(const CComPtr& o) : CComPtr(o.p_) {}
  CComPtr(CComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  CComPtr(const CComPtr<U>& o) : CComPtr(static_cast<T*>(o.Get())) {}
  ~CComPtr() { Release(); }

  CComPtr& operator=(const CComPtr& o) {
    CComPtr(o).Swap(*this);
    return *this;
  }
  CComPtr& operator=(CComPtr&& o) noexcept {
    CComPtr(std::move(o)).Swap(*this);
    return *this;
  }
  CComPtr& operator=(T* p) {
    CComPtr(p).Swap(*this);
    return *this;
  }
  CComPtr& operator=(std::nullptr_t) {
    Release();
    return *this;
  }

  // Adopts a reference the caller already owns.
  static CComPtr Adopt(T* p) {
    CComPtr r;
    r.p_ = p;
    return r;
  }
  void Attach(T* p) {
    Release();
    p_ = p;
  }
  [[nodiscard]] T* Detach() { return std::exchange(p_, nullptr); }
  void Release() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  operator T*() const { return p_; }

  // For out-parameters: releases what is held and hands out the slot.
  T** operator&() {
    Release();
    return &p_;
  }
  T** GetAddressOf() { return &(*this); }
  void** ReleaseAndGetVoid() { return reinterpret_cast<void**>(&(*this)); }

  HRESULT CopyTo(T** out) const {
    if (!out) return E_POINTER;
    *out = p_;
    if (p_) p_->AddRef();
    return S_OK;
  }

  template <class Q>
  CComPtr<Q> As() const {
    CComPtr<Q> q;
    if (p_) p_->QueryInterface(Q::kIid, reinterpret_cast<void**>(&q));
    return q;
  }
  template <class Q>
  HRESULT QueryInterface(Q** out) const {
    if (!p_) return E_POINTER;
    return p_->QueryInterface(Q::kIid, reinterpret_cast<void**>(out));
  }

  void Swap(CComPtr& o) noexcept { std::swap(p_, o.p_); }

 private:
  T* p_ = nullptr;
};
