// CViewProcessData: the right third of a record window, the record's
// properties in the property view control (created by class id). A control
// that is not installed leaves the view with the text that says so.
//
// The control writes what the user types into the record as each value is
// committed; the view tells of every value that changed so (a value left
// as it was is no change), so that the record can be saved.
//
// A record storage is handed to the control once. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include <wx/panel.h>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "kits/dialog_kit/event_sink.h"
#include "platform/atl/ccomvariant.h"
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

  void OnUpdate(const kelo::corelib::CKeloStorage& record);
  // The control follows the record's changes as they come (32782).
  bool StartTracking();
  bool HasControl() const { return host_.IsCreated(); }
  IUnknown* GetControl() const { return host_.GetControl(); }
  wxWindow* GetControlWindow() const { return host_.GetWindow(); }
  int GetBindCount() const { return binds_; }

  void SetEditedHandler(std::function<void()> edited) { edited_ = std::move(edited); }
  // Writes the value of an editor still open into the record.
  void CommitEdit();
  // Whether an open editor holds a value the record does not have yet.
  bool IsEditing() const;

 private:
  void OnViewEvent(DISPID id, DISPPARAMS* arguments);

  kelo::ui::CViewControlHost host_;
  CComPtr<kelo::dialogs::CEventSink> sink_;
  std::function<void()> edited_;
  // The row the user is on, and its value before the user changes it.
  kelo::corelib::CKeloProperty selected_;
  CComVariant selected_value_;
  wxStaticText* missing_ = nullptr;
  std::uintptr_t bound_ = 0;
  int binds_ = 0;
};

}  // namespace kelo::documents
