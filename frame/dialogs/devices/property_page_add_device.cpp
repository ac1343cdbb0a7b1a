#include "frame/dialogs/devices/property_page_add_device.h"

#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "platform/contracts/view_ids.h"
#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "frame/app/kelo_app.h"
#include "frame/dialogs/devices/device_section_ids.h"
#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/devices/wizard_add_device.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/list_type_ahead.h"
#include "frame/dialogs/missing_value.h"
#include "kits/dialog_kit/message_writer.h"
#include "kits/dialog_kit/text_collation.h"
#include "kits/dialog_kit/wizard_buttons.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_device_information.h"

namespace kelo::dialogs {

using kelo::devices_engine::IEngineDevices;
using kelo::views::IGuiPropertyView2;
using kelo::views::pvmLateWrite;
using kelo::views::pvmListen;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDeviceInformation;
namespace {

constexpr ULONG kPropConnectionName = 4;
constexpr ULONG kTemporary = 1;
constexpr ULONG kViewGui = 2;
constexpr ULONG kViewPropertyType = 19;

CKeloStorage InformationOf(const CKeloStorage& model) { return model.GetStorage(device_ids::kInformation); }

}  // namespace

// ---- base ----------------------------------------------------------------

CWizardAddDevice* CPropertyPageAddDeviceBase::GetWizard() const {
  return dynamic_cast<CWizardAddDevice*>(GetPropertySheet());
}

wxWindow* CPropertyPageAddDeviceBase::CreatePageWindow(wxWindow* parent) {
  auto* window = new wxPanel(parent, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* title = new wxStaticText(window, wxID_ANY, ToWx(GetTitle()));
  title->SetFont(title->GetFont().Bold());
  sizer->Add(title, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  auto* instruction = new wxStaticText(window, wxID_ANY, ToWx(LoadDialogText(instruction_)));
  instruction->Wrap(DefaultPageSize().x - 20);
  sizer->Add(instruction, 0, wxALL, 10);
  BuildControls(window, sizer);
  refusal_ = new wxStaticText(window, wxID_ANY, wxString());
  sizer->Add(refusal_, 0, wxALL, 10);
  // A refusal is about the visit it was given in.
  window->Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (event.IsShown()) ShowRefusal(CString());
    event.Skip();
  });
  window->Bind(wxEVT_DESTROY, [this, window](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == window) refusal_ = nullptr;
    event.Skip();
  });
  window->SetSizer(sizer);
  return window;
}

wxString CPropertyPageAddDeviceBase::GetRefusal() const { return refusal_ ? refusal_->GetLabelText() : wxString(); }

void CPropertyPageAddDeviceBase::ShowRefusal(const CString& message) {
  if (!refusal_) return;
  const wxString shown = ToWx(message);
  if (refusal_->GetLabelText() == shown) return;
  refusal_->SetLabelText(shown);
  refusal_->Wrap(DefaultPageSize().x - 20);
  refusal_->GetParent()->Layout();
}

void CPropertyPageAddDeviceBase::SetButtons(unsigned flags) {
  if (CPropertySheet* sheet = GetPropertySheet()) sheet->SetWizardButtons(flags);
}

int CPropertyPageAddDeviceBase::Refuse() { return Refuse(LoadDialogText(device_texts::kDeviceNotAdded)); }

// The message window stands behind the modal wizard, so the page says it
// too.
int CPropertyPageAddDeviceBase::Refuse(const CString& message) {
  CMessageWriter::GetInstance()->WriteMessage(message);
  ShowRefusal(message);
  return kPageStay;
}

CString CPropertyPageAddDeviceBase::GetTitle() const { return LoadDialogText(title_); }

// ---- welcome -------------------------------------------------------------

CPropertyPageAddDeviceWelcome::CPropertyPageAddDeviceWelcome()
    : CPropertyPageAddDeviceBase(133, device_texts::kWelcomeTitle, device_texts::kWelcomeText) {}

bool CPropertyPageAddDeviceWelcome::OnSetActive() {
  SetButtons(PSWIZB_NEXT);
  return true;
}

int CPropertyPageAddDeviceWelcome::OnWizardNext() {
  wxBusyCursor busy;
  CWizardAddDevice* wizard = GetWizard();
  CComPtr<IEngineDevices> engine = wizard ? wizard->GetServices().engines.Devices() : nullptr;
  if (!engine || !wizard || !wizard->SetCatalogue(CKeloStorage::CreateTemporary(kTemporary))) return Refuse();
  if (FAILED(engine->GetDeviceCollection(wizard->GetCatalogue().GetDispatch())) || !wizard->GetModels().IsValid())
    return Refuse();
  return kPageDefaultMove;
}

// ---- list pages ----------------------------------------------------------

