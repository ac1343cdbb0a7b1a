// CDialogDataRequest: shows a storage that an engine asks the user to fill
// in (the password form of a log-in, for example) in the property view,
// and can hold its OK button back for a waiting time, counting the seconds
// down on the button. OK commits the view's changes into the storage; the
// caller reads them there. A password form that sets a new password is not
// taken while it is empty or its repetition is empty or differs: a box says
// why, and the row to fill gets the keyboard.
//
// Without the property view control the dialog shows an empty area and OK
// still closes it. GUI thread only.
#pragma once

#include <wx/timer.h>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "kits/dialog_kit/dialog_dynamic.h"

namespace kelo::dialogs {

class CDialogDataRequest : public CDialogDynamic {
 public:
  static constexpr int kIdView = 201;

  CDialogDataRequest();
  ~CDialogDataRequest() override;

  void SetStorage(const kelo::corelib::CKeloStorage& storage) { storage_ = storage; }
  // Seconds before OK can be pressed; 0 for none.
  void SetWaitTime(ULONG seconds) { wait_seconds_ = seconds; }
  // One tick of the countdown; the timer runs it twice a second.
  void Tick();

 protected:
  CString GetStateSection() const override { return "DataRequest"; }
  bool BuildTemplate() override;
  bool OnInitControls() override;
  bool CanCloseWithOk() override;
  void OnEndDialog() override;

 private:
  void Release();

  kelo::corelib::CKeloStorage storage_;
  ULONG wait_seconds_ = 0;
  ULONGLONG start_ms_ = 0;
  wxString ok_text_;
  wxTimer timer_;
};

}  // namespace kelo::dialogs
