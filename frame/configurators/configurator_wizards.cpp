#include "frame/configurators/configurator_wizards.h"

#include <utility>

namespace kelo::configurators {
namespace {

// The window layer's wizards; GUI thread only.
IConfiguratorWizards* g_wizards = nullptr;

}  // namespace

IConfiguratorWizards* RegisterConfiguratorWizards(IConfiguratorWizards* wizards) {
  return std::exchange(g_wizards, wizards);
}

IConfiguratorWizards* RegisteredConfiguratorWizards() { return g_wizards; }

}  // namespace kelo::configurators
