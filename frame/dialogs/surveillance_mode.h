// Whether the program runs in surveillance mode: the user engine's file
// holds a surveillance period signed with the company's key and today lies
// inside it (engines/user/surveillance_period.h). It is read anew at each
// call, so that a period that ends or a file opened anew takes effect at
// once. Outside the mode, Automatic Apply, the tracing connection type and
// the device window's load command stay off whatever the profile holds;
// the other switches of the "Surveillance" section follow the profile.
#pragma once

#include "frame/app/engine_services.h"

namespace kelo::dialogs {

bool IsSurveillanceMode(const kelo::app::CEngineServices& engines);

}  // namespace kelo::dialogs
