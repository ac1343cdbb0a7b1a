// The names an installation is known by, as its user file says them, made
// fit for a file name (only letters, digits and "-_" stay, so a name can
// never name a folder): the identifier, from the company's name, under
// which the online service knows the workstation, and the installation
// name of the product data, which names the installation package.
//
// Both are read anew at every call; empty without the user engine, the
// company or the product data.
#pragma once

#include "frame/app/engine_services.h"
#include "platform/atl/cstring.h"

namespace kelo::app {

CString InstallationIdentifier(const CEngineServices& engines);
CString InstallationName(const CEngineServices& engines);

}  // namespace kelo::app
