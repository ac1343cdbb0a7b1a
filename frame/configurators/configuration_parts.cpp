/*
 * Carries one received part through three steps: a working copy in an in-memory file, an engine's
 * merge of the document into that file, and an update of the current data from it. The device and
 * link parts share ListPartBase and pass themselves to UpdateList as its operations, while the
 * company is merged as a single storage. MakeWorkingCopy has to succeed first, because Merge
 * writes to the file it creates and Update reads the received data from there. The parts' own code
 * changes the current data only in Update.
 */
#include "frame/configurators/configuration_parts.h"

#include <memory>
#include <string>

#include "frame/app/sink_engine.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/app/wrappers/engine_devices.h"
#include "frame/app/wrappers/engine_file_system.h"
#include "frame/app/wrappers/engine_result.h"
#include "frame/app/wrappers/engine_security.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/app/wrappers/engines_helpers.h"
#include "frame/configurators/auditors.h"
#include "frame/configurators/configuration_list_update.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_texts.h"
#include "frame/configurators/working_set_storage.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_transfers.h"
#include "store/kelo_store_user_defined.h"
#include "store/kelo_store_users.h"

namespace kelo::configurators {

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreLinks;
using kelo::store::CKeloStoreTransfers;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreFileDatabase;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreTransferType;
using kelo::store::CKeloStoreUnknown;
namespace {

inline constexpr UINT kTextCompanyBegin = 4014;
inline constexpr UINT kTextDevicesBegin = 4003;
inline constexpr UINT kTextLinksBegin = 4020;
// This flag goes to the database engine together with a document to merge; the two series flags
// below go with an empty variant and no file, around the list update.
inline constexpr ULONG kLinksSynchronise = 1;
inline constexpr ULONG kLinksSeriesEnds = 16;
inline constexpr ULONG kLinksSeriesBegins = 32;
inline constexpr UINT kTextLinksSeriesNotBegun = 4037;
inline constexpr UINT kTextLinksSeriesNotEnded = 4038;

// An invalid source has no entries, so the copy succeeds and leaves the target as it was: a
// practice without a list starts from an empty working one. The first failed copy stops the loop,
// and entries copied before it stay.
bool CopyEntries(const CKeloStorage& from, const CKeloStorage& into) {
  if (!into.IsValid()) return false;
  for (const CKeloStorage& entry : ListEntries(from))
    if (!into.AddCopyOf(entry, true)) return false;
  return true;
}

// The message takes a line of its own below the text, and no line break is added when it is empty.
CString MessageOf(const kelo::app::CEngineResult& result) {
  CString message = result.GetText();
  if (!result.GetMessage().IsEmpty()) message += "\n" + result.GetMessage();
  return message;
}

// Whether the user engine keeps a transfer record, and whether a transfer
// of `kind` was ever taken: the sources key each taken file by its
// fingerprint, so any record of the kind counts.
void ReadTransferFacts(const kelo::app::CEngineServices& engines, LONG kind, bool& record, bool& entry) {
  // Both answers are cleared before anything is read, so without a transfer record the caller gets
  // false twice, whatever it passed in.
  record = entry = false;
  CManagedObjectPtr<CKeloStoreTransfers> transfers = kelo::app::CEngineUser(engines).GetStoreObject();
  if (!transfers) return;
  record = true;
  CManagedObjectPtr<CKeloStoreTransferType> taken = transfers->GetTransferType(kind, false, false);
  // A kind the record does not know, or one without children, gives record true and entry false.
  // The review looks for that pair when it decides on a first empty transfer.
  entry = taken && taken->GetStorage().GetChildCount() > 0;
}

// What both lists share: the working file, the review facts and the rights.
class ListPartBase : public IConfigurationPart, protected IListOperations {
 public:
  ListPartBase(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
      : engines_(engines), rights_(rights) {}

  CKeloStorage GetReceived() override { return received_; }
  bool HasContent(const CKeloStorage& received) const override { return !ListEntries(received).empty(); }
  bool RemovesEverything(const CKeloStorage& received, const CKeloStorage& current) const override {
    // The qualifier is needed: this method's name hides the free function, and an unqualified call
    // would find the method again.
    return configurators::RemovesEverything(received, current);
  }
  void GetTransferFacts(bool& record, bool& entry) override { ReadTransferFacts(engines_, GetKind(), record, entry); }

 protected:
  // A new database file in memory with a copy of `current` as its list.
  bool MakeWorkingFile(const CKeloStorage& current, bool devices) {
    file_ = std::make_unique<CKeloStoreFileDatabase>();
    if (!file_->Create(1)) return false;
    CManagedObjectPtr<CKeloStore> list;
    if (devices) list = file_->GetDevices(true, false);
    else list = file_->GetLinks(true, false);
    // GetReceived and Update reach the merged data through this storage of the file's list, taken
    // before the engine merges anything. Without a list it stays empty and the working copy fails.
    received_ = list ? list->GetStorage() : CKeloStorage();
    return received_.IsValid() && CopyEntries(current, received_);
  }
  // Empty until MakeWorkingFile has made a file.
  CKeloStorage GetFile() const { return file_ ? file_->GetStorage() : CKeloStorage(); }

  const kelo::app::CEngineServices& engines_;
  kelo::app::IUserRights& rights_;

 private:
  std::unique_ptr<CKeloStoreFileDatabase> file_;
  CKeloStorage received_;
};

class DevicesPart : public ListPartBase {
 public:
  using ListPartBase::ListPartBase;

