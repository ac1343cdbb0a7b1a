// CFitterViewStream: the stream face of one of the assistant's views, the
// target of a task's notice. What is written is appended to the text
// control while it lives, and to the log when one is given; setting the
// size to 0 empties the view.
#pragma once

#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <memory>

#include "platform/com/com_object.h"
#include "platform/stg/storage.h"
#include "frame/dialogs/assistant/fitter_log.h"

namespace kelo::dialogs::assistant {

class CFitterViewStream : public ComObject<IStream> {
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

 private:
  wxWeakRef<wxTextCtrl> view_;
  std::shared_ptr<CFitterLog> log_;
};

}  // namespace kelo::dialogs::assistant
