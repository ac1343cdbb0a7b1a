// The window of the PDF options page (dialog 105): the check boxes of the
// options and the hidden count of measured values. It shows the settings
// it is given and takes the controls' states back into them; a click on
// the values box takes them at once, which enables or disables the count.
#pragma once

#include <wx/panel.h>

#include <functional>

#include "export/pdf/settings.h"

class wxCheckBox;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

namespace kelo::exports::pdf {

class CGuiExportPdfWindow : public wxPanel {
 public:
  // Control ids.
  enum Id {
    kShowChartSeparately = 201,
    kPrintMeasuredValues = 202,
    kCountSpin = 203,
    kCountEdit = 204,
    kKeepChartConfiguration = 205,
    kPrintInColour = 206,
  };
  static constexpr int kCountMaximum = 32767;

  // `settings` outlives the window (the page that owns both keeps the page
  // alive while its window lives); `gone` is called from the destructor.
  CGuiExportPdfWindow(wxWindow* parent, int id, bool border, CSettings* settings, std::function<void()> gone);
  ~CGuiExportPdfWindow() override;

  void ControlsFromSettings();
  void SettingsFromControls();

 private:
  void OnValuesClicked(wxCommandEvent& event);
  void OnSpin(wxSpinEvent& event);
  void EnableCount();

  CSettings* settings_;
  std::function<void()> gone_;
  wxCheckBox* show_chart_ = nullptr;
  wxCheckBox* values_ = nullptr;
  wxCheckBox* keep_chart_ = nullptr;
  wxCheckBox* colour_ = nullptr;
  wxTextCtrl* count_edit_ = nullptr;
  wxSpinButton* count_spin_ = nullptr;
};

}  // namespace kelo::exports::pdf
