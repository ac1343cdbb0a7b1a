#include "programs/orlan/editor/instrument_panel.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <utility>

#include "programs/orlan/editor/editor_commands.h"
#include "programs/orlan/instruments/instrument_store.h"
#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::orlan::editor {
namespace {

using kelo::ui::Tr;

bool Editing(EditorMode mode) {
  return mode == EditorMode::kCreate || mode == EditorMode::kCreateFromTemplate || mode == EditorMode::kEdit;
}

instruments::GridChoices LoadChoices(const instruments::InstrumentStore& store,
                                     const instruments::ChoiceIconSource& icons) {
  using instruments::Domain;
  return {store.LoadDomain(Domain::kRiskClass), store.LoadDomain(Domain::kPackaging), store.LoadDomain(Domain::kState),
          store.LoadDomain(Domain::kExternalState), icons};
}

}  // namespace

InstrumentPanel::InstrumentPanel(wxWindow* parent, EditorMode mode, EditorServices services,
                                 std::function<void(const DbRow& row)> shown)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "InstrumentPanel"),
      mode_(mode),
      services_(std::move(services)),
      shown_(std::move(shown)),
      store_(services_.db, services_.log) {
  if (services_.auth == nullptr) own_auth_ = std::make_unique<AuthProvider>(AuthSettings{});
  auth_ = services_.auth != nullptr ? services_.auth : own_auth_.get();
  SetBackgroundColour(*wxWHITE);
  Bind(wxEVT_BUTTON, &InstrumentPanel::OnButton, this);
  if (mode_ != EditorMode::kView) CreateControls();
}

InstrumentPanel::~InstrumentPanel() = default;

void InstrumentPanel::CreateControls() {
  if (controls_created()) return;
  Freeze();
  BuildGrids();
  auto grids = std::make_unique<wxBoxSizer>(wxHORIZONTAL);
  grids->Add(left_, 1, wxEXPAND);
  grids->Add(right_, 1, wxEXPAND);
  auto page = std::make_unique<wxBoxSizer>(wxVERTICAL);
  page->Add(grids.release(), 1, wxEXPAND);
  page->Add(BuildButtons().release(), 0, wxEXPAND);
  if (Editing(mode_)) {
    status_ = kelo::ui::MakeChildWindow<wxStaticText>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 22),
                                                     wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    page->Add(status_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  }
  SetSizer(page.release());  // the panel owns its sizer
  Layout();
  Thaw();
}

void InstrumentPanel::BuildGrids() {
  left_ = kelo::ui::MakeChildWindow<instruments::InstrumentPropGrid>(this, mode_, static_cast<GridOwner&>(*this),
                                                                    services_.image_folders);
  right_ = kelo::ui::MakeChildWindow<instruments::InstrumentCustomPropGrid>(
      this, mode_, static_cast<GridOwner&>(*this), store_,
      [this] { return instruments::Actor{auth_->user_name(), auth_->GetCurrentUserId()}; }, services_.log);
  left_->Build(LoadChoices(store_, services_.choice_icons), services_.erp_active);
  instruments::DetailsGridSettings settings;
  settings.user_field_captions = services_.user_field_captions;
  settings.erp_active = services_.erp_active;
  settings.data_folder = services_.data_folder;
  settings.image_folders = services_.image_folders;
  settings.open_document = services_.open_document;
  right_->Build(std::move(settings));
  actions_ = std::make_unique<instruments::InstrumentEditorActions>(mode_, *left_, *right_, store_, *auth_,
                                                                   static_cast<GridOwner&>(*this),
                                                                   static_cast<EditorHooks&>(*this));
}

wxButton* InstrumentPanel::AddButton(wxSizer& row, int id, const char* caption, bool enabled) {
  auto* button = kelo::ui::MakeChildWindow<wxButton>(this, id, Tr(caption));
  button->Enable(enabled);
  row.Add(button, 0, wxALL, 4);
  return button;
}

