// A message window as tests see it: a notification object whose stream
// face keeps every text written to it and whose notification face keeps
// the texts of the notices sent to it, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/stg/storage.h"
#include "platform/text/code_page.h"
#include "corelib/notices/kelo_notification.h"

namespace kelo::app::testing {

class MessageSink : public ComObject<IStream, IKeloNotification> {
 public:
  std::vector<std::string> texts;

  HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT Write(const void* data, ULONG length, ULONG* written) override {
    texts.emplace_back(static_cast<const char*>(data), length);
    if (written) *written = length;
    return S_OK;
  }
  HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT SetSize(ULARGE_INTEGER) override { return S_OK; }
  HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }
  HRESULT Notify(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT text) override {
    if (text.vt == VT_BSTR && text.bstrVal) texts.push_back(kelo::text::Utf16ToUtf8(text.bstrVal));
    return S_OK;
  }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

  // The texts without their line ends.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (std::string text : texts) {
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      lines.push_back(text);
    }
    return lines;
  }
};

}  // namespace kelo::app::testing