  LONG GetKind() const override { return kTransferDevices; }
  LONG GetDoneFlag() const override { return 0; }
  UINT GetStartText() const override { return kTextDevicesBegin; }
  ConfiguratorWizard GetReview() const override { return ConfiguratorWizard::kDeviceSettings; }
  bool MakeWorkingCopy() override { return MakeWorkingFile(GetCurrent(), true); }
  bool Merge(const std::shared_ptr<kelo::crypto::CCipherData>& document, CString& message) override {
    kelo::app::CEngineResult result;
    // The engine's texts are handed on after a failed merge as well as a successful one.
    const bool merged = kelo::app::CEngineDevices(engines_).Config(document, GetFile(), &result);
    message = MessageOf(result);
    return merged;
  }
  CKeloStorage GetCurrent() override {
    // The list is asked for on each call rather than kept, so Update works on what the engine
    // holds then, not on what MakeWorkingCopy saw.
    CManagedObjectPtr<CKeloStoreDevices> devices = kelo::app::CEngineDatabase(engines_, rights_).GetDatabaseObject();
    return devices ? devices->GetStorage() : CKeloStorage();
  }
  LONG Update(CString& message) override {
    const CKeloStorage current = GetCurrent();
    if (!current.IsValid() || !GetReceived().IsValid()) return kResultFailed;
    // An empty received list ends here as done, before UpdateList could delete anything: with 5
    // current devices and none received, all 5 stay.
    if (!HasContent(GetReceived())) return kResultDone;
    const ListUpdateResult result = UpdateList(GetReceived(), current, *this);
    for (const CString& line : result.messages) message += line + "\n";
    // One updated or added device is enough: 3 updated and 1 failed is done, while 0 updated, 0
    // added and 2 failed is not. The texts of failed entries are in the message either way.
    return result.updated + result.added > 0 ? kResultDone : kResultFailed;
  }

