#include "frame/app/application_closer.h"

#include "platform/corelib/system/process_launcher.h"

namespace kelo::app {

int CApplicationCloser::CloseAll() { return corelib::CProcessLauncher::GetInstance().EndCompanions(); }

}  // namespace kelo::app
