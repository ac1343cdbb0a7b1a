// The module's texts and its store manager, which names the properties of
// an audit entry for the views.
#pragma once

namespace kelo::store {
class CKeloStoreManager;
}

namespace kelo::protocol {

// Installs the module's store manager once; true when it is in place.
bool InstallProtocolStoreManager();

}  // namespace kelo::protocol
