// CComMessageViewSplitter: one message target that passes everything it
// receives on to several message views: texts written to its stream face
// and notices sent to its notification face go to every target that
// offers the same face, in the order they were added. It answers success
// whatever the targets answer. It holds no lock: its targets must accept
// calls from the threads its sources use.
#pragma once

#include <vector>

#include "platform/com/com_object.h"
#include "platform/stg/storage.h"
#include "corelib/notices/kelo_notification.h"

namespace kelo::app {

class CComMessageViewSplitter : public ComObject<IStream, IKeloNotification> {
 public:
  // Null is ignored; each target is held.
  void AddTarget(IUnknown* target);
  std::size_t GetTargetCount() const { return targets_.size(); }

  // IStream: Write and SetSize are passed on; the rest is not supported.
  HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT Write(const void* data, ULONG length, ULONG* written) override;
  HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT SetSize(ULARGE_INTEGER size) override;
  HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }

  // IKeloNotification
  HRESULT Notify(VARIANT source, VARIANT value1, VARIANT value2, VARIANT value3, VARIANT text) override;
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

 private:
  std::vector<CComPtr<IUnknown>> targets_;
};

}  // namespace kelo::app
