/*
 * Builds the client's main window with its five notebook pages, routes their events and opens and
 * closes the controller connection. The page builders set the control pointers that the handlers
 * use, so the layout comes before the frame's bindings, and connecting comes last. Typed scans,
 * keystrokes caught by a list and charges picked in the patient view all arrive at OnScanEnter as
 * text-enter events. The two row models for assigned goods and materials decide whether the OK
 * buttons are enabled. However the window is closed, OnClose removes the files and drops the
 * connection.
 */
#include "programs/keloassign/window/client_frame.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dataview.h>
#include <wx/dcmemory.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <system_error>

#include <gtk/gtk.h>

#include "programs/keloassign/core/client_log.h"
#include "programs/keloassign/core/discovery.h"
#include "programs/keloassign/window/settings_dialog.h"
#include "programs/keloassign/window/text_window.h"
#include "programs/keloassign/window/waiting_window.h"
#include "programs/keloassign/window/window_ids.h"
#include "kits/companion/erp/web_service_handler.h"
#include "kits/companion/launcher/program_launcher.h"
#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::assign {
namespace {

using kelo::ui::MakeChildWindow;
using kelo::ui::Tr;
using kelo::ui::TrUtf8;

const wxSize kFrameSize(800, 587);
const wxSize kBannerSize(800, 63);
// wxRESIZE_BORDER is not among the styles, so the frame's edges are not meant for dragging; the
// maximize box is still offered.
constexpr long kFrameStyle =
    wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxFULL_REPAINT_ON_RESIZE;
// The time after a mouse release on the remark list in which a further release does not open the
// remark prompt; see OnRemarkRelease.
constexpr int kRemarkGuardMs = 1000;
constexpr int kColumnWidth = 170;
const wxColour kScanBackground("#f6ffff");
constexpr const char* kPatientLabels[] = {"Practice-ID", "Patient-ID", "Last name",    "First name", "Birthday",
                                          "Sex",         "Doctor",     "Street",       "ZIP",        "City",
                                          "Insurance",   "Insurance-ID", "Insurance-Nr"};

int ShowBox(wxWindow* parent, const char* text, const char* title, UINT type) {
  return kelo::ui::ShowMessageBox(parent, TrUtf8(text), TrUtf8(title), type);
}

wxFont ArialBold(int points) { return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial"); }

wxStaticText* Title(wxWindow* parent, const char* text, int points) {
  auto* title = MakeChildWindow<wxStaticText>(parent, wxID_ANY, Tr(text));
  title->SetFont(ArialBold(points));
  title->SetForegroundColour(*wxBLACK);
  // A hidden page measures its labels in the old font.
  title->SetMinSize(title->GetTextExtent(title->GetLabel()));
  return title;
}

// wxTE_PROCESS_ENTER is what makes the control send wxEVT_TEXT_ENTER. Without it the Enter that
// ends a typed or scanned code would not reach OnScanEnter.
wxTextCtrl* ScanField(wxWindow* parent, int id) {
  auto* field = MakeChildWindow<wxTextCtrl>(parent, id, wxString(), wxDefaultPosition, wxSize(300, -1),
                                            wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
  field->SetBackgroundColour(kScanBackground);
  field->SetFont(ArialBold(14));
  // Sized again after the font change: the width stays 300, while -1 lets the control work out the
  // height that the 14-point font needs.
  field->SetInitialSize(wxSize(300, -1));
  return field;
}

wxButton* PageButton(wxWindow* parent, int id, const char* text, bool enabled = true) {
  auto* button = MakeChildWindow<wxButton>(parent, id, Tr(text));
  button->SetFont(ArialBold(10));
  button->Enable(enabled);
  return button;
}

// OK starts disabled and is switched by EnableSendButtons, which looks each button up by id. Every
// page therefore passes its own entry of kSendOk, while a cancel id can be shared by several
// pages, since nothing looks those buttons up.
wxSizer* ButtonRow(wxWindow* parent, int cancel_id, int ok_id) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddStretchSpacer();
  row->Add(PageButton(parent, cancel_id, "Cancel"), 0, wxALL, 2);
  row->Add(PageButton(parent, ok_id, "OK", false), 0, wxALL, 2);
  return row;
}

// The rows are disabled to make them read-only, and the disabled text colour is set to black so
// that they don't look greyed out. The first row's name is "prog" and the second's "CHARGE",
// whatever labels the page gives them.
wxPropertyGrid* InfoGrid(wxWindow* parent, int id, const char* first, const char* second) {
  auto* grid = MakeChildWindow<wxPropertyGrid>(parent, id, wxDefaultPosition, wxSize(300, 80),
                                               static_cast<long>(wxBORDER_SIMPLE) | wxPG_SPLITTER_AUTO_CENTER);
  grid->SetCellDisabledTextColour(*wxBLACK);
  grid->Append(new wxPropertyCategory(Tr("Information"), "1"));
  grid->Append(new wxStringProperty(Tr(first), "prog"))->Enable(false);
  grid->Append(new wxStringProperty(Tr(second), "CHARGE"))->Enable(false);
  return grid;
}

wxPropertyGrid* ListGrid(wxWindow* parent, int id) {
  auto* grid = MakeChildWindow<wxPropertyGrid>(parent, id, wxDefaultPosition, wxDefaultSize,
                                               static_cast<long>(wxBORDER_SIMPLE) | wxPG_SPLITTER_AUTO_CENTER);
  grid->SetCellDisabledTextColour(*wxBLACK);
  return grid;
}

// The banner: the product's artwork stands in its place once it exists.
wxBitmap BannerPicture() {
  wxBitmap bitmap(kBannerSize.x, kBannerSize.y, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(0x20, 0x60, 0xC0)));
  dc.Clear();
  dc.SetTextForeground(*wxWHITE);
  dc.SetFont(ArialBold(18));
  dc.DrawText("KeloAssign plus", 16, 16);
  return bitmap;
}

// The result is false both when the removal fails and when there was no file to remove, so a
// caller that reports false also reports a file that had already gone. The error_code overload
// keeps a failure from throwing while the window closes.
bool RemoveOwnFile(const std::filesystem::path& path) {
  std::error_code error;
  // A link put in the file's place is removed itself, never followed.
  return std::filesystem::remove(path, error);
}

}  // namespace

