#include "platform/com/error_info.h"

#include <mutex>
#include <string>

#include "platform/com/com_object.h"
#include "platform/com/guard.h"
#include "platform/oleaut/bstr.h"

namespace {

class CErrorInfo : public ComObject<IErrorInfo, ICreateErrorInfo> {
 public:
  HRESULT GetGUID(GUID* pGUID) override {
    if (!pGUID) return E_INVALIDARG;
    std::lock_guard lock(mutex_);
    *pGUID = guid_;
    return S_OK;
  }
  HRESULT GetSource(BSTR* out) override { return Hand(source_, out); }
  HRESULT GetDescription(BSTR* out) override { return Hand(description_, out); }
  HRESULT GetHelpFile(BSTR* out) override { return Hand(help_file_, out); }
  HRESULT GetHelpContext(DWORD* out) override {
    if (!out) return E_INVALIDARG;
    std::lock_guard lock(mutex_);
    *out = help_context_;
    return S_OK;
  }

  HRESULT SetGUID(REFGUID rguid) override {
    std::lock_guard lock(mutex_);
    guid_ = rguid;
    return S_OK;
  }
  HRESULT SetSource(LPOLESTR text) override { return Keep(source_, text); }
  HRESULT SetDescription(LPOLESTR text) override { return Keep(description_, text); }
  HRESULT SetHelpFile(LPOLESTR text) override { return Keep(help_file_, text); }
  HRESULT SetHelpContext(DWORD context) override {
    std::lock_guard lock(mutex_);
    help_context_ = context;
    return S_OK;
  }

 private:
  HRESULT Hand(const std::u16string& text, BSTR* out) {
    if (!out) return E_INVALIDARG;
    std::lock_guard lock(mutex_);
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT Keep(std::u16string& field, LPCOLESTR text) {
    return kelo::com::Guard([&] {
      std::lock_guard lock(mutex_);
      field = text ? text : u"";
    });
  }

  std::mutex mutex_;
  GUID guid_ = GUID_NULL;
  std::u16string source_, description_, help_file_;
  DWORD help_context_ = 0;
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
  if (!pperrinfo) return E_INVALIDARG;
  *pperrinfo = t_error.Detach();
  return *pperrinfo ? S_OK : S_FALSE;
}

namespace kelo::com {

HRESULT SetErrorText(HRESULT hr, REFIID iid, std::u16string_view source,
                     std::u16string_view description) {
  Guard([&] {
    CComPtr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(&create))) return;
    std::u16string s(source), d(description);
    create->SetGUID(iid);
    create->SetSource(s.data());
    create->SetDescription(d.data());
    SetErrorInfo(0, create.As<IErrorInfo>());
  });
  return hr;
}

}  // namespace kelo::com
