// CViewProcessData: the right third of a record window, the record's
// properties in the property view control (created by class id). A control
// that is not installed leaves the view with the text that says so.
//
// A record storage is handed to the control once. GUI thread only.
#pragma once

#include <cstdint>

#include <wx/panel.h>

#include "corelib/storage_client/kelo_storage.h"
#include "platform/ui/view_control.h"

class wxStaticText;

namespace kelo::documents {

inline constexpr int kIdPropertyView = 1016;
inline constexpr UINT kStrControlNotCreated = 6510;
// The property view's mode: listen, user-defined display; its properties:
// a record's.
inline constexpr ULONG kPropertyViewMode = 5;
inline constexpr ULONG kPropertyViewRecordType = 2;

class CViewProcessData : public wxPanel {
 public:
  explicit CViewProcessData(wxWindow* parent);
  ~CViewProcessData() override;

  void OnUpdate(const CKeloStorage& record);
  // The control follows the record's changes as they come (32782).
  bool StartTracking();
  bool HasControl() const { return host_.IsCreated(); }
  IUnknown* GetControl() const { return host_.GetControl(); }
  int GetBindCount() const { return binds_; }

 private:
  kelo::ui::CViewControlHost host_;
  wxStaticText* missing_ = nullptr;
  std::uintptr_t bound_ = 0;
  int binds_ = 0;
};

}  // namespace kelo::documents