// The images are added before CreateLayout attaches the models to their trees, and the frame's
// handlers are bound after it, since they use members such as scan_field_ that the page builders
// set.
CClientFrame::CClientFrame(ClientStart start)
    : wxFrame(nullptr, ids::kFrame, wxString(), wxDefaultPosition, kFrameSize, kFrameStyle, "frame"),
      start_(std::move(start)),
      tree_images_(kTreeImageWidth, kTreeImageHeight, false, kTreeImageCount),
      assignment_rows_(MakeTreeRowsModel()),
      material_rows_(MakeTreeRowsModel()),
      remark_guard_(this) {
  AddTreeImages(tree_images_);
  assignment_rows_->SetImages(&tree_images_);
  material_rows_->SetImages(&tree_images_);
  CreateLayout();
  BindEvents();
  Centre(wxBOTH);
  // The order matters: CheckForUpdate asks over the connection that ConnectAtStart opens and
  // returns at once when there is none.
  if (start_.connect_at_start) {
    ConnectAtStart();
    CheckForUpdate();
  }
}

// The timer was given this frame as its owner and must not fire into one being destroyed. The
// waiting window, which has the frame as parent, is released while the frame is still whole.
CClientFrame::~CClientFrame() {
  remark_guard_.Stop();
  waiting_.reset();
}

int CClientFrame::page() const { return notebook_->GetSelection(); }

void CClientFrame::CreateLayout() {
  auto* outer = MakeChildWindow<wxPanel>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  SetBackgroundColour(outer->GetBackgroundColour());
  auto* outer_sizer = new wxBoxSizer(wxVERTICAL);
  auto* banner = MakeChildWindow<wxPanel>(outer, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER, "panel");
  banner->SetBackgroundColour(*wxWHITE);
  auto* banner_sizer = new wxBoxSizer(wxHORIZONTAL);
  banner_sizer->Add(MakeChildWindow<wxStaticBitmap>(banner, 5105, BannerPicture(), wxDefaultPosition,
                                                    wxDefaultSize, 0, "staticBitmap"));
  banner->SetSizer(banner_sizer);
  outer_sizer->Add(banner, 0, wxEXPAND | wxALL, 1);
  notebook_ = MakeChildWindow<wxNotebook>(outer, ids::kNotebook, wxDefaultPosition, wxDefaultSize, 0, "notebook");
  // The notebook is the one item with a stretch factor, so it takes all the height the banner
  // leaves; with no rival, the 4 has the same effect as a 1.
  outer_sizer->Add(notebook_, 4, wxEXPAND | wxALL, 1);
  outer->SetSizer(outer_sizer);
  CreateStatusBar(2, wxSTB_SIZEGRIP, ids::kStatusBar, "statusBar");
  CreateMenus();
}

// The pages must be added in the order of the page constants such as kSterileGoods, because page()
// returns the notebook's index and the handlers compare it with them. A page inserted in between
// would send scans and focus to the wrong fields. DeleteAllPages destroys the old controls, and
// the builders then set the member pointers anew.
void CClientFrame::CreateMenus() {
  SetTitle(Tr("KeloAssign plus - Assignment of Sterile Material Batches to the Patient"));
  notebook_->DeleteAllPages();
  notebook_->AddPage(CreateMainPanel(notebook_), Tr("Sterile goods"));
  notebook_->AddPage(CreateMaterialPage(notebook_), Tr("Material"));
  notebook_->AddPage(CreatePatientViewPage(notebook_), Tr("Patient view"));
  notebook_->AddPage(CreateUsagePage(notebook_), Tr("Usage verification"));
  notebook_->AddPage(CreateDevaluePage(notebook_), Tr("Devalue product"));
  // ChangeSelection, unlike SetSelection, sends no page-change events, so choosing the first page
  // here doesn't run OnNotebookPageChanged.
  notebook_->ChangeSelection(kSterileGoods);
  auto* bar = new wxMenuBar;
  auto* file = new wxMenu;
  // The accelerator follows the tab and stays outside the translated text, so no translation can
  // alter it.
  file->Append(ids::kMenuQuit, Tr("Quit") + "\tAlt-F4", Tr("Close application"));
  auto* options = new wxMenu;
  options->Append(ids::kMenuEditConnection, Tr("Edit connection"), Tr("Edit the connection parameters"));
  auto* help = new wxMenu;
  help->Append(ids::kMenuHelp, Tr("Help"), Tr("Kelo Assign manual"));
  help->Append(ids::kMenuAbout, Tr("About"), Tr("About Kelo Assign"));
  bar->Append(file, Tr("File"));
  bar->Append(options, Tr("Options"));
  bar->Append(help, "?");
  SetMenuBar(bar);
  scan_field_->SetFocus();
}

void CClientFrame::FillPatientGrid(wxPropertyGrid* grid) const {
  grid->Append(new wxPropertyCategory(Tr("Patient"), "Patient"));
  const std::vector<std::string>& lines = start_.patient.lines;
  if (!start_.patient.present) {
    grid->Append(new wxStringProperty("--------", "none", Tr("No Patient Data")))->Enable(false);
    return;
  }
  for (std::size_t index = 1; index < lines.size() && index - 1 < std::size(kPatientLabels); ++index) {
    const std::size_t equals = lines[index].find('=');
    const std::string value = equals == std::string::npos ? std::string() : lines[index].substr(equals + 1);
    // Skipping a row doesn't shift the labels, as both label and name come from the line's index
    // and not from a count of the rows added.
    if (start_.patient.kind == PatientKind::kGdt && value == "NA") continue;
    grid->Append(new wxStringProperty(Tr(kPatientLabels[index - 1]), wxString::Format("P%zu", index),
                                      wxString::FromUTF8(value)))
        ->Enable(false);
  }
}

