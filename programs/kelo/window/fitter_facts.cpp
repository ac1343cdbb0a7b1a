/*
 * Answers yes-or-no questions about the installation from the profile settings, the application
 * and the user engine, and can record an empty clearing transfer. The answers are fetched anew at
 * each call; the class keeps just a reference to the application, which must outlive it.
 * HasClearingTransfer and StoreEmptyClearingTransfer work on the same store entry.
 */
#include "programs/kelo/window/fitter_facts.h"

#include <filesystem>

#include "platform/corelib/system/file_helpers.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/registry_array.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_push_clearing.h"
#include "frame/dialogs/users/company_serial.h"
#include "store/kelo_store_transfers.h"

namespace kelo::frame {

using kelo::store::CKeloStoreTransferValues;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreTransfers;
namespace {

// The release transfer entry the passes look for: kind 3, the one number.
constexpr LONG kClearingTransferNumber = 0;

// Lookup and store both take their key from here; if the two differed, a stored entry would not be
// found again.
CKeloStoreTransferValues ClearingTransferValues() {
  return CKeloStoreTransferValues::ForKind(kelo::configurators::kTransferClearingSent, kClearingTransferNumber);
}

// One enabled entry in the stored list is enough.
bool HasEnabledEntry(const CString& stored) {
  kelo::app::CRegistryArrayDataFeed feed;
  feed.Load(stored);
  return feed.HasEnabled();
}

}  // namespace

CFitterFacts::CFitterFacts(const kelo::app::CKeloApp& app) : app_(app) {}

bool CFitterFacts::CompanyHasCertificate() { return !kelo::dialogs::GetCompanySerial(false).IsEmpty(); }

bool CFitterFacts::HasUser() { return kelo::app::CEngineUser(app_.Engines()).HasUsers(); }

bool CFitterFacts::IsSourceEnabled() { return HasEnabledEntry(kelo::app::CProfileSettings::GetDataFeedSources()); }

bool CFitterFacts::IsTargetEnabled() { return HasEnabledEntry(kelo::app::CProfileSettings::GetDataFeedTargets()); }

bool CFitterFacts::IsInstallationNameKnown() { return !app_.GetInstallationName().IsEmpty(); }

bool CFitterFacts::HasInstallerPackage() {
  const CString path =
      kelo::app::CFileSystemHandler::GetInstance()->GetFileName(kelo::app::CFileSystemHandler::kindSetup);
  std::error_code error;
  // The empty path is ruled out first. With the error code, a missing or unreachable file answers
  // false instead of throwing.
  return !path.IsEmpty() && std::filesystem::is_regular_file(kelo::corelib::NativePath(path), error);
}

bool CFitterFacts::HasProgramToRunAtExit() { return !app_.GetExecuteOnExitInstance().IsEmpty(); }

bool CFitterFacts::HasClearingTransfer() {
  CManagedObjectPtr<CKeloStoreTransfers> transfers = kelo::app::CEngineUser(app_.Engines()).GetStoreObject();
  const CKeloStoreTransferValues values = ClearingTransferValues();
  // Without a store the answer is false, the same as for a transfer that is not there.
  return transfers && transfers->GetTransfer(kelo::configurators::kTransferClearingSent, &values, false, false);
}

bool CFitterFacts::IsClearingPushDue() { return kelo::configurators::IsClearingPushPending(app_.Engines()); }

HRESULT CFitterFacts::StoreEmptyClearingTransfer() {
  // Kept in a variable because the Commit at the end must go through the same object that handed
  // out the store.
  kelo::app::CEngineUser users(app_.Engines());
  CManagedObjectPtr<CKeloStoreTransfers> transfers = users.GetStoreObject();
  if (!transfers) return E_FAIL;
  CKeloStoreTransferValues values = ClearingTransferValues();
  values.ClearText();
  if (!transfers->StoreTransfer(kelo::configurators::kTransferClearingSent, values)) return E_FAIL;
  // Storing alone does not count as success: a failed Commit is reported as E_FAIL too.
  return users.Commit() ? S_OK : E_FAIL;
}

}  // namespace kelo::frame
