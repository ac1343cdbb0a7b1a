/*
 * Shows a label for checking and printing, with its fields in a grid, a count, and a preview. One
 * look held by the window feeds all of them: loading a row, editing the remark or applying
 * settings changes that look and then redraws the preview, and printing hands the same look on. A
 * direct label comes with the start's arguments, while the other modes read their rows from the
 * job database by label id. For a job, a second window lists the rows, loads the selected one into
 * the main window and stays attached to its left side. A stock-out job builds no controls, so
 * methods it shares with the other modes check for them first.
 */
#include "programs/kelolabel/program/label_window.h"

#include <wx/aboutdlg.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <charconv>
#include <filesystem>

#include "engines/internet/http_client.h"
#include "kits/companion/launcher/program_launcher.h"
#include "programs/kelolabel/core/label_lines.h"
#include "programs/kelolabel/program/language.h"
#include "programs/kelolabel/program/label_print.h"
#include "programs/kelolabel/program/order_sheet.h"
#include "programs/kelolabel/program/settings_dialog.h"
#include "programs/kelolabel/program/waiting_frame.h"
#include "programs/kelolabel/core/printer_setup.h"
#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::label {
namespace {

enum : int {
  kIdPrint = 6002,
  kIdAbort = 6003,
  kIdSettings = 6004,
  kIdQuit = 6005,
  kIdAbout = 6007,
  kIdCount = 6008,
  kIdGrid = 6009,
  kIdPlus = 6010,
  kIdMinus = 6011,
  kIdOrderForm = 6012,
  kIdManual = 6013,
  kIdJobList = 6000,
  // The banner and the preview share it; both are held, never looked up.
  kIdPicture = 5105,
};

constexpr int kWindowWidth = 456;
constexpr int kWindowHeight = 620;
constexpr int kBannerWidth = 449;
constexpr int kBannerHeight = 73;
constexpr int kOverviewWidth = 300;

// A line the look does not have reads as empty, so the grid can ask for any index.
std::string Line(const LabelLook& look, std::size_t i) { return i < look.lines.size() ? look.lines[i] : std::string(); }

// "Pump, 123" gives "Pump"; a text without a comma comes back whole.
std::string BeforeComma(const std::string& text) { return text.substr(0, text.find(',')); }

// "Pump,  123, B" gives "123, B": the first comma splits and the spaces after it are dropped.
// Without a comma, or with nothing but spaces behind it, the result is empty.
std::string AfterComma(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return {};
  const std::size_t start = text.find_first_not_of(' ', comma + 1);
  return start == std::string::npos ? std::string() : text.substr(start);
}

// Splits at the first dash, so "P-2024-7" gives "2024-7". A text without a dash gives an empty
// result, not the whole text as BeforeComma does.
std::string AfterDash(const std::string& text) {
  const std::size_t dash = text.find('-');
  return dash == std::string::npos ? std::string() : text.substr(dash + 1);
}

// The program's own banner: its name on a blue band beside a label roll.
wxBitmap BannerPicture() {
  wxBitmap banner(kBannerWidth, kBannerHeight, 24);
  wxMemoryDC dc(banner);
  dc.GradientFillLinear(wxRect(0, 0, kBannerWidth, kBannerHeight), wxColour(0, 58, 112), wxColour(60, 140, 200));
  dc.SetPen(wxPen(*wxWHITE, 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawCircle(40, kBannerHeight / 2, 24);
  dc.DrawCircle(40, kBannerHeight / 2, 9);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(40, kBannerHeight / 2 + 14, 56, 10);
  dc.SetTextForeground(*wxWHITE);
  dc.SetFont(wxFont(wxFontInfo(22).Family(wxFONTFAMILY_SWISS).Bold()));
  dc.DrawText("KeloLabel", 112, 12);
  dc.SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS)));
  dc.DrawText(kLabelProgramVersion, 114, 50);
  // Releases the bitmap from the context before it is handed out.
  dc.SelectObject(wxNullBitmap);
  return banner;
}