wxDataViewCtrl* CClientFrame::MakeTree(wxWindow* parent, int id, CTreeRowsModel& model, const char* first,
                                       const char* second) {
  auto* tree = MakeChildWindow<wxDataViewCtrl>(parent, id, wxDefaultPosition, wxSize(300, 150),
                                               wxDV_SINGLE | wxDV_ROW_LINES);
  tree->AssociateModel(&model);
  // The numbers 0 and 1 are the model's columns; OnMaterialSelected relies on the same order when
  // it reads texts[0] as description and texts[1] as manufacturer.
  tree->AppendIconTextColumn(Tr(first), 0, wxDATAVIEW_CELL_INERT, kColumnWidth);
  tree->AppendIconTextColumn(Tr(second), 1, wxDATAVIEW_CELL_INERT, kColumnWidth);
  // The tree's own type-ahead search would take the scanner's keystrokes.
  gtk_tree_view_set_enable_search(GTK_TREE_VIEW(tree->GtkGetTreeView()), FALSE);
  return tree;
}

wxWindow* CClientFrame::CreateMainPanel(wxWindow* parent) {
  auto* page = MakeChildWindow<wxPanel>(parent, 10001);
  page->SetBackgroundColour(*wxWHITE);
  auto* halves = new wxBoxSizer(wxHORIZONTAL);
  auto* grid = MakeChildWindow<wxPropertyGrid>(page, ids::kPatientGrid, wxDefaultPosition, wxSize(300, -1),
                                               wxPG_SPLITTER_AUTO_CENTER);
  grid->SetCellDisabledTextColour(*wxBLACK);
  FillPatientGrid(grid);
  halves->Add(grid, 0, wxEXPAND | wxALL, 2);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(Title(page, "Sterile goods", 14), 0, wxALL, 2);
  scan_field_ = ScanField(page, ids::kScanField);
  right->Add(scan_field_, 0, wxALL, 2);
  right->Add(Title(page, "Assigned sterile goods", 10), 0, wxLEFT | wxTOP, 2);
  right->Add(MakeChildWindow<wxStaticText>(page, wxID_ANY, Tr("(Double click a row to delete the assignement)")), 0,
             wxLEFT, 2);
  assignment_tree_ = MakeTree(page, ids::kAssignmentTree, *assignment_rows_, "Assignment", "Details");
  right->Add(assignment_tree_, 2, wxEXPAND | wxALL, 2);
  right->Add(Title(page, "Remark", 10), 0, wxLEFT | wxTOP, 2);
  right->Add(MakeChildWindow<wxStaticText>(page, wxID_ANY, Tr("(Double click a row to delete the assignement)")), 0,
             wxLEFT, 2);
  remarks_ = MakeChildWindow<wxListBox>(page, ids::kRemarkList, wxDefaultPosition, wxSize(-1, 60), 0, nullptr,
                                        wxLB_SINGLE);
  remarks_->SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
  right->Add(remarks_, 1, wxEXPAND | wxALL, 2);
  right->Add(ButtonRow(page, ids::kCancelMain, ids::kSendOk[0]), 0, wxEXPAND);
  halves->Add(right, 1, wxEXPAND);
  page->SetSizer(halves);
  // Key and mouse events don't travel up to parent windows as command events do, so these two are
  // bound on the controls themselves and not by id in BindEvents. The tree needs the key handler
  // because a click gives it the focus, and a scanner then types into the tree.
  assignment_tree_->Bind(wxEVT_CHAR, &CClientFrame::OnScannerKey, this);
  remarks_->Bind(wxEVT_LEFT_UP, &CClientFrame::OnRemarkRelease, this);
  return page;
}

wxWindow* CClientFrame::CreateMaterialPage(wxWindow* parent) {
  auto* page = MakeChildWindow<wxPanel>(parent, wxID_ANY);
  page->SetBackgroundColour(*wxWHITE);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(Title(page, "Search", 14), 0, wxALL, 2);
  auto* search_row = new wxBoxSizer(wxHORIZONTAL);
  search_row->Add(MakeChildWindow<wxSearchCtrl>(page, ids::kMaterialSearch, wxString(), wxDefaultPosition, wxSize(180, -1),
                                                wxTE_PROCESS_ENTER),
                  1, wxALL, 2);
  const wxString kinds[] = {Tr("Description"), Tr("Manufacturer")};
  auto* kind = MakeChildWindow<wxChoice>(page, ids::kMaterialKind, wxDefaultPosition, wxDefaultSize, 2, kinds);
  kind->SetSelection(0);
  search_row->Add(kind, 0, wxALL, 2);
  left->Add(search_row, 0, wxEXPAND);
  // This model belongs to the search results and is separate from material_rows_, the assigned
  // materials. Only the assigned ones count when the OK buttons are enabled.
  material_results_ = MakeTreeRowsModel();
  material_results_->SetImages(&tree_images_);
  left->Add(MakeTree(page, ids::kResultList, *material_results_, "Description", "Manufacturer"), 1,
            wxEXPAND | wxALL, 2);
  columns->Add(left, 1, wxEXPAND);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(Title(page, "Material", 14), 0, wxALL, 2);
  material_field_ = ScanField(page, ids::kMaterialField);
  right->Add(material_field_, 0, wxALL, 2);
  right->Add(Title(page, "Assigned materials", 10), 0, wxLEFT, 2);
  right->Add(MakeChildWindow<wxStaticText>(page, wxID_ANY, Tr("(Double click a row to delete the assignement)")), 0,
             wxLEFT, 2);
  material_tree_ = MakeTree(page, ids::kMaterialList, *material_rows_, "Description", "Manufacturer");
  right->Add(material_tree_, 1, wxEXPAND | wxALL, 2);
  auto* info = new wxStaticBoxSizer(wxVERTICAL, page, Tr("Product info"));
  auto* info_grid = new wxFlexGridSizer(4, 2, 4, 16);
  info_grid->AddGrowableCol(1);
  // These three value labels start empty. OnMaterialSelected and ClearProductInfo find them by id,
  // so the ids must stay unique within the frame.
  const std::pair<const char*, int> rows[] = {
      {"Description:", ids::kDescriptionLabel}, {"Manufacturer:", ids::kManufacturerLabel},
      {"Manufacturer code:", ids::kCodeLabel}};
  for (const auto& [label, id] : rows) {
    info_grid->Add(MakeChildWindow<wxStaticText>(info->GetStaticBox(), wxID_ANY, Tr(label)));
    info_grid->Add(MakeChildWindow<wxStaticText>(info->GetStaticBox(), id, wxString()), 1, wxEXPAND);
  }
  info_grid->Add(MakeChildWindow<wxStaticText>(info->GetStaticBox(), wxID_ANY, Tr("Internet:")));
  // A hyperlink control may not be created with both label and URL empty, so a single space stands
  // in for each until a material is selected.
  auto* link = MakeChildWindow<wxHyperlinkCtrl>(info->GetStaticBox(), ids::kLink, " ", " ", wxDefaultPosition,
                                                wxSize(200, -1), wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT | wxNO_BORDER);
  link->SetVisitedColour(wxColour("#0000FF"));
  info_grid->Add(link, 1, wxEXPAND);
  info->Add(info_grid, 0, wxEXPAND | wxALL, 2);
  right->Add(info, 0, wxEXPAND | wxALL, 2);
  right->Add(ButtonRow(page, ids::kCancelPages, ids::kSendOk[1]), 0, wxEXPAND);
  columns->Add(right, 1, wxEXPAND);
  page->SetSizer(columns);
  return page;
}

