// The label settings: size by hand or from the catalogue of label rolls,
// offset, orientation, the printer with its calibration, the expiry days
// and closing after print. Apply and OK hand the values to the window and
// store them; a chosen size shows in the window's preview at once.
#pragma once

#include <wx/dialog.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kits/companion/label/label_settings.h"
#include "kits/companion/label/print_queue.h"
#include "programs/kelolabel/core/printer_setup.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace kelo::label {

class CLabelWindow;

class CSettingsDialog : public wxDialog {
 public:
  // `catalogue` is the label rolls' file of the user's language.
  CSettingsDialog(CLabelWindow& window, const std::filesystem::path& catalogue, bool no_printer);

  wxChoice* size_choice() const { return sizes_; }
  wxChoice* printer_choice() const { return printers_; }
  wxButton* calibrate_button() const { return calibrate_; }
  wxButton* text_font_button() const { return text_font_button_; }
  wxButton* bar_code_font_button() const { return bar_code_font_button_; }
  wxStaticText* text_font_label() const { return text_font_; }
  wxStaticText* bar_code_font_label() const { return bar_code_font_; }
  wxButton* apply_button() const { return apply_; }
  wxSpinCtrl* expiry_field() const { return expiry_; }
  wxTextCtrl* width_field() const { return width_; }
  wxTextCtrl* height_field() const { return height_; }
  const LabelSettings& edited() const { return edited_; }

  // Reads the controls into the edited values.
  void ReadControls();
  bool Apply();

 private:
  void CreateControls();
  void LoadSizes(const std::filesystem::path& catalogue);
  // The font dialog on `font`; a chosen font replaces it and shows beside its button.
  void OnFont(FontSetting& font, wxStaticText* shown);
  void OnLabelSize();
  void OnPrinter();
  void UpdateCalibrateButton();
  void Changed();

  CLabelWindow& window_;
  LabelSettings edited_;
  std::vector<LabelSize> sizes_list_;
  std::vector<PrintQueue> queues_;
  std::optional<PrinterLanguage> calibration_;
  wxTextCtrl* width_ = nullptr;
  wxTextCtrl* height_ = nullptr;
  wxTextCtrl* offset_ = nullptr;
  wxChoice* sizes_ = nullptr;
  wxButton* text_font_button_ = nullptr;
  wxStaticText* text_font_ = nullptr;
  wxButton* bar_code_font_button_ = nullptr;
  wxStaticText* bar_code_font_ = nullptr;
  wxCheckBox* portrait_ = nullptr;
  wxCheckBox* landscape_ = nullptr;
  wxChoice* printers_ = nullptr;
  wxButton* calibrate_ = nullptr;
  wxSpinCtrl* expiry_ = nullptr;
  wxCheckBox* close_ = nullptr;
  wxButton* apply_ = nullptr;
};

}  // namespace kelo::label