 private:
  bool Add(const CKeloStorage& received, CString& message) override {
    return kelo::app::CEnginesHelpers(engines_, rights_).AddDevice(received, message);
  }
  bool Delete(const CKeloStorage& current, CString& message) override {
    return kelo::app::CEnginesHelpers(engines_, rights_).DeleteDevice(current, message);
  }
  CManagedObjectPtr<CAuditor> MakeAuditor() override { return MakeManagedAs<CAuditor, CAuditorDevice>(engines_, rights_); }
  // The user fields and the routine test are taken whole, not merged.
  bool PrepareUpdate(const CKeloStorage& received, const CKeloStorage& current) override {
    // UpdateEntry calls this before its merge. The routine test is exchanged only if the user
    // fields went through, and a failure of either makes UpdateEntry discard the working set and
    // count the device as failed.
    CKeloStoreDevice from(received);
    CKeloStoreDevice into(current);
    return Exchange(from.GetUserFields(false, false), into.GetUserFields(false, false), current) &&
           Exchange(from.GetRoutineTest(false, false), into.GetRoutineTest(false, false), current);
  }
  template <class Section>
  static bool Exchange(const CManagedObjectPtr<Section>& from, const CManagedObjectPtr<Section>& into,
                       const CKeloStorage& device) {
    // The current section is removed before the received one is copied in. A section only the
    // device has is therefore dropped, one only the received entry has is added, and when neither
    // has it the device is left alone and the answer is true.
    if (into && !device.RemoveStorage(into->GetStorage().GetName().GetString())) return false;
    return !from || device.AddCopyOf(from->GetStorage(), true);
  }
};

class LinksPart : public ListPartBase {
 public:
  using ListPartBase::ListPartBase;

  LONG GetKind() const override { return kTransferLinks; }
  LONG GetDoneFlag() const override { return kAcceptResetWhenNone; }
  UINT GetStartText() const override { return kTextLinksBegin; }
  ConfiguratorWizard GetReview() const override { return ConfiguratorWizard::kLinkSettings; }
  bool MakeWorkingCopy() override { return MakeWorkingFile(GetCurrent(), false); }
  // A failed link merge ends the flow whatever its cause; the company part answers true only after
  // a refusal.
  bool MergeFailureEnds() const override { return true; }
  // The engine takes the links the document names from the program's link
  // file, which it asks the program for while it merges.
  bool Merge(const std::shared_ptr<kelo::crypto::CCipherData>& document, CString& message) override {
    kelo::app::CEngineDatabase database(engines_, rights_);
    CComPtr<kelo::app::CSinkEngineDatabase> sink = MakeComObject<kelo::app::CSinkEngineDatabase>();
    // Without a connected sink the engine could not ask for the link file, so no merge is tried
    // and the message stays as the caller passed it.
    if (!sink || !database.Advise(sink.Get())) return false;
    kelo::app::CEngineResult result;
    const bool merged = database.Config(document, kLinksSynchronise, GetFile(), &result);
    // Runs for a failed merge too, so the sink is disconnected before the local engine wrapper
    // goes out of scope.
    sink->Unadvise();
    message = MessageOf(result);
    return merged;
  }
  CKeloStorage GetCurrent() override {
    CManagedObjectPtr<CKeloStoreLinks> links = kelo::app::CEngineDatabase(engines_, rights_).GetFileDatabase();
    return links ? links->GetStorage() : CKeloStorage();
  }
  LONG Update(CString& message) override {
    if (!GetReceived().IsValid()) return kResultFailed;
    kelo::app::CEngineDatabase database(engines_, rights_);
    const CComVariant none;
    // A series the engine does not begin is not changed at all: the links
    // would be written while their registry values are still in force.
    kelo::app::CEngineResult begins;
    if (!database.Config(none, kLinksSeriesBegins, nullptr, &begins)) {
      message = LoadConfiguratorText(kTextLinksSeriesNotBegun) + "\n" + MessageOf(begins);
      return kResultFailed;
    }
    // No return stands between here and the ending call, so a series that was begun is also ended
    // when entries fail. Unlike the devices, an empty received list is not turned away: with 3
    // current links and none received, all 3 go to Delete.
    const ListUpdateResult result = UpdateList(GetReceived(), GetCurrent(), *this);
    kelo::app::CEngineResult ends;
    const bool ended = database.Config(none, kLinksSeriesEnds, nullptr, &ends);
    for (const CString& line : result.messages) message += line + "\n";
    // The ending's failure comes after the entries' own lines, so the message keeps the order of
    // events.
    if (!ended) message += LoadConfiguratorText(kTextLinksSeriesNotEnded) + "\n" + MessageOf(ends);
    // Stricter than the devices: 4 links updated and 1 failed is a failure, and so is a series
    // that did not end, even if each link went through.
    return result.failed == 0 && ended ? kResultDone : kResultFailed;
  }

