// The company, device and link parts of a received configuration over the
// running engines (configurator_executer_config.h): the user engine merges
// a received document into a user working file with a copy of the company,
// under the logged-in user's session (it refuses company data without
// one), and the company then takes the received values through its working
// set with one audit entry; the devices engine merges a
// received document into a database working file with a copy of the
// device list, the database engine one with a copy of the link list; the
// current list is then brought in line entry by entry, every addition and
// deletion through the engines with its audit entry, every update through
// a working set with its own.
//
// The engines and rights are not owned and must outlive the part. GUI
// thread, inside the configuration pull's finishing stage.
#pragma once

#include <memory>

#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"
#include "frame/configurators/configurator_executer_config.h"

namespace kelo::configurators {

std::unique_ptr<IConfigurationPart> MakeCompanyPart(const kelo::app::CEngineServices& engines,
                                                    kelo::app::IUserRights& rights);
std::unique_ptr<IConfigurationPart> MakeDevicesPart(const kelo::app::CEngineServices& engines,
                                                    kelo::app::IUserRights& rights);
std::unique_ptr<IConfigurationPart> MakeLinksPart(const kelo::app::CEngineServices& engines,
                                                  kelo::app::IUserRights& rights);

}  // namespace kelo::configurators
