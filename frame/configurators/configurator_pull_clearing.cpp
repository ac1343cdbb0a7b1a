#include "frame/configurators/configurator_pull_clearing.h"

#include "frame/configurators/configurator_executer_clearing_import.h"
#include "frame/configurators/configurator_feed_context.h"

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

bool CConfiguratorPullClearing::HasPending(LONG) {
  const CManagedObjectPtr<CConfiguratorSources>& sources = GetSources();
  return sources && sources->HasPending(kTransferClearingReceived);
}

LONG CConfiguratorPullClearing::Finish(LONG argument) {
  return MakeManaged<CConfiguratorExecuterClearingImport>(GetNotifier(), GetSources(), GetEngines(), rights_)
      ->Execute(argument);
}

}  // namespace kelo::configurators