 private:
  bool Add(const CKeloStorage& received, CString& message) override {
    return kelo::app::CEngineDatabase(engines_, rights_).AddLink(received, message);
  }
  bool Delete(const CKeloStorage& current, CString& message) override {
    return kelo::app::CEngineDatabase(engines_, rights_).DeleteLink(current, message);
  }
  CManagedObjectPtr<CAuditor> MakeAuditor() override { return MakeManagedAs<CAuditor, CAuditorLink>(engines_, rights_); }
};

// Whether a storage of the document, down to `depth` levels, is a company;
// the user engine takes a company wherever the document holds it.
bool HoldsCompany(const CKeloStorage& storage, int depth) {
  // The storage itself is tested before the depth, so a call with depth 0 still checks its own
  // storage. Starting with 3, the root is checked at 3, its children at 2, and the last level
  // reached is the third below the root.
  if (CKeloStoreCompany::IsKindOf(storage)) return true;
  if (depth == 0) return false;
  for (const CKeloStorage& child : ListEntries(storage))
    if (HoldsCompany(child, depth - 1)) return true;
  return false;
}

// The company is part of the user file, which only the user engine writes.
class CompanyWorkingSet : public CWorkingSetStorage {
 public:
  CompanyWorkingSet(const CKeloStorage& company, CManagedObjectPtr<CAuditor> auditor,
                    const kelo::app::CEngineServices& engines)
      : CWorkingSetStorage(company, std::move(auditor), 0), engines_(engines) {}

 protected:
  bool CommitStorage() override { return kelo::app::CEngineUser(engines_).Commit(); }

