#include "frame/configurators/configuration_parts.h"

#include "frame/app/wrappers/engine_database.h"
#include "frame/app/wrappers/engine_devices.h"
#include "frame/app/wrappers/engine_result.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/app/wrappers/engines_helpers.h"
#include "frame/configurators/auditors.h"
#include "frame/configurators/configuration_list_update.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_feed_context.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_transfers.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::configurators {
namespace {

inline constexpr UINT kTextDevicesBegin = 4003;
inline constexpr UINT kTextLinksBegin = 4020;
inline constexpr ULONG kLinksSynchronise = 1;
inline constexpr ULONG kLinksSeriesEnds = 16;
inline constexpr ULONG kLinksSeriesBegins = 32;

bool CopyEntries(const CKeloStorage& from, const CKeloStorage& into) {
  if (!into.IsValid()) return false;
  for (const CKeloStorage& entry : ListEntries(from))
    if (!into.AddCopyOf(entry, true)) return false;
  return true;
}

CString MessageOf(const kelo::app::CEngineResult& result) {
  CString message = result.GetText();
  if (!result.GetMessage().IsEmpty()) message += "\n" + result.GetMessage();
  return message;
}

// What both lists share: the working file, the review facts and the rights.
class ListPartBase : public IConfigurationPart, protected IListOperations {
 public:
  ListPartBase(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
      : engines_(engines), rights_(rights) {}

  CKeloStorage GetReceived() override { return received_; }
  bool HasContent(const CKeloStorage& received) const override { return !ListEntries(received).empty(); }
  bool RemovesEverything(const CKeloStorage& received, const CKeloStorage& current) const override {
    return configurators::RemovesEverything(received, current);
  }
  void GetTransferFacts(bool& record, bool& entry) override {
    record = entry = false;
    CManagedObjectPtr<CKeloStoreTransfers> transfers = kelo::app::CEngineUser(engines_).GetStoreObject();
    if (!transfers) return;
    record = true;
    entry = static_cast<bool>(transfers->GetTransfer(GetKind(), nullptr, false, false));
  }

 protected:
  // A new database file in memory with a copy of `current` as its list.
  bool MakeWorkingFile(const CKeloStorage& current, bool devices) {
    file_ = std::make_unique<CKeloStoreFileDatabase>();
    if (!file_->Create(1)) return false;
    CManagedObjectPtr<CKeloStore> list;
    if (devices) list = file_->GetDevices(true, false);
    else list = file_->GetLinks(true, false);
    received_ = list ? list->GetStorage() : CKeloStorage();
    return received_.IsValid() && CopyEntries(current, received_);
  }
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
    const bool merged = kelo::app::CEngineDevices(engines_).Config(document, GetFile(), &result);
    message = MessageOf(result);
    return merged;
  }
  CKeloStorage GetCurrent() override {
    CManagedObjectPtr<CKeloStoreDevices> devices = kelo::app::CEngineDatabase(engines_, rights_).GetDatabaseObject();
    return devices ? devices->GetStorage() : CKeloStorage();
  }
  LONG Update(CString& message) override {
    const CKeloStorage current = GetCurrent();
    if (!current.IsValid() || !GetReceived().IsValid()) return kResultFailed;
    if (!HasContent(GetReceived())) return kResultDone;
    const ListUpdateResult result = UpdateList(GetReceived(), current, *this);
    for (const CString& line : result.messages) message += line + "\n";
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
    CKeloStoreDevice from(received);
    CKeloStoreDevice into(current);
    return Exchange(from.GetUserFields(false, false), into.GetUserFields(false, false), current) &&
           Exchange(from.GetRoutineTest(false, false), into.GetRoutineTest(false, false), current);
  }
  template <class Section>
  static bool Exchange(const CManagedObjectPtr<Section>& from, const CManagedObjectPtr<Section>& into,
                       const CKeloStorage& device) {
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
  bool MergeFailureEnds() const override { return true; }
  bool Merge(const std::shared_ptr<kelo::crypto::CCipherData>& document, CString& message) override {
    kelo::app::CEngineResult result;
    const bool merged =
        kelo::app::CEngineDatabase(engines_, rights_).Config(document, kLinksSynchronise, GetFile(), &result);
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
    static_cast<void>(database.Config(none, kLinksSeriesBegins, nullptr, nullptr));
    const ListUpdateResult result = UpdateList(GetReceived(), GetCurrent(), *this);
    static_cast<void>(database.Config(none, kLinksSeriesEnds, nullptr, nullptr));
    for (const CString& line : result.messages) message += line + "\n";
    return result.failed == 0 ? kResultDone : kResultFailed;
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

}  // namespace

std::unique_ptr<IConfigurationPart> MakeDevicesPart(const kelo::app::CEngineServices& engines,
                                                    kelo::app::IUserRights& rights) {
  return std::make_unique<DevicesPart>(engines, rights);
}

std::unique_ptr<IConfigurationPart> MakeLinksPart(const kelo::app::CEngineServices& engines,
                                                  kelo::app::IUserRights& rights) {
  return std::make_unique<LinksPart>(engines, rights);
}

}  // namespace kelo::configurators