// `name` is the key by which handlers find the field again, such as "REMARK", and must stay the
// same in every language; `label` is the translated text the user sees.
void AddText(wxPropertyGrid* grid, const char* name, const char* label, const std::string& value, bool editable) {
  wxPGProperty* property = grid->Append(new wxStringProperty(kelo::ui::Tr(label), name, wxString::FromUTF8(value)));  // the grid owns it
  if (!editable) property->Enable(false);
}

// The number the field holds; anything below one is one.
int CountOf(const wxString& text) {
  const std::string digits = text.ToStdString();
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text has to be a number: an empty field, "12x", "0" and a value too large for an int
  // all give 1.
  if (error != std::errc() || end != digits.data() + digits.size() || value < 1) return 1;
  return value;
}

}  // namespace

// Builds the window in a fixed order: the look from the start's settings and arguments, the job's
// ids, the first row, then the controls that display them.
CLabelWindow::CLabelWindow(StartUp& start)
    : wxFrame(nullptr, wxID_ANY, "KeloLabel", wxDefaultPosition, wxSize(kWindowWidth, kWindowHeight),
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP, "frame"),
      start_(start) {
  look_.settings = start.settings;
  look_.mode = start.intake.mode;
  look_.lines = start.intake.direct.lines;
  look_.extra_line = start.intake.direct.extra_line;
  // A stored count of zero or less starts as one copy.
  copies_ = std::max(1, start.settings.page_count);
  if (look_.mode != LabelMode::kDirect && start.database) {
    const LabelIds ids = ReadLabelIds(*start.database);
    // A failed read is reported, and the window still opens with whatever ids came back.
    if (!ids.error.empty()) ui::ShowMessageBox(this, ids.error, "Message", ui::MB_OK);
    label_ids_ = ids.ids;
  }
  if (look_.mode == LabelMode::kStockOut) {
    // A stock-out window stays a bare frame of one pixel: no menus, grid, preview or overview are
    // made for it.
    SetSize(1, 1);
    return;
  }
  CreateMenus();
  // Loaded before the controls exist, so that they are created with the first row's texts and
  // copies. ShowLabelRow therefore has to cope with controls that are still missing.
  if (!label_ids_.empty() && !ShowLabelRow(label_ids_.front()))
    ui::ShowMessageBox(this, Translated("Error: couldn't create label"), Translated("Error"), ui::MB_OK | ui::MB_ICONERROR);
  CreateControls();
  SetTitle(wxString::FromUTF8("KeloLabel - " + BeforeComma(Line(look_, 0))));
  CentreOnScreen();
  Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
    OnMoved();
    // Lets the toolkit handle the move as well.
    event.Skip();
  });
  // Made last, because the overview takes its height and position from the finished window.
  if (!label_ids_.empty() && start.database)
    overview_ = ui::MakeTopLevelWindow<CPrintJobOverview>(*this, *start.database, label_ids_);
}

CLabelWindow::~CLabelWindow() {
  // The dialogs are the window's children: they go before it does.
  settings_.reset();
  overview_.reset();
}

void CLabelWindow::CreateMenus() {
  auto* bar = new wxMenuBar;  // the frame owns its bar, the bar its menus
  auto* settings = new wxMenu;
  settings->Append(kIdSettings, _("Label"));
  settings->AppendSeparator();
  settings->Append(kIdQuit, _("Quit\tALT-F4"));
  bar->Append(settings, _("Settings"));
  auto* reorder = new wxMenu;
  reorder->Append(kIdOrderForm, _("Show order form"));
  bar->Append(reorder, _("labels reorder"));
  auto* help = new wxMenu;
  help->Append(kIdManual, _("Howto install label roll and ribbon"));
  help->AppendSeparator();
  help->Append(kIdAbout, _("About KeloLabel"));
  bar->Append(help, "?");
  SetMenuBar(bar);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, kIdQuit);
  // False, because the user asked for the dialog; the program's start passes true when no printer
  // is set.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OpenSettings(false); }, kIdSettings);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnOrderForm(); }, kIdOrderForm);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnManual(); }, kIdManual);
  Bind(wxEVT_MENU, [](wxCommandEvent&) {
    wxAboutDialogInfo about;
    about.SetName(_("KeloLabel"));
    about.SetVersion(kLabelProgramVersion);
    about.SetCopyright(wxString::Format("(C) Quorvane %d", wxDateTime::Now().GetYear()));
    wxAboutBox(about);
  }, kIdAbout);
}

