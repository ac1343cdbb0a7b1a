// The material parameters dialog: description, manufacturer, manufacturer
// code and link of a material, filled from the controller's material
// record (option, format and the material's values; a value beginning with
// "#" is a placeholder nobody filled) and handed back as four named values.
// Only its buttons end it: Escape and the close box leave it open.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "kits/companion/codes/kelo_data.h"

class wxTextCtrl;

namespace kelo::assign {

namespace material_ids {
inline constexpr int kCancel = 6000;
inline constexpr int kOk = 6001;
inline constexpr int kDescription = 6002;
inline constexpr int kManufacturer = 6003;
inline constexpr int kCode = 6004;
inline constexpr int kLink = 6005;
}  // namespace material_ids

class CMaterialDialog : public wxDialog {
 public:
  CMaterialDialog(wxWindow* parent, kelo::controller::CKeloData data, const std::string& header);

  // After OK: MatDescription, ManufacturerName, ManufacturerCode,
  // ManufacturerLink.
  const kelo::controller::CKeloData& data() const { return data_; }

 private:
  void CreateControls(const std::string& header);
  void LoadValues();
  void OnOk(wxCommandEvent& event);

  kelo::controller::CKeloData data_;
  wxTextCtrl* description_ = nullptr;
  wxTextCtrl* manufacturer_ = nullptr;
  wxTextCtrl* code_ = nullptr;
  wxTextCtrl* link_ = nullptr;
};

}  // namespace kelo::assign
