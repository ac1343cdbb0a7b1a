// The module's texts and its store manager, which names the properties of a
// link for the views.
#pragma once

namespace kelo::database {

// Installs the module's store manager once; true when it is in place.
bool InstallDatabaseStoreManager();

}  // namespace kelo::database
