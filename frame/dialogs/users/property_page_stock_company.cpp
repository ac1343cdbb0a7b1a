/*
 * Runs the page on which the company's data is edited, either in a wizard or in a settings sheet.
 * PrepareView finds the company, presets its country and binds it; the option bits then decide
 * which working set holds the edits and how the certificate is checked before a commit. Outside
 * the wizard, two buttons act on the company's certificate directly through the security engine.
 * The company storage is the state all of these share, and it can stay invalid when the user
 * engine has none, so the button handlers test it first.
 */
#include "frame/dialogs/users/property_page_stock_company.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "frame/app/kelo_app.h"
#include "frame/app/wrappers/engine_security.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/auditors.h"
#include "frame/dialogs/working_copy_set.h"
#include "frame/dialogs/users/company_serial.h"
#include "frame/dialogs/users/locale_country.h"
#include "frame/dialogs/users/user_administration_ids.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "frame/dialogs/users/user_file_working_set.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/text/code_page.h"
#include "platform/ui/dialog_provider.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreCompany;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

using kelo::store::CKeloStoreObjectCompany;
namespace {

constexpr UINT kTextCompanyTitle = 2620;
constexpr UINT kTextCertificate = 4220;
constexpr UINT kTextImport = 4221;
constexpr UINT kTextImportTitle = 4224;
constexpr UINT kTextImportFilter = 4225;
constexpr std::size_t kMaxPfxFile = 1024 * 1024;

// The whole file; none when it cannot be read or is larger than any PFX
// file of a certificate.
std::optional<std::vector<BYTE>> ReadPfxFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() || bytes.empty() || bytes.size() > kMaxPfxFile) return std::nullopt;
  return bytes;
}

// Asked anew by the button update and by both certificate commands, so a change of session is
// noticed at the next use.
bool HoldsCompanyRight(kelo::app::IUserRights& rights) {
  return rights.IsRightEnabled(CComBSTR(CKeloStoreObjectCompany::GetStorageName()), CKeloStoreObjectCompany::MODIFY,
                               false);
}

// A company whose country was never chosen is offered the locale's rather
// than the first of the list.
void PresetCountry(const CKeloStorage& company) {
  const CKeloProperty country = company.IsValid() ? company.GetProperty(CKeloStoreCompany::COUNTRY, sofNoCreate)
                                                  : CKeloProperty();
  // 0 means that no country was chosen; any other value is the operator's and stays.
  if (!country.IsValid() || country.GetValueULong() != 0) return;
  const ULONG index = CountryIndexOf(country.GetFormat(), LocaleTerritory());
  // 0 is also the lookup's answer for an unknown territory, and then nothing is written. For a
  // German locale and a list with "Germany (DE)" at position 2, the value becomes 2.
  if (index != 0) country.SetValueULong(index, true, true);
}

}  // namespace

CPropertyPageStockCompany::CPropertyPageStockCompany(const AuditServices& services,
                                                     const kelo::app::IUserAdministrationHost& administration,
                                                     const CKeloStorage& company, UINT options)
    : CPropertyPageStock(options, services), administration_(administration), company_(company), options_(options) {
  SetTitles(kTextCompanyTitle);
}

bool CPropertyPageStockCompany::PrepareView() {
  // The engine is asked only if the page was made without a company. Its answer is not tested
  // here, because the company storage itself shows whether there is one.
  if (!company_.IsValid()) kelo::app::CEngineUser(Services().engines).GetCompany(company_);
  // Bound once: a second binding would forget the copy to audit against.
  if (GetWorkingSet() && GetWorkingSet()->GetStorage().IsValid()) return true;
  PresetCountry(company_);
  // The preset comes before the binding, so the storage being bound already has the country. A
  // later call returns above and does not preset again, which leaves a country the operator has
  // cleared as it is.
  return BindStorage(company_);
}

bool CPropertyPageStockCompany::OnActivate() {
  if (!CPropertyPageStock::OnActivate()) return false;
  // The wizard's one page: the operator types into its first row at once.
  if (IsWizardMode()) OpenFirstRowOnceShown();
  return true;
}

CManagedObjectPtr<IPageWorkingSet> CPropertyPageStockCompany::MakeWorkingSet(const CKeloStorage& storage, bool) {
  // The option picks between two kinds of working set: one that works on a copy and is given the
  // company's auditor, and one that is given the company's storage name and the services. The page
  // gets either as IPageWorkingSet and need not know which it has.
  if (options_ & kWorkingCopy)
    return MakeManagedAs<IPageWorkingSet, CWorkingCopySet>(
        storage, MakeManagedAs<configurators::CAuditor, configurators::CAuditorCompany>(Services().engines,
                                                                                       Services().rights));
  return MakeManagedAs<IPageWorkingSet, CUserFileWorkingSet>(storage, CKeloStoreObjectCompany::GetStorageName(), false,
                                                           Services());
}