// Lays out banner, grid, preview and button row from top to bottom. It expects the look and the
// copies to be loaded, since the grid, the preview and the count take their first values from
// them.
void CLabelWindow::CreateControls() {
  auto* panel = ui::MakeChildWindow<wxPanel>(this);
  auto* column = new wxBoxSizer(wxVERTICAL);  // the panel owns its sizers
  banner_ = ui::MakeChildWindow<wxStaticBitmap>(panel, kIdPicture, BannerPicture());
  column->Add(banner_, 0, wxALIGN_CENTER);
  grid_ = ui::MakeChildWindow<wxPropertyGrid>(panel, kIdGrid, wxDefaultPosition, wxSize(kWindowWidth, -1),
                                              wxPG_DEFAULT_STYLE);
  FillGrid();
  grid_->Bind(wxEVT_PG_CHANGED, &CLabelWindow::OnRemarkChanged, this);
  column->Add(grid_, 1, wxEXPAND);
  preview_ = ui::MakeChildWindow<wxStaticBitmap>(panel, kIdPicture, RenderPreview(look_));
  column->Add(preview_, 0, wxALIGN_CENTER);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* abort = ui::MakeChildWindow<wxButton>(panel, kIdAbort, _("Abort"));
  abort->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
  row->Add(abort, 0, wxALL, 4);
  row->AddStretchSpacer();
  auto* count_label = ui::MakeChildWindow<wxStaticText>(panel, wxID_ANY, _("Count: "));
  row->Add(count_label, 0, wxALIGN_CENTER_VERTICAL);
  // The process-enter style is what makes the field report Enter, which prints; the validator lets
  // only digits be typed.
  count_ = ui::MakeChildWindow<wxTextCtrl>(panel, kIdCount, wxString::Format("%d", copies_), wxDefaultPosition,
                                           wxSize(35, -1), wxTE_PROCESS_ENTER, wxTextValidator(wxFILTER_DIGITS));
  // Two digits limit a typed count to 99 for a direct label.
  if (look_.mode == LabelMode::kDirect) count_->SetMaxLength(2);
  count_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnCountChanged(); });
  count_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { PrintJob(); });
  // The hook sees Tab and Escape before the toolkit uses them for moving between controls.
  count_->Bind(wxEVT_CHAR_HOOK, &CLabelWindow::OnCountKey, this);
  row->Add(count_, 0, wxALIGN_CENTER_VERTICAL);
  plus_ = ui::MakeChildWindow<wxButton>(panel, kIdPlus, "+", wxDefaultPosition, wxSize(30, -1), wxBU_EXACTFIT);
  // Stops at the highest count allowed, as the minus button stops at one.
  plus_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetCopies(std::min(kMaxCopies, copies_ + 1)); });
  row->Add(plus_, 0, wxALIGN_CENTER_VERTICAL);
  minus_ = ui::MakeChildWindow<wxButton>(panel, kIdMinus, "-", wxDefaultPosition, wxSize(30, -1), wxBU_EXACTFIT);
  minus_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetCopies(std::max(1, copies_ - 1)); });
  row->Add(minus_, 0, wxALIGN_CENTER_VERTICAL);
  row->AddStretchSpacer();
  print_ = ui::MakeChildWindow<wxButton>(panel, kIdPrint, _("Print"));
  print_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PrintJob(); });
  row->Add(print_, 0, wxALL, 4);
  column->Add(row, 0, wxEXPAND);
  panel->SetSizer(column);

  // A job's copies are its rows' own.
  const bool job = look_.mode != LabelMode::kDirect;
  for (wxWindow* control : {static_cast<wxWindow*>(count_label), static_cast<wxWindow*>(count_),
                            static_cast<wxWindow*>(plus_), static_cast<wxWindow*>(minus_)})
    control->Enable(!job);
  if (job) {
    // The count is disabled for a job, so the focus goes to the Print button.
    print_->SetFocus();
  } else {
    count_->SetFocus();
    // With everything selected, the first digit typed replaces the old count.
    count_->SelectAll();
  }
}

