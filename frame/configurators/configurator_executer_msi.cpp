#include "frame/configurators/configurator_executer_msi.h"

#include <utility>

#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_nominee.h"
#include "frame/configurators/installation_package_check.h"

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;

CConfiguratorExecuterMsi::CConfiguratorExecuterMsi(CManagedObjectPtr<CConfiguratorNotifier> notifier,
                                                   CManagedObjectPtr<CConfiguratorSources> sources,
                                                   const kelo::app::CEngineServices& engines)
    : CConfiguratorExecuter(std::move(notifier)), sources_(std::move(sources)), engines_(engines) {}

LONG CConfiguratorExecuterMsi::Execute(LONG) {
  if (!sources_) return kResultFailed;
  const CManagedObjectPtr<CConfiguratorSource> source = sources_->FindPending(kTransferMsi);
  if (!source) return kResultFailed;
  const CManagedObjectPtr<CConfiguratorNominee> nominee = source->GetPending(kTransferMsi);
  if (!nominee) return kResultFailed;
  if (!CInstallationPackageCheck(engines_, GetObject()).Verify(nominee->GetPayload())) {
    sources_->RejectAll(nominee, kTransferMsi);
    return kResultFailed;
  }
  return sources_->AcceptAll(nominee, kTransferMsi, 0) ? kResultDone : kResultFailed;
}

}  // namespace kelo::configurators