bool CPropertyPageStockCompany::CanCommit() {
  CString message;
  // True only if none of the bits in kWorkingSetOption is set; one set bit is enough to make it
  // false.
  const bool create = (options_ & kWorkingSetOption) == 0;
  if (kelo::app::CEngineSecurity(Services().engines).CheckCertificate(company_, message, create)) return true;
  // A refusal without a message leaves the footer as it was, so the operator then sees no new
  // reason.
  if (!message.IsEmpty()) SetFooterMessage(message);
  return false;
}

void CPropertyPageStockCompany::AddRightsNeeded(kelo::app::CCollectionRightsNeeded& rights) {
  // This is the same storage and right that HoldsCompanyRight tests. The two have to change
  // together, or the page could open for someone whose certificate buttons stay disabled.
  rights.Add(CKeloStoreObjectCompany::GetStorageName(), CKeloStoreObjectCompany::MODIFY);
}

void CPropertyPageStockCompany::FillButtons() {
  // The wizard has no certificate buttons. UpdateButtons and OnControlCommand make the same test,
  // so neither deals with a button that was not added.
  if (IsWizardMode()) return;
  GetButtons().Add(kIdCertificate, kTextCertificate, false);
  GetButtons().Add(kIdImport, kTextImport, false);
}

void CPropertyPageStockCompany::UpdateButtons() {
  if (IsWizardMode()) return;
  // Validity is tested first, so without a company the rights are not asked at all.
  const bool allowed = company_.IsValid() && HoldsCompanyRight(Services().rights);
  GetButtons().SetEnabled(kIdCertificate, allowed);
  GetButtons().SetEnabled(kIdImport, allowed);
}

void CPropertyPageStockCompany::OnControlCommand(int id, ControlNotification notification) {
  if (notification != ControlNotification::kClicked || IsWizardMode()) return;
  // The results are not used here: the import reports through the footer, and a renewal shows
  // nothing of its own.
  if (id == kIdCertificate) RenewCertificate();
  if (id == kIdImport) ImportCertificate();
}

bool CPropertyPageStockCompany::ImportCertificate() {
  // Repeats the test of UpdateButtons, so the command does not depend on the buttons being up to
  // date.
  if (!company_.IsValid() || !HoldsCompanyRight(Services().rights)) return false;
  kelo::ui::FileRequest request;
  request.parent = GetWindow();
  // The text table delivers ANSI strings, while the file request takes UTF-8.
  request.title = kelo::text::AnsiToUtf8(LoadUserAdministrationText(kTextImportTitle).GetString());
  request.filter = kelo::text::AnsiToUtf8(LoadUserAdministrationText(kTextImportFilter).GetString());
  request.must_exist = true;
  const std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFile(request);
  // Cancelling the file dialog is no failure: the footer keeps its text and nothing is changed.
  if (!chosen) return false;
  const std::optional<std::vector<BYTE>> pfx = ReadPfxFile(*chosen);
  kelo::app::CEngineSecurity security(Services().engines);
  CString message;
  // Without file contents the engine is not called and the message stays empty, so the general
  // failure text appears; a reason given by the engine takes precedence over it. Returning here
  // also keeps the users' certificates from being renewed under a company certificate that did not
  // change.
  if (!pfx || !security.ImportCertificate(company_, *pfx, message)) {
    SetFooterMessage(message.IsEmpty() ? LoadUserAdministrationText(kTextImportFailed) : message);
    return false;
  }
  // The users' certificates were issued by the company's former one.
  security.RenewUserCertificates();
  SetFooterMessage(LoadUserAdministrationText(kTextImported));
  return true;
}

bool CPropertyPageStockCompany::RenewCertificate() {
  // The issuer's serial is looked up at each renewal and not kept in the page, and the engine's
  // answer is returned as it is. Unlike an import, this does not go on to renew the users'
  // certificates itself.
  if (!company_.IsValid() || !HoldsCompanyRight(Services().rights)) return false;
  // The company's certificate comes from the installation's issuer.
  return kelo::app::CEngineSecurity(Services().engines).RenewCertificate(CComVariant(GetInstallationIssuerSerial(administration_)), company_);
}

}  // namespace kelo::dialogs
