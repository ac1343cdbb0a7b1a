// CViewSettings: one device's stored settings in the property view
// control. The control is read-only unless the user holds the modify right
// on the devices; when editing becomes possible a copy of the device is
// kept, and when the window closes a changed device is written to the
// audit trail (once) and, by the commit policy, the device database is
// committed. Merely opening or viewing writes nothing.
//
// GUI thread only.
#pragma once

#include "frame/views/document.h"
#include "frame/views/hosted_control.h"
#include "frame/views/view_command_ids.h"

namespace kelo::views {

inline constexpr int kIdSettingsView = 1020;

class CViewSettings : public CView {
 public:
  CViewSettings(wxWindow* parent, CDocument& document);
  ~CViewSettings() override;

  void OnUpdate() override;
  bool OnCommand(UINT command) override;
  std::optional<bool> GetCommandState(UINT command) override;

  const CHostedControl& GetControl() const { return control_; }
  const CHostedControl* GetHostedControl() const override { return &control_; }
  // The copy of the device taken when editing became possible.
  const CKeloStorage& GetSnapshot() const { return snapshot_; }
  bool IsReadOnly() const;
  // Compares the device with its copy and writes what closing writes; the
  // window does it when it goes.
  void AuditOnClose();

 private:
  void TakeSnapshot();

  CHostedControl control_;
  CKeloStorage snapshot_;
  bool audited_ = false;
};

}  // namespace kelo::views