std::unique_ptr<wxSizer> InstrumentPanel::BuildButtons() {
  auto row = std::make_unique<wxBoxSizer>(wxHORIZONTAL);
  auto* print = kelo::ui::MakeChildWindow<wxButton>(this, kButtonPrint, Tr("&Print"));
  print->Enable(mode_ == EditorMode::kEdit || mode_ == EditorMode::kDisplay);
  row->Add(print, 0, wxALL, kPrintMargin);
  row->AddSpacer(kPrintGap);
  switch (mode_) {
    case EditorMode::kView:
      AddButton(*row, kButtonNew, "&New", !services_.erp_active);
      AddButton(*row, kButtonEdit, "&Edit", false);
      break;
    case EditorMode::kDisplay: AddButton(*row, kButtonClose, "&Close", true); break;
    case EditorMode::kEdit:
      AddButton(*row, kButtonDelete, "&Delete", !services_.erp_active);
      [[fallthrough]];
    case EditorMode::kCreate:
    case EditorMode::kCreateFromTemplate:
      AddButton(*row, kButtonCancel, "&Cancel", true);
      AddButton(*row, kButtonSave, "&Save", false);
      break;
  }
  return row;
}

wxButton* InstrumentPanel::button(int id) const { return dynamic_cast<wxButton*>(FindWindow(id)); }

std::string InstrumentPanel::status_text() const {
  return status_ != nullptr ? status_->GetLabel().utf8_string() : std::string();
}

void InstrumentPanel::ShowInstrument(std::int64_t id) {
  {
    wxBusyCursor busy;
    std::optional<DbRow> row;
    if (id != 0) row = store_.LoadInstrument(id);
    row_ = row.value_or(DbRow{});
    shown_id_ = id;
    if (controls_created() && !row_.empty()) {
      left_->LoadInstrument(row_);
      right_->LoadInstrument(row_);
    }
  }
  if (wxButton* edit = button(kButtonEdit)) edit->Enable(id != 0);
  if (shown_) shown_(row_);
}

void InstrumentPanel::ShowStatus(const std::string& text, const std::string& colour) {
  if (status_ == nullptr) return;
  status_->SetBackgroundColour(wxColour(wxString::FromUTF8(colour)));
  status_->SetLabel(wxString::FromUTF8(text));
  status_->Refresh();
}

void InstrumentPanel::SetUserFieldCaption(int kind, const std::string& caption) {
  if (kind >= 1 && kind <= 3) services_.user_field_captions[kind - 1] = caption;
  if (right_ != nullptr) right_->SetUserFieldCaption(kind, caption);
}

void InstrumentPanel::SetErpActive(bool active) {
  services_.erp_active = active;
  if (wxButton* make = button(kButtonNew)) make->Enable(!active);
  if (wxButton* remove = button(kButtonDelete)) remove->Enable(!active);
}

void InstrumentPanel::OnLoginAnswered(const std::string& user, long status) {
  if (actions_) actions_->OnLoginAnswered(user, status);
}

void InstrumentPanel::EnableSave() {
  if (wxButton* save = button(kButtonSave)) save->Enable();
}

void InstrumentPanel::ShowPicture(const std::string& path) { Notify(kNoticePicture, 0, path); }

void InstrumentPanel::RequestLogin(int pending_command) {
  if (services_.request_login) services_.request_login(pending_command);
}

void InstrumentPanel::Notify(int code, std::int64_t id, const std::string& text) {
  if (services_.notify) services_.notify(code, id, text);
}

void InstrumentPanel::ClosePane() {
  // The pane and this panel go after this event, never inside its handler.
  if (services_.close_pane) wxTheApp->CallAfter([close = services_.close_pane] { close(); });
}

void InstrumentPanel::OnNew() {
  if (shown_id_ == 0) {
    Notify(kNoticeNewInstrument, 0, {});
    return;
  }
  const int answer = kelo::ui::ShowMessageBox(
      this, Tr("Do you want to use the displayed instrument as a template?").utf8_string(), Tr("Question").utf8_string(),
      kelo::ui::MB_YESNOCANCEL | kelo::ui::MB_ICONQUESTION);
  if (answer == kelo::ui::IDCANCEL) return;
  Notify(kNoticeNewInstrument, answer == kelo::ui::IDYES ? shown_id_ : 0, {});
}

void InstrumentPanel::OnButton(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kButtonNew: OnNew(); break;
    case kButtonEdit: Notify(kNoticeEditInstrument, shown_id_, {}); break;
    case kButtonPrint:
      if (shown_id_ != 0) Notify(kNoticePrintLabel, shown_id_, instruments::kInstrumentTable);
      break;
    case kButtonClose:
    case kButtonCancel: ClosePane(); break;
    case kButtonSave:
      if (actions_) actions_->OnSave();
      break;
    case kButtonDelete:
      if (actions_) actions_->OnDelete();
      break;
    default: event.Skip(); break;
  }
}

}  // namespace kelo::orlan::editor
