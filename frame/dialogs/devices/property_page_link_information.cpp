#include "frame/dialogs/devices/property_page_link_information.h"

#include <utility>

#include "platform/corelib/storage_client/kelo_property.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/configurators/auditors.h"
#include "frame/configurators/working_set_storage.h"
#include "frame/dialogs/working_copy_set.h"
#include "frame/dialogs/devices/device_section_ids.h"
#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/devices/wizard_link.h"
#include "platform/atl/ccomvariant.h"
#include "platform/ui/message_box.h"
#include "store/kelo_store_links.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreLinks;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

using kelo::store::CKeloStoreLink;
namespace {

constexpr UINT kTextSettingsTitle = 4864;
constexpr UINT kTextSettingsLine = 4865;
constexpr UINT kTextSaved = 422;
constexpr UINT kTextInvalid = 7001;
constexpr UINT kTextNotChanged = 4890;
constexpr ULONG kChangeRemoved = 4;
// The database engine's requests around adding and deleting a link.
constexpr ULONG kRequestRefresh = 16;
constexpr ULONG kRequestPrepareDelete = 32;
// A link's kind for the page kinds.
constexpr ULONG kLinkKindAddOn = 1;
constexpr ULONG kLinkKindLink = 2;

CComVariant VariantOf(const CKeloStorage& storage) {
  return storage.IsValid() ? CComVariant(storage.GetDispatch()) : CComVariant();
}

}  // namespace

CPropertyPageLinkInformation::CPropertyPageLinkInformation(CKeloStoreLink* link, CKeloStoreLinks* links, int kind,
                                                           const AuditServices& services)
    : CPropertyPagePropView(kPrepareAtActivation), services_(services), link_(link), links_(links), kind_(kind) {
  SetText(kTextGroup, link_wizard::KindText(kind));
  SetText(kTextTitle, link_ ? link_->GetProduct() : CString(LoadDialogText(link_wizard::KindText(kind))));
  SetText(kTextHeaderTitle, kTextSettingsTitle);
  SetText(kTextHeaderLine, kTextSettingsLine);
  SetText(kTextFooter, device_texts::kFooter);
}

CPropertyPageLinkInformation::~CPropertyPageLinkInformation() = default;

const CKeloStorage& CPropertyPageLinkInformation::GetLinkStorage() const {
  static const CKeloStorage kNone;
  return link_ ? link_->GetStorage() : kNone;
}

CManagedObjectPtr<IPageWorkingSet> CPropertyPageLinkInformation::MakeWorkingSet(const CKeloStorage& storage, bool) {
  // In the wizard the entry is new: nothing to audit until it is added.
  if (IsWizardMode()) {
    auto draft = MakeManagedAs<IPageWorkingSet, configurators::CWorkingSetStorage>(storage, configurators::kNoSnapshot);
    draft->SetFlags(configurators::kPermitWithoutAuditor);
    return draft;
  }
  CManagedObjectPtr<configurators::CAuditor> auditor =
      MakeManagedAs<configurators::CAuditor, configurators::CAuditorLink>(services_.engines, services_.rights);
  if (links_) return MakeManagedAs<IPageWorkingSet, CWorkingCopySet>(storage, std::move(auditor));
  return MakeManagedAs<IPageWorkingSet, configurators::CWorkingSetStorage>(storage, std::move(auditor), 0);
}

bool CPropertyPageLinkInformation::PrepareView() {
  ClearFooterMessage();
  if (IsWizardMode()) {
    CKeloStorage entry;
    GetStorage(kLocalEntry, &entry);
    const bool is_link = entry.IsValid() && (entry.GetClass().IsEmpty() || entry.IsClass(device_ids::kLink));
    if (!is_link) return false;
    const CKeloStoreLink chosen(entry);
    // The same entry again keeps the edits made on the page.
    if (link_ && link_->GetName() == chosen.GetName() && GetWorkingSet()) return false;
    link_ = MakeManaged<CKeloStoreLink>(entry);
    // The entry's kind follows the wizard's, also when the catalogue gave none.
    link_->GetStorage()
        .CreateProperty(CKeloStoreLink::VARIANT_)
        .SetValueULong(kind_ == link_wizard::kKindAddOns ? kLinkKindAddOn : kLinkKindLink, false, true);
    SetText(kTextTitle, link_->GetProduct());
  } else if (GetWorkingSet()) {
    return false;
  }
  if (link_) BindStorage(link_->GetStorage());
  return false;
}

