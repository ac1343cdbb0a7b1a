#include "frame/configurators/configurator_executer_config.h"

#include <optional>
#include <utility>

#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_nominee.h"
#include "kits/dialog_kit/dialog_ids.h"

namespace kelo::configurators {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

bool Differs(const CKeloStorage& received, const CKeloStorage& current) {
  if (!received.IsValid() || !current.IsValid()) return received.IsValid() != current.IsValid();
  return !received.Compare(current, nullptr);
}

}  // namespace

CConfiguratorExecuterConfig::CConfiguratorExecuterConfig(CManagedObjectPtr<CConfiguratorNotifier> notifier,
                                                         CManagedObjectPtr<CConfiguratorSources> sources,
                                                         std::unique_ptr<IConfigurationPart> part, bool expert)
    : CConfiguratorExecuter(std::move(notifier)), sources_(std::move(sources)), part_(std::move(part)), expert_(expert) {}

LONG CConfiguratorExecuterConfig::Execute(LONG) {
  if (!sources_ || !part_) return kResultFailed;
  const LONG kind = part_->GetKind();
  CManagedObjectPtr<CConfiguratorNominee> nominee;
  if (const CManagedObjectPtr<CConfiguratorSource> source = sources_->FindPending(kind)) nominee = source->GetPending(kind);
  bool sealed = false;
  const std::shared_ptr<kelo::crypto::CCipherData> document = nominee ? nominee->Decode(&sealed) : nullptr;
  const LONG result = Apply(document, sealed);
  if (result == kResultDone) {
    if (!sources_->AcceptAll(nominee, kind, part_->GetDoneFlag())) return kResultFailed;
  } else {
    sources_->RejectAll(nominee, kind);
  }
  return result;
}

LONG CConfiguratorExecuterConfig::Apply(const std::shared_ptr<kelo::crypto::CCipherData>& document, bool sealed) {
  Log(part_->GetStartText());
  if (!part_->MakeWorkingCopy()) return kResultFailed;
  ConfigurationFacts facts;
  facts.expert = expert_;
  if (document && document->HasPendingData()) {
    CString message;
    const bool merged = part_->Merge(document, message);
    if (merged || !part_->MergeFailureEnds()) Log(message);
    if (!merged) {
      if (part_->MergeFailureEnds()) return kResultFailed;
      document->ClearPending();
    } else {
      facts.has_data = true;
      facts.sealed = sealed;
    }
  }
  AddPartFacts(facts);
  LONG result = Review(facts);
  if (result == kResultDone) {
    CString message;
    result = part_->Update(message);
    Log(message);
  }
  Log(kTextStepDone);
  return result;
}

void CConfiguratorExecuterConfig::AddPartFacts(ConfigurationFacts& facts) const {
  const CKeloStorage current = part_->GetCurrent();
  const CKeloStorage received = part_->GetReceived();
  facts.has_current = current.IsValid();
  // With nothing received the working file holds the copy of the current
  // part, which stands as the received one: a document that leaves out
  // the company is a missing company, no document at all is not.
  facts.has_received = received.IsValid() && (!facts.has_data || part_->IsReceived());
  facts.differs = Differs(received, current);
  facts.has_content = received.IsValid() && part_->HasContent(received);
  facts.removes_everything = received.IsValid() && part_->RemovesEverything(received, current);
  part_->GetTransferFacts(facts.transfer_record, facts.transfer_entry);
}

LONG CConfiguratorExecuterConfig::Review(const ConfigurationFacts& facts) {
  const ReviewReason reason = ConfigurationReviewReason(facts, part_->IsCompany());
  if (reason == ReviewReason::kNone) return kResultDone;
  Log(ReviewReasonText(reason));
  IConfiguratorWizards* wizards = RegisteredConfiguratorWizards();
  const ConfiguratorWizard review = part_->GetReview();
  const std::optional<int> end = wizards ? wizards->RunReview(review, part_->GetReceived()) : std::nullopt;
  if (!end) {
    Log(kTextWizardMissing);
    return kResultCancelled;
  }
  const int accepted = review == ConfiguratorWizard::kCompany ? kelo::dialogs::ID_WIZFINISH : kelo::dialogs::IDOK;
  return *end == accepted ? kResultDone : kResultCancelled;
}

void CConfiguratorExecuterConfig::Log(const CString& text) const {
  if (const auto notifier = GetObject()) notifier->Notify(kChannelLog, text, kNotifyAppend | kNotifySkipBlank);
}

void CConfiguratorExecuterConfig::Log(UINT text) const {
  if (const auto notifier = GetObject()) notifier->Notify(kChannelLog, text, kNotifyAppend);
}

}  // namespace kelo::configurators