wxWindow* CClientFrame::CreatePatientViewPage(wxWindow* parent) {
  auto* page = MakeChildWindow<wxPanel>(parent, wxID_ANY);
  page->SetBackgroundColour(*wxWHITE);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(Title(page, "Patient", 14), 0, wxALL, 2);
  left->Add(MakeChildWindow<wxSearchCtrl>(page, ids::kPatientSearch, wxString(), wxDefaultPosition, wxSize(250, -1),
                                          wxTE_PROCESS_ENTER),
            0, wxALL, 2);
  auto* patients = MakeChildWindow<wxListCtrl>(page, ids::kPatientList, wxDefaultPosition, wxSize(300, -1),
                                               wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SIMPLE);
  patients->AppendColumn(Tr("Last name, first name"), wxLIST_FORMAT_LEFT, 230);
  patients->AppendColumn(Tr("Birthday"));
  const std::vector<std::string>& lines = start_.patient.lines;
  // Returns the text after the first '=' of a patient line, and an empty string when the line is
  // missing or has no '='. A short patient file thus leaves cells blank and never reads past the
  // end of the lines.
  const auto value = [&lines](std::size_t index) {
    // The conditional yields a temporary string whichever side is taken, and binding it to the
    // const reference keeps it alive until the lambda returns.
    const std::string& line = index < lines.size() ? lines[index] : std::string();
    const std::size_t equals = line.find('=');
    return wxString::FromUTF8(equals == std::string::npos ? std::string() : line.substr(equals + 1));
  };
  if (start_.patient.present) {
    const long row = patients->InsertItem(0, value(3) + "," + value(4));
    patients->SetItem(row, 1, value(5));
    patients->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  left->Add(patients, 1, wxEXPAND | wxALL, 2);
  columns->Add(left, 0, wxEXPAND);
  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* range = new wxBoxSizer(wxHORIZONTAL);
  range->Add(MakeChildWindow<wxButton>(page, ids::kAllCharges, Tr("Show all assigned charge numbers")), 0, wxALL, 2);
  range->Add(MakeChildWindow<wxStaticText>(page, 5105, Tr("from: ")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  range->Add(MakeChildWindow<wxDatePickerCtrl>(page, ids::kFromDate), 0, wxALL, 2);
  range->Add(MakeChildWindow<wxStaticText>(page, 5105, Tr("to:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  range->Add(MakeChildWindow<wxDatePickerCtrl>(page, ids::kToDate), 0, wxALL, 2);
  right->Add(range);
  right->Add(MakeChildWindow<wxButton>(page, ids::kRangeCharges, Tr("Show")), 0, wxALL, 2);
  right->Add(ListGrid(page, ids::kChargeGrid), 1, wxEXPAND | wxALL, 2);
  right->Add(ButtonRow(page, ids::kCancelPages, ids::kSendOk[2]), 0, wxEXPAND);
  columns->Add(right, 1, wxEXPAND);
  page->SetSizer(columns);
  return page;
}

wxWindow* CClientFrame::CreateUsagePage(wxWindow* parent) {
  auto* page = MakeChildWindow<wxPanel>(parent, wxID_ANY);
  page->SetBackgroundColour(*wxWHITE);
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(InfoGrid(page, ids::kUsageGrid, "Program", "Process doc"), 0, wxALL, 2);
  auto* scan = new wxBoxSizer(wxVERTICAL);
  scan->Add(Title(page, "Sterile goods", 14), 0, wxALL, 2);
  usage_scan_field_ = ScanField(page, ids::kUsageScanField);
  scan->Add(usage_scan_field_, 0, wxALL, 2);
  top->Add(scan);
  rows->Add(top, 1, wxEXPAND);
  auto* list = MakeChildWindow<wxListCtrl>(page, ids::kUsageList, wxDefaultPosition, wxDefaultSize,
                                           wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SIMPLE);
  list->AppendColumn(Tr("Date"), wxLIST_FORMAT_LEFT, 170);
  list->AppendColumn(Tr("Last name, first name"), wxLIST_FORMAT_LEFT, 230);
  list->AppendColumn(Tr("Birthday"), wxLIST_FORMAT_LEFT, 130);
  list->AppendColumn(Tr("Insurance No"));
  // The list takes the focus when clicked, so scanner keystrokes that land in it are collected
  // here too; OnScannerKey passes the code on to usage_scan_field_.
  list->Bind(wxEVT_CHAR, &CClientFrame::OnScannerKey, this);
  rows->Add(list, 4, wxEXPAND | wxALL, 2);
  rows->Add(ButtonRow(page, ids::kCancelUsage, ids::kSendOk[3]), 0, wxEXPAND);
  page->SetSizer(rows);
  return page;
}

wxWindow* CClientFrame::CreateDevaluePage(wxWindow* parent) {
  auto* page = MakeChildWindow<wxPanel>(parent, wxID_ANY);
  page->SetBackgroundColour(*wxWHITE);
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  // DevalueOnWeb finds this grid by its id, clears it and fills in the product it looked up, so
  // the two rows made here last until the first successful lookup.
  top->Add(InfoGrid(page, ids::kDevalueInfoGrid, "Description", "Barcode"), 0, wxALL, 2);
  auto* scan = new wxBoxSizer(wxVERTICAL);
  scan->Add(Title(page, "Sterile goods", 14), 0, wxALL, 2);
  devalue_scan_field_ = ScanField(page, ids::kDevalueScanField);
  scan->Add(devalue_scan_field_, 0, wxALL, 2);
  top->Add(scan);
  rows->Add(top, 1, wxEXPAND);
  rows->Add(ListGrid(page, ids::kDevalueGrid), 4, wxEXPAND | wxALL, 2);
  rows->Add(ButtonRow(page, ids::kCancelPages, ids::kSendOk[4]), 0, wxEXPAND);
  page->SetSizer(rows);
  return page;
}

// Command events climb from a control to the frame, which lets most controls be served here by id
// without touching their pointers. An id given to a second control would therefore run the same
// handler, which is intended for the shared cancel buttons.
void CClientFrame::BindEvents() {
  Bind(wxEVT_CLOSE_WINDOW, &CClientFrame::OnClose, this);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, ids::kMenuQuit);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEditConnection(); }, ids::kMenuEditConnection);
  Bind(wxEVT_MENU, &CClientFrame::OnHelpManual, this, ids::kMenuHelp);
  Bind(wxEVT_MENU, &CClientFrame::OnAbout, this, ids::kMenuAbout);
  for (const int id : {ids::kCancelMain, ids::kCancelPages, ids::kCancelUsage})
    Bind(wxEVT_BUTTON, &CClientFrame::OnCancelAll, this, id);
  for (const int id : ids::kSendOk) Bind(wxEVT_BUTTON, &CClientFrame::OnSendAndClose, this, id);
  Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &CClientFrame::OnTreeActivated, this, ids::kAssignmentTree);
  Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &CClientFrame::OnTreeActivated, this, ids::kMaterialList);
  Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &CClientFrame::OnChargeTreeSelected, this, ids::kAssignmentTree);
  Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &CClientFrame::OnMaterialSelected, this, ids::kMaterialList);
  Bind(wxEVT_LISTBOX_DCLICK, &CClientFrame::OnRemarkDoubleClick, this, ids::kRemarkList);
  for (const int id : {ids::kScanField, ids::kUsageScanField, ids::kDevalueScanField}) {
    Bind(wxEVT_TEXT_ENTER, &CClientFrame::OnScanEnter, this, id);
    Bind(wxEVT_TEXT, &CClientFrame::OnScanTextChanged, this, id);
  }
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnShowUsageVerification(); }, ids::kMenuShowUsage);
  // Enter and the control's search button send different events, so both are bound to the same
  // search.
  Bind(wxEVT_TEXT_ENTER, &CClientFrame::OnPatientSearch, this, ids::kPatientSearch);
  Bind(wxEVT_SEARCH, &CClientFrame::OnPatientSearch, this, ids::kPatientSearch);
  // The argument tells the two buttons apart: true asks for all charges, false for the chosen date
  // range. Activating a patient's row asks for all of them, as the first button does.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RequestChargeList(true); }, ids::kAllCharges);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RequestChargeList(false); }, ids::kRangeCharges);
  Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { RequestChargeList(true); }, ids::kPatientList);
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CClientFrame::OnNotebookPageChanged, this, ids::kNotebook);
  BindMaterialPage();
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPdfPrint(); }, ids::kMenuPrint);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPrint(); }, ids::kPrint);
  for (const int id : {ids::kChargeGrid, ids::kDevalueGrid}) Bind(wxEVT_PG_RIGHT_CLICK, &CClientFrame::OnGridRightClick, this, id);
  for (const int id : {ids::kChargeGrid, ids::kUsageGrid, ids::kDevalueGrid, ids::kDevalueInfoGrid})
    Bind(wxEVT_PG_DOUBLE_CLICK, &CClientFrame::OnGridDoubleClick, this, id);
  for (const int id : {ids::kChargeGrid, ids::kPatientGrid, ids::kUsageGrid, ids::kDevalueGrid, ids::kDevalueInfoGrid})
    Bind(wxEVT_PG_SELECTED, &CClientFrame::OnGridSelected, this, id);
}

