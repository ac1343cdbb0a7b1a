/*
 * Lets the user edit a private copy of the window's label settings and hands it back through the
 * window's ApplySettings. Text fields, boxes and the spin control are read into the copy only by
 * ReadControls, while font and printer choices write to it directly. Picking a label size or a
 * printer reaches the window at once; the other edits wait for Apply or OK, which also store them.
 * The constructor's order matters: the sizes must be loaded before the controls that list them,
 * and the calibrate button must exist before it is updated.
 */
#include "programs/kelolabel/program/settings_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <fstream>
#include <iterator>

#include "programs/kelolabel/core/label_table.h"
#include "programs/kelolabel/program/label_print.h"
#include "programs/kelolabel/program/label_layout.h"
#include "programs/kelolabel/program/language.h"
#include "programs/kelolabel/program/label_window.h"
#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"

namespace kelo::label {
namespace {

enum : int {
  kIdCancel = 6000,
  kIdApply = 6001,
  kIdOk = 5001,
  kIdWidth = 6002,
  kIdHeight = 6003,
  kIdTextFont = 6004,
  kIdBarCodeFont = 6005,
  kIdLandscape = 6006,
  kIdPortrait = 6007,
  kIdPrinter = 6008,
  kIdClose = 6009,
  kIdExpiry = 6010,
  kIdOffset = 6011,
  kIdSize = 6012,
  kIdCalibrate = 6013,
};

// Decimal text without grouping, which the digit-only fields accept and NumberOf can read back.
wxString Number(int value) { return wxString::Format("%d", value); }

// A label has a size: an empty or zero width or height keeps the last one.
int NumberOf(const wxTextCtrl* field, int fallback, long least) {
  // Width and height pass 1 as the least value and the offset passes 0, so "0" is a valid offset
  // but leaves a width of 62 at 62. An empty field fails ToLong and keeps the fallback too.
  long value = 0;
  return field->GetValue().ToLong(&value) && value >= least ? static_cast<int>(value) : fallback;
}

wxString FontText(const FontSetting& font) { return wxString::FromUTF8(font.face) + ", " + Number(font.size); }

}  // namespace

CSettingsDialog::CSettingsDialog(CLabelWindow& window, const std::filesystem::path& catalogue, bool no_printer)
    : wxDialog(&window, wxID_ANY, _("KeloLabel - Settings"), wxDefaultPosition, wxSize(380, 530),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      window_(window),
      edited_(window.look().settings),
      queues_(ListPrintQueues()) {
  LoadSizes(catalogue);
  CreateControls();
  UpdateCalibrateButton();
  if (no_printer) {
    CentreOnScreen();
  } else {
    // The dialog's left edge meets the window's right edge: a window at x 100 that is 600 wide
    // puts it at x 700, with the tops level.
    Move(window.GetPosition() + wxPoint(window.GetSize().GetWidth(), 0));
  }
}

void CSettingsDialog::LoadSizes(const std::filesystem::path& catalogue) {
  std::ifstream in(catalogue, std::ios::binary);
  if (!in) {
    // The box hangs on the main window because this dialog is still under construction. After
    // either failure the list stays empty and the dialog works on with sizes typed by hand.
    ui::ShowMessageBox(&window_, Translated("Error reading information file."), Translated("Error"), ui::MB_OK | ui::MB_ICONERROR);
    return;
  }
  const LabelCatalogue read = ReadLabelCatalogue(std::string(std::istreambuf_iterator<char>(in), {}));
  if (!read.read) {
    ui::ShowMessageBox(&window_, Translated("Xml data file is no valid xml document. Can't init label data"), Translated("Error"),
                       ui::MB_OK | ui::MB_ICONERROR);
    return;
  }
  // Entries that don't parse are skipped, so positions in sizes_list_ can differ from those in the
  // catalogue; the choice is therefore filled from sizes_list_.
  for (const std::string& entry : read.entries)
    if (std::optional<LabelSize> size = ParseLabelSize(entry)) sizes_list_.push_back(std::move(*size));
}

void CSettingsDialog::CreateControls() {
  auto* panel = ui::MakeChildWindow<wxPanel>(this);
  panel->SetBackgroundColour(*wxWHITE);
  const wxTextValidator digits(wxFILTER_DIGITS);
  ui::MakeChildWindow<wxStaticBox>(panel, wxID_ANY, _("Size"), wxPoint(5, 5), wxSize(360, 130));
  ui::MakeChildWindow<wxStaticText>(panel, wxID_ANY, _("Width"), wxPoint(15, 28));
  width_ = ui::MakeChildWindow<wxTextCtrl>(panel, kIdWidth, Number(edited_.width_mm), wxPoint(70, 25), wxSize(50, -1),
                                           0, digits);
  ui::MakeChildWindow<wxStaticText>(panel, wxID_ANY, _("mm"), wxPoint(125, 28));
  ui::MakeChildWindow<wxStaticText>(panel, wxID_ANY, _("Height"), wxPoint(15, 58));
  height_ = ui::MakeChildWindow<wxTextCtrl>(panel, kIdHeight, Number(edited_.height_mm), wxPoint(70, 55),
                                            wxSize(50, -1), 0, digits);
  ui::MakeChildWindow<wxStaticText>(panel, wxID_ANY, _("mm"), wxPoint(125, 58));
  ui::MakeChildWindow<wxStaticText>(panel, wxID_ANY, _("Offset"), wxPoint(190, 28));
  offset_ = ui::MakeChildWindow<wxTextCtrl>(panel, kIdOffset, Number(edited_.offset_mm), wxPoint(245, 25),
                                            wxSize(50, -1), 0, digits);
  ui::MakeChildWindow<wxStaticText>(panel, wxID_ANY, _("mm"), wxPoint(300, 28));
  ui::MakeChildWindow<wxStaticText>(panel, wxID_ANY, _("Label:"), wxPoint(15, 83));
  for (wxTextCtrl* field : {width_, height_, offset_}) {
    // Three digits at most keep the values between 0 and 999, so the cast to int in NumberOf can't
    // overflow.
    field->SetMaxLength(3);
    field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Changed(); });
  }
  wxArrayString size_texts;
  // This prompt takes index 0 and shifts the sizes by one, which OnLabelSize undoes.
  size_texts.Add(_("Select your label size here"));
  for (const LabelSize& size : sizes_list_) size_texts.Add(wxString::FromUTF8(size.text));
  sizes_ = ui::MakeChildWindow<wxChoice>(panel, kIdSize, wxPoint(15, 100), wxSize(340, -1), size_texts);
  sizes_->SetSelection(0);
  sizes_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnLabelSize(); });

  ui::MakeChildWindow<wxStaticBox>(panel, wxID_ANY, _("Fonts"), wxPoint(5, 140), wxSize(360, 80));
  text_font_button_ = ui::MakeChildWindow<wxButton>(panel, kIdTextFont, _("Text"), wxPoint(15, 158), wxSize(90, 28));
  text_font_ = ui::MakeChildWindow<wxStaticText>(panel, wxID_ANY, FontText(edited_.text), wxPoint(115, 164));
  bar_code_font_button_ =
      ui::MakeChildWindow<wxButton>(panel, kIdBarCodeFont, _("Barcode"), wxPoint(15, 188), wxSize(90, 28));
  bar_code_font_ = ui::MakeChildWindow<wxStaticText>(panel, wxID_ANY, FontText(edited_.bar_code), wxPoint(115, 194));
  // The handler passes a reference into edited_, so OnFont changes the setting itself and one
  // function serves both fonts.
  text_font_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFont(edited_.text, text_font_); });
  bar_code_font_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFont(edited_.bar_code, bar_code_font_); });

  ui::MakeChildWindow<wxStaticBox>(panel, wxID_ANY, _("Orientation"), wxPoint(5, 225), wxSize(360, 70));
  portrait_ = ui::MakeChildWindow<wxCheckBox>(panel, kIdPortrait, _("Portrait"), wxPoint(15, 245));
  landscape_ = ui::MakeChildWindow<wxCheckBox>(panel, kIdLandscape, _("Landscape"), wxPoint(15, 270));
  // Only 2 means landscape; any other stored value shows as portrait and is written back as 1 by
  // ReadControls.
  portrait_->SetValue(edited_.orientation != 2);
  landscape_->SetValue(edited_.orientation == 2);
  portrait_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    // The two boxes act as a radio pair. SetValue sends no checkbox event, so the handlers don't
    // set each other off.
    landscape_->SetValue(!portrait_->GetValue());
    Changed();
  });
  landscape_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    portrait_->SetValue(!landscape_->GetValue());
    Changed();
  });

  ui::MakeChildWindow<wxStaticBox>(panel, wxID_ANY, _("Printer"), wxPoint(5, 300), wxSize(360, 80));
  wxArrayString printer_names;
  for (const std::string& name : PrinterChoices()) printer_names.Add(wxString::FromUTF8(name));
  printers_ = ui::MakeChildWindow<wxChoice>(panel, kIdPrinter, wxPoint(15, 320), wxSize(340, -1), printer_names);
  // A stored printer that is not among the choices can't be selected, and the first entry is shown
  // instead.
  if (!printers_->SetStringSelection(wxString::FromUTF8(edited_.printer))) printers_->SetSelection(0);
  printers_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPrinter(); });
  calibrate_ = ui::MakeChildWindow<wxButton>(panel, kIdCalibrate, _("Calibrate printer"), wxPoint(15, 350));
  // The button shows only while calibration_ holds a language; the check keeps the dereference
  // valid in any case.
  calibrate_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (calibration_) static_cast<void>(CalibratePrinter(edited_.printer, *calibration_, this));  // refusals are boxes
  });

  ui::MakeChildWindow<wxStaticBox>(panel, wxID_ANY, _("Expiration date"), wxPoint(5, 385), wxSize(360, 50));
  expiry_ = ui::MakeChildWindow<wxSpinCtrl>(panel, kIdExpiry, Number(edited_.expiry_days), wxPoint(15, 405),
                                            wxSize(130, -1), wxSP_ARROW_KEYS, 0, 1825, edited_.expiry_days);
  // In release mode the days can't be edited, yet ReadControls still reads the field, so the value
  // it was created with is carried along.
  expiry_->Enable(window_.look().mode != LabelMode::kRelease);
  expiry_->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { Changed(); });
  ui::MakeChildWindow<wxStaticText>(panel, wxID_ANY, _("Days"), wxPoint(150, 410));
  close_ = ui::MakeChildWindow<wxCheckBox>(panel, kIdClose, _("Automatically close window after printing"),
                                           wxPoint(15, 445));
  close_->SetValue(edited_.close_after_print);
  close_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Changed(); });

  auto* cancel = ui::MakeChildWindow<wxButton>(panel, kIdCancel, _("Cancel"), wxPoint(5, 470), wxSize(118, -1));
  apply_ = ui::MakeChildWindow<wxButton>(panel, kIdApply, _("Apply"), wxPoint(126, 470), wxSize(118, -1));
  auto* ok = ui::MakeChildWindow<wxButton>(panel, kIdOk, _("OK"), wxPoint(247, 470), wxSize(118, -1));
  // Nothing has been edited yet; Changed enables the button and a successful Apply disables it
  // again.
  apply_->Disable();
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); });
  apply_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
  // OK closes only after a successful store, so a failure leaves the dialog open with the edits in
  // place.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (Apply()) Hide();
  });
}

