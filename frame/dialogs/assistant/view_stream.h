// CFitterViewStream: one of the assistant's views as the target of a task's
// notice, as a message view is one: each write to its stream face, and the
// text of each notice sent to its notification face (which is how the
// engines' care-taker jobs report), is one message, appended to the text
// control as a line of its own while the control lives, and to the log
// when one is given; setting the size to 0 empties the view.
#pragma once

#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <memory>
#include <string>

#include "platform/com/com_object.h"
#include "corelib/notices/kelo_notification.h"
#include "platform/stg/storage.h"
#include "frame/dialogs/assistant/fitter_log.h"

namespace kelo::dialogs::assistant {

class CFitterViewStream : public ComObject<IStream, IKeloNotification> {
 public:
  explicit CFitterViewStream(wxTextCtrl* view, std::shared_ptr<CFitterLog> log = nullptr)
      : view_(view), log_(std::move(log)) {}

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

  // IKeloNotification: only a text is shown; the rest is the findings'.
  HRESULT Notify(VARIANT source, VARIANT value1, VARIANT value2, VARIANT value3, VARIANT text) override;
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

 private:
  void Show(std::string text);

  wxWeakRef<wxTextCtrl> view_;
  std::shared_ptr<CFitterLog> log_;
};

}  // namespace kelo::dialogs::assistant
