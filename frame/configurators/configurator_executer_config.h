// CConfiguratorExecuterConfig: applies one part of a received configuration
// (the company, the devices or the links) for the finishing stage of the
// configuration pull. The part says which engine merges the received
// document into a working copy of the current part and how the current
// part is then brought in line (configuration_list_update.h for lists, the
// company's working set for the company); the executer runs the flow the
// three share: the first pending nominee of the part's kind is read, merged
// into a new working copy, reviewed where configuration_review.h asks for
// it through the registered review dialogs, applied, and reported to every
// source: accepted with the part's flag on success, rejected otherwise, so
// a cancelled review leaves the file pending and the next run starts again
// from a new working copy.
//
// Execute answers kResultDone when the part was applied (or there was
// nothing to apply), kResultFailed without sources, without a working copy
// or when the update failed, and kResultCancelled for a review not
// accepted. The argument is not used.
//
// Holds one reference to the sources and one to the notifier (the base's),
// and owns its part. GUI thread, inside the task's finishing stage.
#pragma once

#include <memory>

#include "platform/atl/cstring.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/configurators/configuration_review.h"
#include "frame/configurators/configurator_executer.h"
#include "frame/configurators/configurator_sources.h"
#include "frame/configurators/configurator_wizards.h"

namespace kelo::configurators {

class IConfigurationPart {
 public:
  virtual ~IConfigurationPart() = default;
  virtual LONG GetKind() const = 0;
  virtual LONG GetDoneFlag() const = 0;
  virtual UINT GetStartText() const = 0;
  virtual bool IsCompany() const { return false; }
  virtual ConfiguratorWizard GetReview() const = 0;

  // A new working copy of the current part; false when none can be made.
  virtual bool MakeWorkingCopy() = 0;
  // The engine's merge of the plain document into the working copy, its
  // text in `message`.
  virtual bool Merge(const std::shared_ptr<kelo::crypto::CCipherData>& document, CString& message) = 0;
  // A failed merge ends the flow instead of going on to the review.
  virtual bool MergeFailureEnds() const { return false; }
  // The engine's part and the working copy's; invalid when missing.
  virtual kelo::corelib::CKeloStorage GetCurrent() = 0;
  virtual kelo::corelib::CKeloStorage GetReceived() = 0;
  // Whether the received document held the part at all; the company's
  // working copy always has a company, so only the document tells.
  virtual bool IsReceived() const { return true; }
  // Devices or links in the list, or a company name.
  virtual bool HasContent(const kelo::corelib::CKeloStorage& received) const = 0;
  // Whether the update would remove every current entry.
  virtual bool RemovesEverything(const kelo::corelib::CKeloStorage& received, const kelo::corelib::CKeloStorage& current) const { return false; }
  // Whether the user engine keeps a transfer record, and one for the kind.
  virtual void GetTransferFacts(bool& record, bool& entry) { record = entry = false; }
  // Brings the current part in line with the working copy; kResultDone
  // or kResultFailed, the engines' texts in `message`.
  virtual LONG Update(CString& message) = 0;
};

class CConfiguratorExecuterConfig : public CConfiguratorExecuter {
 public:
  // `expert`: the expert setting the review rule reads.
  CConfiguratorExecuterConfig(kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier,
                              kelo::corelib::CManagedObjectPtr<CConfiguratorSources> sources, std::unique_ptr<IConfigurationPart> part,
                              bool expert);

  LONG Execute(LONG argument) override;

 private:
  LONG Apply(const std::shared_ptr<kelo::crypto::CCipherData>& document, bool sealed);
  // What the part's lists say about the received part.
  void AddPartFacts(ConfigurationFacts& facts) const;
  LONG Review(const ConfigurationFacts& facts);
  void Log(const CString& text) const;
  void Log(UINT text) const;

  kelo::corelib::CManagedObjectPtr<CConfiguratorSources> sources_;
  std::unique_ptr<IConfigurationPart> part_;
  bool expert_;
};

}  // namespace kelo::configurators