void CSettingsDialog::Changed() {
  // The handlers are bound before the Apply button is created, so an event in between would find
  // it null.
  if (apply_ != nullptr) apply_->Enable();
}

void CSettingsDialog::OnFont(FontSetting& font, wxStaticText* shown) {
  // The dialog starts from the current font, and cancelling it leaves setting, label and Apply
  // button as they were.
  const std::optional<ui::FontChoice> chosen = ui::GetDialogProvider().ChooseFont({this, ChoiceOfFont(font)});
  if (!chosen) return;
  font = FontOfChoice(*chosen);
  shown->SetLabel(FontText(font));
  Changed();
}

void CSettingsDialog::OnLabelSize() {
  const int chosen = sizes_->GetSelection();
  // Index 0 is the prompt and no selection is -1, so both end here. With five sizes, choice 3
  // passes and reads sizes_list_[2].
  if (chosen < 1 || static_cast<std::size_t>(chosen) > sizes_list_.size()) return;
  const LabelSize& size = sizes_list_[static_cast<std::size_t>(chosen - 1)];
  // ChangeValue, unlike SetValue, sends no text event; Changed is called once at the end instead.
  width_->ChangeValue(Number(size.width_mm));
  height_->ChangeValue(Number(size.height_mm));
  // The text size follows the label and replaces one picked earlier in the font dialog; the face
  // stays.
  edited_.text.size = TextSizeForLabel(size.width_mm, size.height_mm);
  text_font_->SetLabel(FontText(edited_.text));
  // Must follow the field updates, as it takes width and height from them. It also gathers the
  // other pending edits, so the window receives those together with the size.
  ReadControls();
  window_.ApplySettings(edited_);
  Changed();
}