void CPropertyPageAddDeviceList::BuildControls(wxWindow* window, wxSizer* sizer) {
  list_ = new wxListBox(window, list_id_, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
  // The list's own control keeps Escape from the sheet, which cancels with
  // it on every other page.
  list_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    CPropertySheet* sheet = GetPropertySheet();
    if (event.GetKeyCode() != WXK_ESCAPE || !sheet) {
      event.Skip();
      return;
    }
    sheet->PressButton(kelo::dialogs::IDCANCEL);
  });
  EnableTypeAhead(list_);
  sizer->Add(list_, 1, wxEXPAND | wxALL, 10);
}

void CPropertyPageAddDeviceList::Add(const CString& text, const CKeloStorage& storage) {
  entries_.push_back({ToWx(text).utf8_string(), storage});
}

// The modules register in no fixed order, so the list is sorted by the
// user's collation; entries of the same text by their storages' names.
void CPropertyPageAddDeviceList::ShowEntries() {
  const CTextCollation collation;
  std::sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
    if (a.text != b.text) return collation(a.text, b.text);
    return a.storage.GetName().str() < b.storage.GetName().str();
  });
  for (size_t i = 0; i < entries_.size(); ++i)
    list_->Append(wxString::FromUTF8(entries_[i].text), reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
}