// Returns null where no menu belongs. The devalue page offers printing whatever was clicked, while
// the patient view offers its menu on charge rows alone, recognised by the start of the property
// name. A name such as "CHARGE7" qualifies and "REMARK7" doesn't.
std::unique_ptr<wxMenu> CClientFrame::GridContextMenu(const wxString& row_name) const {
  if (page() == kDevalue) {
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ids::kMenuPrint, Tr("Print"));
    menu->Append(ids::kPrint, Tr("Print..."));
    return menu;
  }
  if (page() != kPatientView || !(row_name.StartsWith("NATIVE_CHARGE") || row_name.StartsWith("CHARGE")))
    return nullptr;
  auto menu = std::make_unique<wxMenu>();
  menu->Append(ids::kMenuShowDocument, Tr("Show process document"));
  menu->Append(ids::kMenuShowUsage, Tr("Show usage verification"));
  menu->AppendSeparator();
  menu->Append(ids::kMenuPrint, Tr("Print"));
  menu->Append(ids::kPrint, Tr("Print..."));
  return menu;
}

void CClientFrame::OnGridRightClick(wxPropertyGridEvent& event) {
  const wxPGProperty* row = event.GetProperty();
  // A click beside the rows has no property and passes an empty name, which gives no menu in the
  // patient view. PopupMenu returns once the menu has closed, so the pointer may own the menu for
  // just this statement.
  if (std::unique_ptr<wxMenu> menu = GridContextMenu(row ? row->GetName() : wxString())) PopupMenu(menu.get());
}