// Rebuilds the grid from the look. Which line holds which field depends on the mode, so a change
// in the order of a mode's lines has to be followed here.
void CLabelWindow::FillGrid() {
  // The first row is loaded before the grid is created; CreateControls fills it later.
  if (grid_ == nullptr) return;
  grid_->Clear();
  grid_->Append(new wxPropertyCategory(_("Label")));  // the grid owns it
  switch (look_.mode) {
    case LabelMode::kDirect:
      AddText(grid_, "MedDev", "Medical device", BeforeComma(Line(look_, 0)), false);
      AddText(grid_, "Serial", "Serial number", AfterComma(Line(look_, 0)), false);
      AddText(grid_, "Batch", "Charge number", Line(look_, 2), false);
      AddText(grid_, "Person", "Released by", Line(look_, 3), false);
      AddText(grid_, "REMARK", "Remark", Line(look_, 4), true);
      break;
    case LabelMode::kRelease:
      AddText(grid_, "MedDev", "Medical device", BeforeComma(Line(look_, 0)), false);
      AddText(grid_, "Serial", "Serial number", AfterComma(Line(look_, 0)), false);
      AddText(grid_, "Batch", "Process number", AfterDash(Line(look_, 5)), false);
      AddText(grid_, "Person", "Released by", Line(look_, 2), false);
      AddText(grid_, "REMARK", "Description", Line(look_, 4), false);
      break;
    case LabelMode::kPack:
      // Drops the first 12 bytes of the line, so 17 bytes leave the last 5. The minimum keeps
      // substr from throwing on a shorter line, which gives an empty field.
      AddText(grid_, "Packer", "Gepackt von", Line(look_, 0).substr(std::min<std::size_t>(12, Line(look_, 0).size())),
              false);
      AddText(grid_, "Date", "Datum", Line(look_, 1), false);
      AddText(grid_, "Med", "Medizinprodukt", Line(look_, 3), false);
      AddText(grid_, "Code", "Barcode", Line(look_, 4), false);
      break;
    case LabelMode::kStockOut:
      break;
  }
}

// Loads one row of the job into the look and refreshes what shows it. On failure it returns false
// and leaves the label shown before unchanged.
bool CLabelWindow::ShowLabelRow(std::int64_t id) {
  if (!start_.database) return false;
  const RowRead read = ReadLabelRow(*start_.database, look_.mode, id);
  if (!read.ok) {
    if (!read.error.empty()) ui::ShowMessageBox(this, read.error, "Message", ui::MB_OK);
    return false;
  }
  look_.lines = read.row.lines;
  look_.row_bar_code = read.row.bar_code;
  // The row's own expiry days replace the settings' value in the look.
  look_.settings.expiry_days = read.row.expiry_days;
  copies_ = read.row.copies;
  // ChangeValue raises no text event, so OnCountChanged does not run for a count set by the
  // program.
  if (count_ != nullptr) count_->ChangeValue(wxString::Format("%d", copies_));
  FillGrid();
  UpdatePreview();
  return true;
}