void CPropertyPageAddDeviceList::UpdateButtons() {
  SetButtons(list_ && list_->GetSelection() != wxNOT_FOUND ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

bool CPropertyPageAddDeviceList::OnSetActive() {
  if (!list_) return false;
  if (remembered_ < 0) {
    list_->Clear();
    entries_.clear();
    Fill();
    ShowEntries();
    if (list_->GetCount() == 1) list_->SetSelection(0);
  } else if (static_cast<unsigned>(remembered_) < list_->GetCount()) {
    list_->SetSelection(remembered_);
  }
  UpdateButtons();
  return true;
}

int CPropertyPageAddDeviceList::OnWizardBack() {
  remembered_ = -1;
  return kPageDefaultMove;
}

int CPropertyPageAddDeviceList::OnWizardNext() {
  remembered_ = list_ ? list_->GetSelection() : -1;
  if (remembered_ < 0) return Refuse();
  const auto entry = static_cast<int>(reinterpret_cast<std::intptr_t>(list_->GetClientData(remembered_)));
  return Take(entry) ? kPageDefaultMove : Refuse();
}

CPropertyPageAddDeviceCompanies::CPropertyPageAddDeviceCompanies()
    : CPropertyPageAddDeviceList(134, device_texts::kMakersTitle, device_texts::kMakersLine, 1009) {}

void CPropertyPageAddDeviceCompanies::Fill() {
  CWizardAddDevice* wizard = GetWizard();
  if (!wizard) return;
  // Each maker once; makers differing only in case are two.
  std::map<std::string, CKeloStorage> makers;
  CKeloStorageEnumerator models(wizard->GetModels().GetStorageEnumerator());
  for (CKeloStorage model = models.GetFirst(); model.IsValid(); model = models.GetNext()) {
    const CKeloStorage information = InformationOf(model);
    if (!information.IsValid()) continue;
    const CString maker = CKeloStoreDeviceInformation(information).GetCompany();
    if (!maker.IsEmpty()) makers.emplace(maker.str(), model);
  }
  for (const auto& [maker, model] : makers) Add(maker.c_str(), model);
}

bool CPropertyPageAddDeviceCompanies::Take(int) {
  CWizardAddDevice* wizard = GetWizard();
  const CString maker = FromWx(GetList()->GetStringSelection());
  return wizard && !maker.IsEmpty() && wizard->SetManufacturer(maker);
}

CPropertyPageAddDeviceDevices::CPropertyPageAddDeviceDevices()
    : CPropertyPageAddDeviceList(135, device_texts::kModelsTitle, device_texts::kModelsLine, 1010) {}

void CPropertyPageAddDeviceDevices::Fill() {
  CWizardAddDevice* wizard = GetWizard();
  if (!wizard) return;
  CKeloStorageEnumerator models(wizard->GetModels().GetStorageEnumerator());
  for (CKeloStorage model = models.GetFirst(); model.IsValid(); model = models.GetNext()) {
    const CKeloStorage information = InformationOf(model);
    if (!information.IsValid()) continue;
    const CKeloStoreDeviceInformation info(information);
    const CString type = info.GetType();
    // The maker compared whole and exactly.
    if (!type.IsEmpty() && info.GetCompany() == wizard->GetManufacturer()) Add(type, model);
  }
}

bool CPropertyPageAddDeviceDevices::Take(int entry) {
  CWizardAddDevice* wizard = GetWizard();
  return wizard && wizard->SetModel(EntryStorage(entry));
}

CPropertyPageAddDeviceConnectionType::CPropertyPageAddDeviceConnectionType()
    : CPropertyPageAddDeviceList(136, device_texts::kConnectionTypeTitle, device_texts::kConnectionTypeLine, 1011) {}

void CPropertyPageAddDeviceConnectionType::Fill() {
  CWizardAddDevice* wizard = GetWizard();
  if (!wizard || !wizard->GetModel().IsValid()) return;
  const CKeloStorage offered = wizard->GetModel().GetStorage(device_ids::kConnections);
  CKeloStorageEnumerator children(offered.IsValid() ? offered.GetStorageEnumerator() : nullptr);
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
    const CKeloStorage section = child.GetStorage(device_ids::kConnection);
    if (!section.IsValid()) continue;
    const CString name = CKeloStore(section).GetPropertyText(kPropConnectionName);
    if (!name.IsEmpty()) Add(name, section);
  }
}

bool CPropertyPageAddDeviceConnectionType::Take(int entry) {
  CWizardAddDevice* wizard = GetWizard();
  return wizard && wizard->SetConnection(EntryStorage(entry));
}

int CPropertyPageAddDeviceConnectionType::OnWizardBack() {
  if (CWizardAddDevice* wizard = GetWizard()) wizard->SetConnection(CKeloStorage());
  return CPropertyPageAddDeviceList::OnWizardBack();
}

// ---- section pages -------------------------------------------------------

void CPropertyPageAddDeviceSection::BuildControls(wxWindow* window, wxSizer* sizer) {
  window->SetSize(DefaultPageSize());
  if (FAILED(view_.Create(kelo::views::CLSID_ComGuiPropertyView, window, kIdView)) || !view_.GetWindow()) return;
  // The view lays its columns out by the size it is made with.
  view_.GetWindow()->SetSize(DefaultPageSize());
  sizer->Add(view_.GetWindow(), 1, wxEXPAND | wxALL, 10);
}

void CPropertyPageAddDeviceSection::OnDestroyWindow() {
  if (CComPtr<IGuiPropertyView2> view = view_.Query<IGuiPropertyView2>()) view->SetStorage(nullptr);
  view_.Destroy();
}

bool CPropertyPageAddDeviceSection::OnSetActive() {
  SetButtons(PSWIZB_BACK);
  CComPtr<IGuiPropertyView2> view = view_.Query<IGuiPropertyView2>();
  const CKeloStorage section = GetSection();
  if (!view || !section.IsValid()) return true;
  // As every page of the frame shows a property view: names and values,
  // edits written when committed.
  view->SetMode(pvmListen | pvmLateWrite);
  view->SetGui(kViewGui);
  view->SetPropertyType(kViewPropertyType);
  if (SUCCEEDED(view->SetStorage(section.GetDispatch()))) SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return true;
}

// The view holds what was typed until it is persisted (it writes late, as
// on every page of the frame): committing alone would leave the section as
// the model made it.
int CPropertyPageAddDeviceSection::OnWizardNext() {
  CComPtr<IGuiPropertyView2> view = view_.Query<IGuiPropertyView2>();
  if (!view) return Refuse();
  if (FAILED(view->Commit())) return Refuse(InvalidValueMessage(GetTitle(), FocusedLabel(view)));
  VARIANT_BOOL valid = VARIANT_FALSE;
  if (FAILED(view->Validate(nullptr, &valid)) || valid != VARIANT_TRUE)
    return Refuse(InvalidValueMessage(GetTitle(), FindMissingValue(view, GetSection())));
  if (FAILED(view->Persist(0))) return Refuse(InvalidValueMessage(GetTitle(), CString()));
  return kPageDefaultMove;
}

CPropertyPageAddDeviceDeviceSettings::CPropertyPageAddDeviceDeviceSettings()
    : CPropertyPageAddDeviceSection(108, device_texts::kInformationTitle, device_texts::kInformationLine) {}

CKeloStorage CPropertyPageAddDeviceDeviceSettings::GetSection() const {
  CWizardAddDevice* wizard = GetWizard();
  return wizard && wizard->GetModel().IsValid() ? InformationOf(wizard->GetModel()) : CKeloStorage();
}

CPropertyPageAddDeviceConnectionParameters::CPropertyPageAddDeviceConnectionParameters()
    : CPropertyPageAddDeviceSection(137, device_texts::kConnectionTitle, device_texts::kConnectionLine) {}

CKeloStorage CPropertyPageAddDeviceConnectionParameters::GetSection() const {
  CWizardAddDevice* wizard = GetWizard();
  return wizard ? wizard->GetConnection() : CKeloStorage();
}

// ---- finished ------------------------------------------------------------

CPropertyPageAddDeviceFinished::CPropertyPageAddDeviceFinished()
    : CPropertyPageAddDeviceBase(139, device_texts::kFinishTitle, device_texts::kFinishText) {}

bool CPropertyPageAddDeviceFinished::OnSetActive() {
  SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
  return true;
}

bool CPropertyPageAddDeviceFinished::OnWizardFinish() {
  CWizardAddDevice* wizard = GetWizard();
  try {
    if (wizard && wizard->FileNewDevice().IsValid()) return true;
  } catch (const std::exception&) {
    // Reported below like every other failure of the filing.
  }
  Refuse();
  return false;
}

}  // namespace kelo::dialogs