 private:
  // Borrowed from the part; the working set lives only within CompanyPart::Update.
  const kelo::app::CEngineServices& engines_;
};

// Handles one storage instead of a list, so there is no matching by name and nothing to add or
// delete. Besides the working file it keeps two facts about the last merge, whether the document
// held a company and whether the engine refused it, and MakeWorkingCopy resets both.
class CompanyPart : public IConfigurationPart {
 public:
  CompanyPart(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
      : engines_(engines), rights_(rights) {}

  LONG GetKind() const override { return kTransferStock; }
  LONG GetDoneFlag() const override { return 0; }
  UINT GetStartText() const override { return kTextCompanyBegin; }
  bool IsCompany() const override { return true; }
  ConfiguratorWizard GetReview() const override { return ConfiguratorWizard::kCompany; }
  // A user file in memory with a copy of the company; a practice without
  // one yet gets an empty company there for the received data to fill.
  bool MakeWorkingCopy() override {
    file_ = std::make_unique<CKeloStoreFileUsers>();
    received_ = CKeloStorage();
    // Cleared before the first possible return, so a part used again does not report the previous
    // document's outcome.
    received_part_ = refused_ = false;
    if (!file_->Create(1)) return false;
    const CKeloStorage current = GetCurrent();
    if (current.IsValid() && !file_->GetStorage().AddCopyOf(current, true)) return false;
    // Asked for only after the copy above, so that an existing company is found in the file and an
    // empty one is made only when there was none to copy.
    CManagedObjectPtr<CKeloStoreCompany> company = file_->GetCompany(true, false);
    received_ = company ? company->GetStorage() : CKeloStorage();
    return received_.IsValid();
  }
  // The engine writes what the document holds into the working file's
  // company, and only under the logged-in user's session.
  // A refusal for want of the right ends the flow, so the file stays
  // pending until someone who may change the company is logged in.
  bool Merge(const std::shared_ptr<kelo::crypto::CCipherData>& document, CString& message) override {
    // The working file already holds a copy of the current company, so its content cannot tell
    // whether the document brought one; the document itself is searched instead. It must not be
    // null, and MakeWorkingCopy must have made the file used below.
    received_part_ = Carries(*document);
    CComVariant target(file_->GetStorage().GetDispatch());
    CComVariant result;
    // Starts as a plain failure, so a status the engine leaves unset is not taken for a refusal.
    HRESULT status = E_FAIL;
    const bool merged =
        kelo::app::CEngineUser(engines_).Config(document, rights_.GetUserSession(), &status, &result, &target);
    refused_ = status == E_ACCESSDENIED;
    // A result of another type leaves the caller's message unchanged.
    if (result.vt == VT_BSTR) message = CString(result.bstrVal);
    return merged;
  }
  bool MergeFailureEnds() const override { return refused_; }
  bool IsReceived() const override { return received_part_; }
  CKeloStorage GetCurrent() override {
    CKeloStorage company;
    // What the engine put into the storage is used only if the call succeeded; otherwise callers
    // get an empty one to test with IsValid.
    return kelo::app::CEngineUser(engines_).GetCompany(company) ? company : CKeloStorage();
  }
  CKeloStorage GetReceived() override { return received_; }
  bool HasContent(const CKeloStorage& received) const override {
    // Only the name counts: a company with other values but no name is treated as having no
    // content.
    return !CKeloStoreCompany(received).GetName().IsEmpty();
  }
  void GetTransferFacts(bool& record, bool& entry) override { ReadTransferFacts(engines_, GetKind(), record, entry); }
  // The received values go into the company itself, its sections (the
  // strong room with the certificate) stay; one audit entry for the change.
  LONG Update(CString& message) override {
    message.Empty();
    const CKeloStorage company = GetCurrent();
    if (!company.IsValid() || !received_.IsValid()) return kResultFailed;
    // Opened before the merge, so the auditor is already in place when the company's values
    // change.
    CompanyWorkingSet working_set(company, MakeManagedAs<CAuditor, CAuditorCompany>(engines_, rights_), engines_);
    if (!company.Merge(received_, false, true, false)) return kResultFailed;
    // The certificate's verdict is shown; it does not undo the merge.
    static_cast<void>(kelo::app::CEngineSecurity(engines_).CheckCertificate(company, message, true));
    return working_set.Commit() ? kResultDone : kResultFailed;
  }

 private:
  bool Carries(const kelo::crypto::CCipherData& document) const {
    if (document.GetSize() == 0) return false;
    // The data comes as a pointer and a size; the string adds the terminating null that
    // OpenXmlText's argument relies on.
    const std::string text(reinterpret_cast<const char*>(document.GetData()), document.GetSize());
    CManagedObjectPtr<CKeloStoreUnknown> read = kelo::app::CEngineFileSystem(engines_).OpenXmlText(text.c_str());
    // A document that cannot be read as XML counts as one without a company.
    return read && HoldsCompany(read->GetStorage(), kCompanyDepth);
  }

  // The sender's user file holds its company right under the root.
  static constexpr int kCompanyDepth = 3;

  const kelo::app::CEngineServices& engines_;
  kelo::app::IUserRights& rights_;
  std::unique_ptr<CKeloStoreFileUsers> file_;
  CKeloStorage received_;
  // Set by Merge from the document alone, whether or not the engine's merge succeeds.
  bool received_part_ = false;
  bool refused_ = false;
};

}  // namespace

// Callers get the part through its interface only, since the classes are local to this source.
// Creating one just stores the references; no file exists before MakeWorkingCopy.
std::unique_ptr<IConfigurationPart> MakeCompanyPart(const kelo::app::CEngineServices& engines,
                                                    kelo::app::IUserRights& rights) {
  return std::make_unique<CompanyPart>(engines, rights);
}

std::unique_ptr<IConfigurationPart> MakeDevicesPart(const kelo::app::CEngineServices& engines,
                                                    kelo::app::IUserRights& rights) {
  return std::make_unique<DevicesPart>(engines, rights);
}

std::unique_ptr<IConfigurationPart> MakeLinksPart(const kelo::app::CEngineServices& engines,
                                                  kelo::app::IUserRights& rights) {
  return std::make_unique<LinksPart>(engines, rights);
}

}  // namespace kelo::configurators