void CSettingsDialog::OnPrinter() {
  edited_.printer = printers_->GetStringSelection().utf8_string();
  // Starts from the window's own settings, not from edited_, so only the printer changes there and
  // other unapplied edits stay in the dialog.
  LabelSettings shown = window_.look().settings;
  shown.printer = edited_.printer;
  window_.ApplySettings(shown);
  UpdateCalibrateButton();
  Changed();
}

void CSettingsDialog::UpdateCalibrateButton() {
  // Cleared first, so a printer that matches no queue hides the button instead of keeping the
  // previous printer's language. The queues were listed once, when the dialog was made.
  calibration_.reset();
  for (const PrintQueue& queue : queues_)
    if (queue.name == edited_.printer) calibration_ = CalibrationLanguage(queue, LoadPrinterSetup(queue.name));
  calibrate_->Show(calibration_.has_value());
}

void CSettingsDialog::ReadControls() {
  edited_.width_mm = NumberOf(width_, edited_.width_mm, 1);
  edited_.height_mm = NumberOf(height_, edited_.height_mm, 1);
  edited_.offset_mm = NumberOf(offset_, edited_.offset_mm, 0);
  // The click handlers keep one box ticked; should both be clear, portrait wins and the box is set
  // to match the value stored.
  if (!portrait_->GetValue() && !landscape_->GetValue()) portrait_->SetValue(true);
  edited_.orientation = portrait_->GetValue() ? 1 : 2;
  edited_.printer = printers_->GetStringSelection().utf8_string();
  edited_.expiry_days = expiry_->GetValue();
  edited_.close_after_print = close_->GetValue();
}

bool CSettingsDialog::Apply() {
  ReadControls();
  // The window takes the settings before they are stored, so after a failed save it already uses
  // them while the Apply button stays enabled for another try.
  window_.ApplySettings(edited_);
  LabelSettings stored = edited_;
  // The number of copies belongs to the window and is added only to the stored version; edited_
  // keeps the count it was created with.
  stored.page_count = window_.copies();
  if (const std::string failure = SaveLabelSettings(stored); !failure.empty()) {
    ui::ShowMessageBox(this, failure, Translated("Error"), ui::MB_OK | ui::MB_ICONERROR);
    return false;
  }
  apply_->Disable();
  return true;
}

}  // namespace kelo::label