// Prints the direct label or all rows of the job, not just the row on display. Returns whether the
// print job was accepted, which the program's start turns into its exit code for a stock-out job.
bool CLabelWindow::PrintJob() {
  const PrintFormat format = FormatOfPrinter(look_.settings.printer);
  ui::TopLevelWindowPtr<CWaitingFrame> waiting;
  if (look_.mode != LabelMode::kStockOut) {
    waiting = ui::MakeTopLevelWindow<CWaitingFrame>(
        this, Translated("Printing..."), ProgressClipArchive(start_.program_folder));
    waiting->Show();
    // Paints the waiting frame at once, because printing keeps the event loop from running until
    // it is done.
    waiting->Update();
  }
  const PrintRun run = PrintLabels(look_, copies_, start_.database.get(), label_ids_, format, this);
  // Taken down before the outcome is looked at, so it goes after a failed print too.
  waiting.reset();
  // After a failure the count is not saved and the window stays open, so the user can try again.
  if (!run.outcome.ok) return false;
  // A count that could not be saved is logged; the labels are printed, so the call still succeeds.
  if (const std::string failure = SavePageCount(copies_); !failure.empty()) start_.log.push_back(failure);
  if (look_.settings.close_after_print) Close();
  return true;
}

// Takes over new settings for the label on display and redraws the preview.
void CLabelWindow::ApplySettings(const LabelSettings& settings) {
  look_.settings = settings;
  if (look_.lines.size() >= 2 && !look_.lines[1].empty())
    look_.lines[1] = WithExpiryDays(look_.lines[1], settings.expiry_days);
  UpdatePreview();
}

// Creates the dialog on first use and shows the same one again later, so `no_printer` counts only
// for the call that creates it. The window keeps ownership of the dialog it returns.
CSettingsDialog* CLabelWindow::OpenSettings(bool no_printer) {
  if (!settings_) settings_ = ui::MakeTopLevelWindow<CSettingsDialog>(*this, CatalogueFile(), no_printer);
  settings_->Show();
  return settings_.get();
}

// "DE" selects the German catalogue, every other language the English one.
std::filesystem::path CLabelWindow::CatalogueFile() const {
  const char* name = start_.intake.language == "DE" ? "order_deu.xml" : "order_gbr.xml";
  return std::filesystem::path(start_.program_folder) / "Kelolabel" / "order" / name;
}

void CLabelWindow::UpdatePreview() {
  // The preview is missing while the first row loads.
  if (preview_ != nullptr) preview_->SetBitmap(RenderPreview(look_));
}

// Sets the count and the field together. The buttons pass a value already kept in range, and
// ChangeValue keeps the change from coming back through OnCountChanged.
void CLabelWindow::SetCopies(int copies) {
  copies_ = copies;
  count_->ChangeValue(wxString::Format("%d", copies_));
}

void CLabelWindow::OnCountChanged() {
  long from = 0;
  long to = 0;
  count_->GetSelection(&from, &to);
  // An emptied field counts as one copy, though the field itself is left empty for the user to go
  // on typing.
  copies_ = CountOf(from != to ? count_->GetStringSelection() : count_->GetValue());
}

void CLabelWindow::OnCountKey(wxKeyEvent& event) {
  // Escape in the count field closes the window just as Abort does.
  if (event.GetKeyCode() == WXK_ESCAPE) {
    Close();
    return;
  }
  // Tab jumps straight to the remark and opens it for typing. If the grid has no such field, the
  // key falls through to its normal use.
  if (event.GetKeyCode() == WXK_TAB && grid_ != nullptr) {
    if (wxPGProperty* remark = grid_->GetProperty("REMARK")) {
      grid_->SetFocus();
      grid_->SelectProperty(remark, true);
      return;
    }
  }
  // Passes all other keys on; without this no digit would reach the field.
  event.Skip();
}

void CLabelWindow::OnRemarkChanged(wxPropertyGridEvent& event) {
  // Only a direct label keeps its remark in the look from the grid; a job's texts come from its
  // rows.
  if (look_.mode != LabelMode::kDirect || event.GetPropertyName() != "REMARK") return;
  // A label given with fewer lines is filled up with empty ones, so that index 4 exists.
  if (look_.lines.size() < 5) look_.lines.resize(5);
  // Stored as UTF-8, as the grid and the layout read the lines back with FromUTF8.
  look_.lines[4] = event.GetPropertyValue().GetString().utf8_string();
  UpdatePreview();
}

