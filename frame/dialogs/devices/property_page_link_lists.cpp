#include "frame/dialogs/devices/property_page_link_lists.h"

#include <wx/listbox.h>

#include <cstdint>
#include <set>
#include <string>

#include "frame/app/sink_engine.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/dialogs/devices/wizard_link.h"
#include "platform/atl/ccomvariant.h"
#include "store/kelo_store_links.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreLinks;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

// What the database engine reads of the catalogue for each kind.
constexpr ULONG kReadLinks = 4;
constexpr ULONG kReadAddOns = 8;
constexpr UINT kTextMakers = 4860;
constexpr UINT kTextMakersLine = 4861;
constexpr UINT kTextProducts = 4862;
constexpr UINT kTextProductsLine = 4863;

}  // namespace

CPropertyPageLinkManufacturers::CPropertyPageLinkManufacturers(int kind) : kind_(kind) {
  SetText(kTextTitle, link_wizard::KindText(kind));
  SetText(kTextHeaderTitle, kTextMakers);
  SetText(kTextHeaderLine, kTextMakersLine);
}

bool CPropertyPageLinkManufacturers::OnActivate() {
  NotifyPage();
  return CPropertyPageListbox::OnActivate();
}

void CPropertyPageLinkManufacturers::OnPageNotify() {
  CString path;
  CKeloStorage catalogue;
  if (!GetString(kLocalFile, &path) || path.IsEmpty() || (GetStorage(kLocalCatalogue, &catalogue) && catalogue.IsValid()))
    return;
  LoadCatalogue(path);
}

void CPropertyPageLinkManufacturers::LoadCatalogue(const CString& path) {
  wxListBox* list = GetList();
  if (!list) return;
  SetBusy(true);
  list->Disable();
  list->Clear();
  kelo::app::CEngineDatabase database;
  // The engine asks the program for the link folder while it reads.
  CComPtr<kelo::app::CSinkEngineDatabase> sink = MakeComObject<kelo::app::CSinkEngineDatabase>();
  CManagedObjectPtr<CKeloStoreLinks> links = CKeloStoreLinks::Create(smfSingleWriter);
  if (links && database.Advise(sink.Get())) {
    CComVariant target(links->GetStorage().GetDispatch());
    kelo::app::CEngineResult result;
    const ULONG parameters = kind_ == link_wizard::kKindAddOns ? kReadAddOns : kReadLinks;
    if (database.Config(CComVariant(path), parameters, &target, &result)) {
      std::set<std::string> makers;
      for (auto link = links->GetFirst(); link; link = links->GetNext()) {
        const CString maker = link->GetManufacturer();
        if (!maker.IsEmpty() && makers.insert(maker.str()).second) list->Append(ToWx(maker));
      }
      SetStorage(kLocalCatalogue, links->GetStorage());
    }
    sink->Unadvise();
  }
  list->Enable();
  SetBusy(false);
  UpdateWizardButtons();
}

bool CPropertyPageLinkManufacturers::SavePage() {
  wxListBox* list = GetList();
  if (!list || list->GetSelection() == wxNOT_FOUND) return false;
  return SetString(kLocalMaker, FromWx(list->GetString(list->GetSelection())));
}

CPropertyPageLinkProducts::CPropertyPageLinkProducts(int kind) {
  SetText(kTextTitle, link_wizard::KindText(kind));
  SetText(kTextHeaderTitle, kTextProducts);
  SetText(kTextHeaderLine, kTextProductsLine);
}

bool CPropertyPageLinkProducts::OnActivate() {
  NotifyPage();
  return CPropertyPageListbox::OnActivate();
}

void CPropertyPageLinkProducts::OnPageNotify() {
  CString maker;
  GetString(kLocalMaker, &maker);
  if (filled_ && maker == filled_for_) return;
  Fill(maker);
}

void CPropertyPageLinkProducts::Fill(const CString& maker) {
  wxListBox* list = GetList();
  if (!list) return;
  SetBusy(true);
  list->Disable();
  list->Clear();
  entries_.clear();
  filled_ = true;
  filled_for_ = maker;
  CKeloStorage catalogue;
  GetStorage(kLocalCatalogue, &catalogue);
  CKeloStoreLinks links(catalogue);
  kelo::app::CEngineDatabase database;
  for (auto link = catalogue.IsValid() ? links.GetFirst() : nullptr; link; link = links.GetNext()) {
    if (link->GetManufacturer() != maker || database.Exists(link.Get())) continue;
    entries_.push_back(link->GetStorage());
    list->Append(ToWx(link->GetProduct() + " " + link->GetLinkType()),
                 reinterpret_cast<void*>(static_cast<std::intptr_t>(entries_.size() - 1)));
  }
  list->Enable();
  SetBusy(false);
  UpdateWizardButtons();
}

bool CPropertyPageLinkProducts::SavePage() {
  wxListBox* list = GetList();
  if (!list || list->GetSelection() == wxNOT_FOUND) return false;
  const auto index = static_cast<size_t>(reinterpret_cast<std::intptr_t>(list->GetClientData(list->GetSelection())));
  return index < entries_.size() && SetStorage(kLocalEntry, entries_[index]);
}

}  // namespace kelo::dialogs