void CClientFrame::OnShowUsageVerification() {
  auto* grid = static_cast<wxPropertyGrid*>(FindWindow(ids::kChargeGrid));
  const wxPGProperty* row = grid->GetSelection();
  if (row == nullptr) return;
  const wxString name = row->GetName();
  // The two kinds of charge row keep the number in different places: a NATIVE_CHARGE row in its
  // label, a CHARGE row in its value. Any other selected row gives an empty string.
  const wxString charge = name.StartsWith("NATIVE_CHARGE") ? row->GetLabel()
                          : name.StartsWith("CHARGE")      ? row->GetValueAsString()
                                                           : wxString();
  notebook_->SetSelection(kUsageVerification);
  // Checked as if it had been scanned on the page.
  auto* enter = new wxCommandEvent(wxEVT_TEXT_ENTER, ids::kUsageScanField);
  enter->SetString(charge);
  // The int goes through OnScanEnter to ProcessScan and tells this request from a typed scan.
  // QueueEvent takes ownership of the event and delivers it later, after the page change above has
  // run its course.
  enter->SetInt(kShownFromPatientView);
  QueueEvent(enter);
}

// Four grids send their double clicks here, so the page is checked before the charge grid's
// selection is used. Remark and instrument rows open in a modal text window together with the
// label of their category. The focus goes back to the scan field in every case, on pages that have
// one.
void CClientFrame::OnGridDoubleClick(wxPropertyGridEvent& event) {
  auto* grid = static_cast<wxPropertyGrid*>(FindWindow(ids::kChargeGrid));
  const wxPGProperty* row = event.GetProperty();
  if (page() == kPatientView && grid->GetSelection() != nullptr && row != nullptr &&
      (row->GetName().StartsWith("REMARK") || row->GetName().StartsWith("INSTRM"))) {
    const wxPGProperty* selected = grid->GetSelection();
    const wxPGProperty* category = row->GetParent();
    CTextWindow window(this, selected->GetLabel(), selected->GetValueAsString(),
                       category ? category->GetLabel() : wxString());
    window.ShowModal();
  }
  FocusScanField();
}

// On the sterile goods and usage pages a click in a grid must not keep the focus, or the next scan
// would be typed into the grid. The other pages get a visible selection in plain colours, and the
// devalue page then also returns the focus.
void CClientFrame::OnGridSelected(wxPropertyGridEvent& event) {
  if (page() == kSterileGoods || page() == kUsageVerification) {
    FocusScanField();
    return;
  }
  auto* grid = static_cast<wxPropertyGrid*>(event.GetEventObject());
  if (grid != nullptr && grid->GetSelection() != nullptr) {
    grid->SetSelectionBackgroundColour(wxColour("#FFFFFF"));
    grid->SetSelectionTextColour(wxColour("#0000E4"));
  }
  if (page() == kDevalue) FocusScanField();
}

void CClientFrame::EnableSendButtons(bool enable) {
  for (const int id : ids::kSendOk)
    if (wxWindow* button = FindWindow(id)) button->Enable(enable);
}

// The patient view has no scan field and falls to the default, so the focus stays where the user
// put it.
void CClientFrame::FocusScanField() {
  switch (page()) {
    case kSterileGoods: scan_field_->SetFocus(); break;
    case kMaterial: material_field_->SetFocus(); break;
    case kUsageVerification: usage_scan_field_->SetFocus(); break;
    case kDevalue: devalue_scan_field_->SetFocus(); break;
    default: break;
  }
}

void CClientFrame::RemoveSelectedRow(wxDataViewCtrl* tree) { RemoveRow(tree, tree->GetSelection()); }

// Takes out a whole assignment: child rows, which have a parent, are left alone. The product info
// is compared before the model removes the row, because the row's key is needed for it and the row
// must not be used afterwards.
void CClientFrame::RemoveRow(wxDataViewCtrl* tree, const wxDataViewItem& item) {
  auto* model = static_cast<CTreeRowsModel*>(tree->GetModel());
  TreeRow* row = CTreeRowsModel::RowOf(item);
  if (tree == material_tree_ && row != nullptr && row->parent == nullptr) {
    const std::string& key = row->data.id();
    wxWindow* description = FindWindow(ids::kDescriptionLabel);
    // The description label's window name holds the key's part before the first '#', put there by
    // OnMaterialSelected. For the key "12#A7#page" that is "12", so the info is cleared only if it
    // belongs to the material being removed.
    if (description && description->GetName().utf8_string() == key.substr(0, key.find('#'))) ClearProductInfo();
  }
  if (row != nullptr && row->parent == nullptr) {
    // The toolkit moves its cursor to the next row and selects it: that
    // row was not chosen, so its product info must not replace the cleared
    // one.
    removing_row_ = true;
    // Remove must stay between the two assignments of removing_row_: the selection handlers return
    // at once while it is true. UnselectAll is inside as well, since it can raise a selection
    // change of its own.
    model->Remove(row);
    tree->UnselectAll();
    removing_row_ = false;
  }
  // Both models are asked, so removing the last sterile item leaves OK enabled as long as a
  // material is still assigned.
  EnableSendButtons(!assignment_rows_->Empty() || !material_rows_->Empty());
}

void CClientFrame::OnTreeActivated(wxDataViewEvent& event) {
  auto* tree = static_cast<wxDataViewCtrl*>(event.GetEventObject());
  if (tree == nullptr) tree = assignment_tree_;
  FocusScanField();
  // The row double-clicked, which marking may have left unselected.
  RemoveRow(tree, event.GetItem().IsOk() ? event.GetItem() : tree->GetSelection());
}

// Selecting a child row toggles its mark, while selecting a top-level row changes nothing. The
// focus returns to the scan field either way, except during a removal.
void CClientFrame::OnChargeTreeSelected(wxDataViewEvent&) {
  if (removing_row_) return;
  TreeRow* row = CTreeRowsModel::RowOf(assignment_tree_->GetSelection());
  if (row != nullptr && row->parent != nullptr) {
    ToggleMark(*assignment_rows_, *row);
    // A click on the row still selected would change nothing: marking
    // again must see a new selection.
    assignment_tree_->UnselectAll();
  }
  scan_field_->SetFocus();
}

