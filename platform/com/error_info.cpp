/*
 * Keeps a rich error object in a per-thread slot and implements that object. A component gets one
 * from CreateErrorInfo, fills it through ICreateErrorInfo and parks its IErrorInfo with
 * SetErrorInfo; GetErrorInfo on the same thread then takes it out. SetErrorText runs the creating,
 * filling and parking in one call. The slot is thread-local and needs no lock, while the object
 * guards its fields with a mutex.
 */
#include "platform/com/error_info.h"

#include <string>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/guard.h"
#include "platform/oleaut/bstr.h"

namespace {

class CErrorInfo : public ComObject<IErrorInfo, ICreateErrorInfo> {
 public:
  HRESULT GetGUID(GUID* pGUID) override {
    if (!pGUID) return E_INVALIDARG;
    kelo::MutexLock lock(mutex_);
    *pGUID = guid_;
    return S_OK;
  }
  HRESULT GetSource(BSTR* out) override { return Hand(&CErrorInfo::source_, out); }
  HRESULT GetDescription(BSTR* out) override { return Hand(&CErrorInfo::description_, out); }
  HRESULT GetHelpFile(BSTR* out) override { return Hand(&CErrorInfo::help_file_, out); }
  HRESULT GetHelpContext(DWORD* out) override {
    if (!out) return E_INVALIDARG;
    kelo::MutexLock lock(mutex_);
    *out = help_context_;
    return S_OK;
  }

  HRESULT SetGUID(REFGUID rguid) override {
    kelo::MutexLock lock(mutex_);
    guid_ = rguid;
    return S_OK;
  }
  HRESULT SetSource(LPOLESTR text) override { return Keep(&CErrorInfo::source_, text); }
  HRESULT SetDescription(LPOLESTR text) override { return Keep(&CErrorInfo::description_, text); }
  HRESULT SetHelpFile(LPOLESTR text) override { return Keep(&CErrorInfo::help_file_, text); }
  HRESULT SetHelpContext(DWORD context) override {
    kelo::MutexLock lock(mutex_);
    help_context_ = context;
    return S_OK;
  }

 private:
  // The texts are named as members, not passed by reference, so that they
  // are reached only with the lock held.
  using Text = std::u16string CErrorInfo::*;

  // Allocates a fresh BSTR under the lock, so the caller owns a copy that later Set calls cannot
  // change.
  HRESULT Hand(Text field, BSTR* out) {
    if (!out) return E_INVALIDARG;
    kelo::MutexLock lock(mutex_);
    const std::u16string& text = this->*field;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  // Copying the text may throw, so Guard turns a failed allocation into E_OUTOFMEMORY. A null text
  // is stored as an empty one, since a string cannot be assigned from null.
  HRESULT Keep(Text field, LPCOLESTR text) {
    return kelo::com::Guard([&] {
      kelo::MutexLock lock(mutex_);
      this->*field = text ? text : u"";
    });
  }

  kelo::Mutex mutex_;
  GUID guid_ KELO_GUARDED_BY(mutex_) = GUID_NULL;
  std::u16string source_ KELO_GUARDED_BY(mutex_);
  std::u16string description_ KELO_GUARDED_BY(mutex_);
  std::u16string help_file_ KELO_GUARDED_BY(mutex_);
  DWORD help_context_ KELO_GUARDED_BY(mutex_) = 0;
};

thread_local CComPtr<IErrorInfo> t_error;

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo) {
  if (!pperrinfo) return E_INVALIDARG;
  *pperrinfo = nullptr;
  return kelo::com::Guard([&] {
    auto info = MakeComObject<CErrorInfo>();
    if (!info) return E_OUTOFMEMORY;
    *pperrinfo = CComPtr<ICreateErrorInfo>(info).Detach();
    return S_OK;
  });
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* perrinfo) {
  t_error = perrinfo;
  return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** pperrinfo) {
  // Detach gives the slot's own reference to the caller and empties the slot, so a second call in
  // a row answers S_FALSE with null.
  if (!pperrinfo) return E_INVALIDARG;
  *pperrinfo = t_error.Detach();
  return *pperrinfo ? S_OK : S_FALSE;
}

namespace kelo::com {

HRESULT SetErrorText(HRESULT hr, REFIID iid, std::u16string_view source,
                     std::u16string_view description) {
  // Guard's result is dropped on purpose: trouble while recording the details must not replace hr,
  // the failure being reported.
  Guard([&] {
    CComPtr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(&create))) return;
    // A view need not be terminated, but the setters read up to a terminator, hence the copies.
    std::u16string s(source), d(description);
    create->SetGUID(iid);
    create->SetSource(s.data());
    create->SetDescription(d.data());
    SetErrorInfo(0, create.As<IErrorInfo>());
  });
  return hr;
}

}  // namespace kelo::com