void CLabelWindow::OnOrderForm() {
  // The client lives as long as this call, which lends it to the order sheet.
  const std::unique_ptr<internet::HttpClient> client = internet::CreateCurlHttpClient();
  if (!ShowOrderSheet(*client, OrderSheetRequest(look_.settings.web_server, start_.intake.language), this))
    start_.log.push_back("order sheet not shown");
}

void CLabelWindow::OnManual() {
  const std::string name = start_.intake.language == "DE" ? "install-label-roll-de.pdf" : "install-label-roll-en.pdf";
  const std::filesystem::path manual = std::filesystem::path(start_.program_folder) / "Kelolabel" / "manual" / name;
  // Hands the manual to the desktop's own viewer; a failed start goes to the log without a box.
  if (!app::CurrentProgramLauncher().StartCompanion("xdg-open", {manual.string()}))
    start_.log.push_back("the manual " + manual.string() + " could not be opened");
}

void CLabelWindow::OnMoved() {
  // Direct labels have no overview, and the window can also move before one has been made.
  if (overview_) overview_->PlaceBeside();
}

// Lists one entry for each label id, in the order of the ids, in a dialog as high as the main
// window.
CPrintJobOverview::CPrintJobOverview(CLabelWindow& window, const sqlite::Database& database,
                                     const std::vector<std::int64_t>& ids)
    : wxDialog(&window, wxID_ANY, _("KeloLabel - Printjobs"), wxDefaultPosition,
               wxSize(kOverviewWidth, window.GetSize().GetHeight()), wxCAPTION, "dialog"),
      window_(window),
      ids_(ids) {
  auto* panel = ui::MakeChildWindow<wxPanel>(this);
  panel->SetBackgroundColour(*wxWHITE);
  list_ = ui::MakeChildWindow<wxListCtrl>(panel, kIdJobList, wxDefaultPosition, wxDefaultSize,
                                          wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
  list_->InsertColumn(0, _("Printjob overview"), wxLIST_FORMAT_LEFT, 270);
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    // These values stay if the query fails or finds no row: the entry then has an empty name and
    // quantity 0, but still takes its place in the list.
    std::string name;
    long long quantity = 0;
    if (std::optional<sqlite::Statement> row =
            database.Prepare("SELECT MedProdName, Count FROM OrlanData WHERE LabelID = ?");
        row && row->BindInt64(1, ids_[i]) && row->Step() == sqlite::Statement::StepResult::kRow) {
      name = row->ColumnText(0);
      quantity = row->ColumnInt64(1);
    }
    // The entry's index equals the id's index, which the selection handler relies on; skipping a
    // row here would make later entries load the wrong label.
    list_->InsertItem(static_cast<long>(i), wxString::FromUTF8(name + ", " + Translated("Label quantity: ") + std::to_string(quantity)));
  }
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    const long index = event.GetIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < ids_.size()) window_.ShowLabelRow(ids_[index]);
  });
  auto* inner = new wxBoxSizer(wxVERTICAL);  // the panel owns it
  inner->Add(list_, 1, wxEXPAND);
  panel->SetSizer(inner);
  auto* outer = new wxBoxSizer(wxVERTICAL);  // the dialog owns it
  outer->Add(panel, 1, wxEXPAND);
  SetSizer(outer);
  // Dragging the overview sends it back to its place, so it cannot be parted from the main window.
  Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
    PlaceBeside();
    event.Skip();
  });
  PlaceBeside();
  Show();
}

void CPrintJobOverview::PlaceBeside() {
  // Its right edge meets the window's left edge: a window at x = 600 and an overview 300 wide give
  // x = 300, at the same height.
  const wxPoint wanted = window_.GetPosition() - wxPoint(GetSize().GetWidth(), 0);
  // Moving raises another move event, which calls this again; the comparison ends that circle once
  // the place is reached.
  if (GetPosition() != wanted) Move(wanted);
}

}  // namespace kelo::label