bool CPropertyPageLinkInformation::CanCommit() {
  if (!link_) return false;
  verification_.Reset();
  // The link against the list it is to join; without one, the database's.
  CComVariant target = VariantOf(links_ ? links_->GetStorage() : CKeloStorage());
  return kelo::app::CEngineDatabase(services_.engines, services_.rights).Verify(VariantOf(link_->GetStorage()), &target, &verification_);
}

CString CPropertyPageLinkInformation::GetResultMessage(int code) {
  if (code == kSaved) return LoadDialogText(kTextSaved);
  if (code == kSaveInvalid || code == kSaveCommitFailed) return LoadDialogText(kTextInvalid);
  if (code == kSaveRefused) return verification_.GetText();
  return CString();
}

bool CPropertyPageLinkInformation::SavePage() {
  if (!CPropertyPagePropView::SavePage() || !link_) return false;
  if (links_) {
    if (!links_->ContainsName(link_.Get())) return static_cast<bool>(links_->AddLink(link_.Get(), true));
    return true;
  }
  kelo::app::CEngineDatabase database(services_.engines, services_.rights);
  if (!database.Exists(link_.Get())) {
    CString message;
    if (!database.AddLink(link_->GetStorage(), message)) {
      SetFooterMessage(message.IsEmpty() ? LoadDialogText(kTextNotChanged) : message);
      return false;
    }
  }
  database.Config(CComVariant(), kRequestRefresh, nullptr, nullptr);
  return true;
}

void CPropertyPageLinkInformation::FillButtons() {
  if (!IsWizardMode()) GetButtons().Add(kIdDelete, 4201, false);
}

void CPropertyPageLinkInformation::UpdateButtons() {
  if (IsWizardMode()) return;
  GetButtons().SetEnabled(kIdDelete, configurators::CAuditorLink(services_.engines, services_.rights)
                                          .IsPermitted(configurators::kOperationDelete));
}

void CPropertyPageLinkInformation::OnControlCommand(int id, ControlNotification notification) {
  if (id == kIdDelete && notification == ControlNotification::kClicked) DeleteLink();
}

bool CPropertyPageLinkInformation::DeleteLink() {
  if (!link_ || IsWizardMode()) return false;
  CString text;
  text.Format(LoadDialogText(device_texts::kAskDelete), (CString("\"") + link_->GetProduct() + "\"").GetString());
  if (ShowMessage(text, kelo::ui::MB_YESNO | kelo::ui::MB_ICONWARNING) != kelo::ui::IDYES) return false;
  if (links_) {
    const CKeloStorage link = link_->GetStorage();
    if (!links_->GetStorage().RemoveStorage(link)) return false;
    links_->GetStorage().NotifyClients(kChangeRemoved, link.GetDispatch());
    return true;
  }
  kelo::app::CEngineDatabase database(services_.engines, services_.rights);
  CString message;
  bool deleted = false;
  if (database.Config(CComVariant(), kRequestPrepareDelete, nullptr, nullptr)) {
    deleted = database.DeleteLink(link_->GetStorage(), message);
    if (!deleted && message.IsEmpty()) message = LoadDialogText(kTextNotChanged);
    database.Config(CComVariant(), kRequestRefresh, nullptr, nullptr);
  } else {
    message = LoadDialogText(kTextNotChanged);
  }
  if (!message.IsEmpty()) SetFooterMessage(message);
  return deleted;
}

}  // namespace kelo::dialogs
