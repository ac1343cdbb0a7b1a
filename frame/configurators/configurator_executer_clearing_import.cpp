#include "frame/configurators/configurator_executer_clearing_import.h"

#include <cctype>
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "platform/atl/ccomvariant.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/app/wrappers/engine_result.h"
#include "frame/app/wrappers/engine_security.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_nominee.h"
#include "frame/configurators/transfer_message_reader.h"

namespace kelo::configurators {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::crypto::CCipherData;

// The record database's Config parameters: a series of changes begins and
// ends around the release data it applies.
constexpr ULONG kDatabaseSeriesBegins = 32;
constexpr ULONG kDatabaseSeriesEnds = 16;
constexpr ULONG kDatabaseClearing = 2;

// Leading blanks and a sign, then digits up to the first other character;
// no digits read as 0. Bounded so that a long run of digits cannot overflow.
LONG ReadField(std::string_view field) {
  std::size_t at = 0;
  while (at < field.size() && std::isspace(static_cast<unsigned char>(field[at]))) ++at;
  bool negative = false;
  if (at < field.size() && (field[at] == '+' || field[at] == '-')) negative = field[at++] == '-';
  long long value = 0;
  for (; at < field.size() && std::isdigit(static_cast<unsigned char>(field[at])); ++at) {
    if (value < 0x7FFFFFFF) value = value * 10 + (field[at] - '0');
  }
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  return static_cast<LONG>(negative ? -value : value);
}

}  // namespace

ReleaseStatus ReadReleaseStatus(std::string_view text) {
  ReleaseStatus status = {-1, -1, -1};
  const std::size_t close = text.find(']');
  if (close == std::string_view::npos) return status;
  std::string_view lead = text.substr(0, close);
  if (const std::size_t open = lead.find('['); open != std::string_view::npos) lead.remove_prefix(open + 1);
  for (LONG& number : status) {
    const std::size_t dot = lead.find('.');
    const std::string_view field = lead.substr(0, dot);
    if (!field.empty()) number = ReadField(field);
    if (dot == std::string_view::npos) break;
    lead.remove_prefix(dot + 1);
  }
  return status;
}

CConfiguratorExecuterClearingImport::CConfiguratorExecuterClearingImport(
    CManagedObjectPtr<CConfiguratorNotifier> notifier, CManagedObjectPtr<CConfiguratorSources> sources,
    const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
    : CConfiguratorExecuter(std::move(notifier)), sources_(std::move(sources)), engines_(engines), rights_(rights) {}

LONG CConfiguratorExecuterClearingImport::Execute(LONG) {
  status_ = {-1, -1, -1};
  if (!sources_) return kResultFailed;
  const CManagedObjectPtr<CConfiguratorSource> source = sources_->FindPending(kTransferClearingReceived);
  const CManagedObjectPtr<CConfiguratorNominee> nominee =
      source ? source->GetPending(kTransferClearingReceived) : nullptr;
  if (!nominee) return kResultFailed;
  // A file that cannot be read or unsealed is not release data taken over:
  // it stays pending rather than being recorded as applied.
  const std::shared_ptr<CCipherData> data = nominee->Decode();
  if (!data || !Import(data)) {
    sources_->RejectAll(nominee, kTransferClearingReceived);
    return kResultFailed;
  }
  if (!sources_->AcceptAll(nominee, kTransferClearingReceived, 0)) return kResultFailed;
  return status_[1] == -1 || status_[1] == 0 ? kResultDone : kResultFailed;
}

bool CConfiguratorExecuterClearingImport::Import(const std::shared_ptr<CCipherData>& data) {
  const CManagedObjectPtr<CConfiguratorNotifier> notifier = GetObject();
  if (notifier) notifier->Notify(kChannelLog, kTextClearingImportBegins, kNotifyAppend);
  bool imported = true;
  if (data && data->HasPendingData()) {
    ShowMessage(*data);
    const bool users = ApplyToUsers(data);
    const bool database = ApplyToDatabase(data);
    imported = users && database;
  }
  if (notifier) notifier->Notify(kChannelLog, kTextStepDone, kNotifyAppend);
  return imported;
}

void CConfiguratorExecuterClearingImport::ShowMessage(CCipherData& data) {
  const CManagedObjectPtr<CConfiguratorNotifier> notifier = GetObject();
  if (!notifier || !data.SetKind(CCipherData::kKindPlain)) return;
  std::optional<CString> message = CTransferMessageReader::Read(std::span(data.GetData(), data.GetSize()));
  if (!message) return;
  message->Trim();
  if (message->IsEmpty()) return;
  status_ = ReadReleaseStatus(std::string_view(message->GetString(), message->GetLength()));
  notifier->Notify(kChannelStatus, CString("\r\n") + *message + "\r\n", 0);
}

bool CConfiguratorExecuterClearingImport::ApplyToUsers(const std::shared_ptr<CCipherData>& data) const {
  kelo::app::CEngineUser wrapper(engines_);
  // The engine hands the company's rights only to a session it issued.
  CComVariant result;
  const bool applied = wrapper.Config(data, rights_.GetUserSession(), nullptr, &result, nullptr);
  if (result.vt == VT_BSTR) NotifyEngineText(CString(result.bstrVal));
  if (!applied) return false;
  CKeloStorage company;
  if (wrapper.GetCompany(company) && company.IsValid()) {
    // Their verdicts do not change the import's: the data is applied.
    kelo::app::CEngineSecurity security(engines_);
    (void)security.ValidateCompany();
    (void)security.RenewUserCertificates();
  }
  return true;
}

bool CConfiguratorExecuterClearingImport::ApplyToDatabase(const std::shared_ptr<CCipherData>& data) const {
  kelo::app::CEngineDatabase database(engines_, rights_);
  const CComVariant none;
  kelo::app::CEngineResult begins;
  (void)database.Config(none, kDatabaseSeriesBegins, nullptr, &begins);
  auto result = MakeManaged<kelo::app::CEngineResult>();
  const bool applied = database.Config(data, kDatabaseClearing, CKeloStorage(), result.Get()) &&
                       SUCCEEDED(result->GetStatus());
  NotifyEngineText(result->GetText());
  kelo::app::CEngineResult ends;
  (void)database.Config(none, kDatabaseSeriesEnds, nullptr, &ends);
  return applied;
}

void CConfiguratorExecuterClearingImport::NotifyEngineText(const CString& text) const {
  if (const CManagedObjectPtr<CConfiguratorNotifier> notifier = GetObject(); notifier && !text.IsEmpty())
    notifier->Notify(kChannelLog, text, kNotifyAppend | kNotifySkipBlank);
}

}  // namespace kelo::configurators
