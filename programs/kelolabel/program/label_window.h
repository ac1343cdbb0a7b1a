// The label program's window: the label's data in a grid, its preview, the
// copies and the print button, the menus of the settings, the order sheet
// and the manual; beside it the print-job overview of a job's labels. A
// stock-out job is printed at once by a window the user never sees.
#pragma once

#include <wx/dialog.h>
#include <wx/frame.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/kelolabel/program/label_layout.h"
#include "programs/kelolabel/program/start_up.h"
#include "platform/ui/top_level_window.h"

class wxButton;
class wxListCtrl;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxStaticBitmap;
class wxTextCtrl;

namespace kelo::label {

inline constexpr int kMaxCopies = 99;

class CPrintJobOverview;
class CSettingsDialog;

class CLabelWindow : public wxFrame {
 public:
  // The start stays the caller's and outlives the window.
  explicit CLabelWindow(StartUp& start);
  ~CLabelWindow() override;

  // Loads the row and brings grid, count and preview up to date.
  bool ShowLabelRow(std::int64_t id);
  // One job of the label or of every row; false when nothing was sent.
  bool PrintJob();
  // The edited settings take effect: the preview shows them.
  void ApplySettings(const LabelSettings& settings);
  // The settings dialog, made on first use; without a printer centred on the screen.
  CSettingsDialog* OpenSettings(bool no_printer);
  // The label rolls' catalogue of the window's language.
  std::filesystem::path CatalogueFile() const;

  int copies() const { return copies_; }
  const LabelLook& look() const { return look_; }
  const std::vector<std::int64_t>& label_ids() const { return label_ids_; }
  wxTextCtrl* count_field() const { return count_; }
  wxButton* plus_button() const { return plus_; }
  wxButton* minus_button() const { return minus_; }
  wxButton* print_button() const { return print_; }
  wxPropertyGrid* grid() const { return grid_; }
  wxStaticBitmap* preview() const { return preview_; }
  wxStaticBitmap* banner() const { return banner_; }
  CPrintJobOverview* overview() const { return overview_.get(); }

 private:
  void CreateMenus();
  void CreateControls();
  void FillGrid();
  void UpdatePreview();
  void SetCopies(int copies);
  void OnCountChanged();
  void OnCountKey(wxKeyEvent& event);
  void OnRemarkChanged(wxPropertyGridEvent& event);
  void OnOrderForm();
  void OnManual();
  void OnMoved();

  StartUp& start_;
  LabelLook look_;
  std::vector<std::int64_t> label_ids_;
  int copies_ = 1;
  wxPropertyGrid* grid_ = nullptr;
  wxStaticBitmap* banner_ = nullptr;
  wxStaticBitmap* preview_ = nullptr;
  wxTextCtrl* count_ = nullptr;
  wxButton* plus_ = nullptr;
  wxButton* minus_ = nullptr;
  wxButton* print_ = nullptr;
  ui::TopLevelWindowPtr<CPrintJobOverview> overview_;
  ui::TopLevelWindowPtr<CSettingsDialog> settings_;
};

// The job's labels, "name, Label quantity: n" each, at the left edge of the
// main window; picking one shows it there.
class CPrintJobOverview : public wxDialog {
 public:
  CPrintJobOverview(CLabelWindow& window, const sqlite::Database& database, const std::vector<std::int64_t>& ids);

  wxListCtrl* list() const { return list_; }
  // Beside the main window, its right edge at the window's left edge.
  void PlaceBeside();

 private:
  CLabelWindow& window_;
  std::vector<std::int64_t> ids_;
  wxListCtrl* list_ = nullptr;
};

}  // namespace kelo::label