// Splits the row's key from its end: the link follows the last '#', the code stands between the
// last two. For "12#A7#page" the positions are 5 and 2, giving the code "A7" and the link "page".
// With a single '#', as in "12#page", the code is empty; without any, the whole key is taken as
// the link.
void CClientFrame::OnMaterialSelected(wxDataViewEvent&) {
  if (removing_row_) return;
  const TreeRow* row = CTreeRowsModel::RowOf(material_tree_->GetSelection());
  if (row == nullptr || row->parent != nullptr) return;
  const std::string& key = row->data.id();
  const std::size_t last = key.rfind('#');
  // The test for 0 keeps last - 1 from wrapping round. For "#page" rfind would then search from
  // the end, find the same '#' again, and "page" would be shown as the code as well as the link.
  const std::size_t before = last == std::string::npos || last == 0 ? std::string::npos : key.rfind('#', last - 1);
  const std::string code = before == std::string::npos ? std::string() : key.substr(before + 1, last - before - 1);
  const std::string link = last == std::string::npos ? key : key.substr(last + 1);
  wxWindow* description = FindWindow(ids::kDescriptionLabel);
  description->SetLabel(wxString::FromUTF8(row->texts[0]));
  // The window name serves as a memory of which material is shown; RemoveRow compares it with the
  // key of the row it removes.
  description->SetName(wxString::FromUTF8(key.substr(0, key.find('#'))));
  FindWindow(ids::kManufacturerLabel)->SetLabel(wxString::FromUTF8(row->texts[1]));
  FindWindow(ids::kCodeLabel)->SetLabel(wxString::FromUTF8(code));
  auto* hyperlink = static_cast<wxHyperlinkCtrl*>(FindWindow(ids::kLink));
  hyperlink->Freeze();
  hyperlink->SetLabel(wxString::FromUTF8(link));
  hyperlink->SetURL(wxString::FromUTF8(link));
  hyperlink->Thaw();
  material_field_->SetFocus();
}

void CClientFrame::ClearProductInfo() {
  for (const int id : {ids::kDescriptionLabel, ids::kManufacturerLabel, ids::kCodeLabel})
    FindWindow(id)->SetLabel(wxString());
  // Without resetting the name, RemoveRow would still take the cleared info for that of the
  // material shown last.
  FindWindow(ids::kDescriptionLabel)->SetName(wxString());
  auto* hyperlink = static_cast<wxHyperlinkCtrl*>(FindWindow(ids::kLink));
  hyperlink->Freeze();
  hyperlink->SetLabel(wxString());
  hyperlink->SetURL(" ");
  hyperlink->Thaw();
}

// Feeds each key to the collector, which returns a scan once it is complete. A code is put into
// the page's scan field and submitted there; other text becomes a remark, though only on the
// sterile goods page. A code on a page without a field chosen here is dropped.
void CClientFrame::OnScannerKey(wxKeyEvent& event) {
  // Skipping first lets the control handle the key as usual, for example to move the selection,
  // whether or not the key belongs to a scan.
  event.Skip();
  const std::optional<CollectedScan> scan = collector_.Feed(event.GetKeyCode());
  if (!scan) return;
  wxTextCtrl* field = page() == kSterileGoods        ? scan_field_
                      : page() == kUsageVerification ? usage_scan_field_
                                                     : nullptr;
  if (scan->is_code && field != nullptr) {
    field->SetValue(wxString::FromUTF8(scan->text));
    auto* enter = new wxCommandEvent(wxEVT_TEXT_ENTER, field->GetId());
    // OnScanEnter reads the code from the event and not from the field, so the string must be set
    // here. The int stays 0, unlike in an event from OnShowUsageVerification.
    enter->SetString(field->GetValue());
    enter->SetEventObject(field);
    field->GetEventHandler()->QueueEvent(enter);
    field->SetFocus();
  } else if (!scan->is_code && page() == kSterileGoods && !scan->text.empty()) {
    remarks_->Append(wxString::FromUTF8(scan->text));
  }
}

void CClientFrame::OnScanEnter(wxCommandEvent& event) {
  // When a handler is set it takes the scan over completely: ProcessScan isn't called, and the OK
  // buttons are not updated here.
  if (scan_handler_) {
    scan_handler_(event.GetId(), event.GetString().utf8_string(), event.GetInt());
    return;
  }
  ProcessScan(event.GetId(), event.GetString().utf8_string(), event.GetInt());
  EnableSendButtons(!assignment_rows_->Empty() || !material_rows_->Empty());
}

void CClientFrame::OnRemarkDoubleClick(wxCommandEvent&) {
  const int selected = remarks_->GetSelection();
  // GetSelection returns -1 when nothing is selected, which the cast would turn into a huge index,
  // so it is ruled out first.
  if (selected != wxNOT_FOUND) remarks_->Delete(static_cast<unsigned int>(selected));
  scan_field_->SetFocus();
}

// A single click asks for a new remark. The guard runs while the prompt is open and is restarted
// on every release: after a prompt closes at 0 ms, a release at 400 ms goes to the list and starts
// the second again, so one at 1200 ms still opens nothing. This keeps the releases of a double
// click from opening further prompts.
void CClientFrame::OnRemarkRelease(wxMouseEvent& event) {
  if (remark_guard_.IsRunning()) {
    event.Skip();
  } else if (page() == kSterileGoods) {
    remark_guard_.StartOnce(kRemarkGuardMs);
    wxTextEntryDialog prompt(this, Tr("Please insert your remark"), Tr("Remark"), wxString(),
                             wxOK | wxCANCEL | wxCENTRE);
    if (prompt.ShowModal() == wxID_OK && !prompt.GetValue().empty()) remarks_->Append(prompt.GetValue());
  }
  remark_guard_.StartOnce(kRemarkGuardMs);
  scan_field_->SetFocus();
}

// Hiding works when no window is shown, so callers such as OnClose need not check. Each call that
// shows one must be paired with a hiding call on every way out, or the window stays up.
void CClientFrame::ShowWaiting(bool show, const std::string& message) {
  if (!show) {
    if (waiting_) waiting_->Stop();
    waiting_.reset();
    return;
  }
  waiting_ = kelo::ui::MakeTopLevelWindow<CWaitingWindow>(this, start_.base_path, message);
  waiting_->Show();
  waiting_->Play();
}

std::filesystem::path CClientFrame::SettingsPath() const { return ClientIniPath(start_.installation.data_folder); }

