#include "frame/configurators/configurator_pull_msi.h"

#include "frame/configurators/configurator_executer_msi.h"
#include "frame/configurators/configurator_feed_context.h"

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

bool CConfiguratorPullMsi::HasPending(LONG) {
  const CManagedObjectPtr<CConfiguratorSources>& sources = GetSources();
  return sources && sources->HasPending(kTransferMsi);
}

LONG CConfiguratorPullMsi::Finish(LONG argument) {
  return MakeManaged<CConfiguratorExecuterMsi>(GetNotifier(), GetSources(), GetEngines())->Execute(argument);
}

}  // namespace kelo::configurators
