// Where the programs this program starts are installed: the label program
// and the release dialog in the installation's "BaseAppPath", the main
// system in the folder of its chart view module, as the main system's own
// class registration records it (no separate type-library key is written).
#pragma once

#include <string>

#include "programs/orlan/integration/job_server.h"

namespace kelo::orlan {

inline constexpr char kProgramPathValue[] = "BaseAppPath";

// The installation's "BaseAppPath"; empty when missing or when it names no
// folder that exists.
std::string LabelProgramFolder();

// The folder of the chart view class's registered module, without a
// trailing separator; empty (logged) when it is not registered, names no
// file path, or its folder does not exist.
std::string MainProgramFolder(const JobLog& log);

}  // namespace kelo::orlan