IniWriteResult CClientFrame::WriteSettings() const { return WriteClientIni(SettingsPath(), values_); }

// Connects with the given values, after asking the network for address and port if discovery is
// set. Without a reply a normal call ends with kNoUdp, while a test notes "not found" and still
// tries the given address. If that is empty, the result is kNoTcp and the note remains; otherwise
// the attempt overwrites it.
ConnectResult CClientFrame::ConnectController(bool test, const ConnectionValues& values, bool discovery) {
  ConnectionValues found = values;
  if (discovery) {
    const DiscoveryResult reply = DiscoverController(values.local_address, values.controller_address, values.udp_port);
    if (!reply.reply) {
      if (!test) return kNoUdp;
      host_status_ = "not found";
    } else {
      found.controller_address = reply.reply->sender;
      found.tcp_port = reply.reply->port;
    }
  }
  if (found.controller_address.empty()) return kNoTcp;
  std::string reason;
  const Bytes no_key;
  std::unique_ptr<ControllerConnection> connection =
      ControllerConnection::Connect(found.controller_address, found.tcp_port,
                                    start_.client_key ? *start_.client_key : no_key, kConnectWaitMs, reason);
  host_status_ = connection ? "reachable" : reason;
  if (!connection) return kNoTcp;
  // Connection and values are replaced together and only after success, so a failed attempt leaves
  // an existing connection and the settings in use as they were.
  connection_ = std::move(connection);
  values_ = found;
  return kConnected;
}

// Reads the stored settings, connects with them and reports the result. Dropping the old
// connection first makes connected() tell the truth if the new attempt fails, which CheckForUpdate
// relies on.
void CClientFrame::ConnectAtStart() {
  ShowWaiting(true, TrUtf8("Connecting..."));
  connection_.reset();
  ConnectionValues values;
  const IniReadResult read = ReadClientIni(SettingsPath(), values);
  for (const std::string& message : read.messages) {
    const char* title = message == kIniEmptyEntry ? "Incorrect configuration" : "File error";
    kelo::ui::ShowMessageBox(this, TrUtf8(message.c_str()), TrUtf8(title), kelo::ui::MB_ICONERROR);
  }
  // Set before connecting, because ConnectController stores values only on success; after a
  // failure the settings read from the file are still at hand.
  values_ = values;
  // A stored address is taken as it stands, even a wrong one: only a
  // workstation without one asks the network.
  const ConnectResult result = ConnectController(false, values, read.result != 0);
  // The waiting window goes before the error boxes below, so it isn't left playing behind them.
  ShowWaiting(false, {});
  SetStatusText(result == kConnected ? Tr("Connected to Kelo Controller") : Tr("No connection to Kelo Controller"),
                1);
  if (result == kNoUdp) {
    ShowBox(this,
            "The Kelo Controller does not answer broadcasts!\nWas the Kelo controller started?\n\nPlease fill in the "
            "controller and client address manually!",
            "Connection error", kelo::ui::MB_ICONERROR);
  } else if (result == kNoTcp) {
    ShowBox(this,
            "Can't connect to the Kelo Controller!\nWas the Kelo Server Controller started?\nPlease assure that "
            "controller and client are in the same subnet\nPlease fill in the controller and client address manually!",
            "Connection error", kelo::ui::MB_ICONERROR);
  } else if (!WriteSettings().written) {
    // Settings are written after a successful connection alone, which stores a discovered address
    // and port for the next start. A failed write is reported, but the connection stays in use.
    ShowBox(this, "Error when writing the configuration file", "File error", kelo::ui::MB_ICONERROR);
  }
}

void CClientFrame::OnEditConnection() {
  CSettingsDialog dialog(this);
  dialog.ShowModal();
}

void CClientFrame::OnHelpManual(wxCommandEvent&) {
  // The language code is part of the file name: "en" leads to "Manual_KeloAssign_Client_en.pdf".
  // There is no fallback to another language, and a viewer that can't be started gives the same
  // message as a missing manual.
  const std::filesystem::path manual = std::filesystem::path(start_.base_path) / "Manual" /
                                       ("Manual_KeloAssign_Client_" + start_.language_code + ".pdf");
  std::error_code error;
  if (!std::filesystem::is_regular_file(manual, error) ||
      !kelo::app::CurrentProgramLauncher().StartCompanion("xdg-open", {manual.string()}))
    ShowBox(this, "Error: Can't find help manual!", "File error", kelo::ui::MB_ICONERROR);
}

void CClientFrame::OnAbout(wxCommandEvent&) {
  kelo::ui::ShowMessageBox(this, "KeloAssign plus " + start_.installation.version, TrUtf8("About Kelo Assign"),
                           kelo::ui::MB_ICONINFORMATION);
}

// Cancel goes through OnClose too, so the patient's GDT file is removed even though nothing was
// sent.
void CClientFrame::OnCancelAll(wxCommandEvent&) { Close(true); }

// Deletes the documents written during the session and then the patient file, the latter only for
// a GDT patient; a file of another kind stays. An unsent file is logged before it is deleted.
// Clearing the list and the present flag makes a second call harmless.
void CClientFrame::CleanUpFiles() {
  for (const std::filesystem::path& document : written_documents_) RemoveOwnFile(document);
  written_documents_.clear();
  if (!start_.patient.present || start_.patient.kind != PatientKind::kGdt) return;
  // The practice software writes a new file for every call.
  if (!sent_) LogFailure("patient file", "deleted with nothing sent: " + start_.patient.path.string());
  if (!RemoveOwnFile(start_.patient.path))
    kelo::ui::ShowMessageBox(this, TrUtf8("Error: Can't remove file -> ") + start_.patient.path.string(),
                             TrUtf8("Error"), kelo::ui::MB_ICONERROR);
  start_.patient.present = false;
}

// Nothing here vetoes the close, and Skip hands the event to the default handler, which destroys
// the frame. The files go first, while the frame can still be the parent of an error box.
void CClientFrame::OnClose(wxCloseEvent& event) {
  CleanUpFiles();
  remark_guard_.Stop();
  ShowWaiting(false, {});
  connection_.reset();
  event.Skip();
}

}  // namespace kelo::assign
