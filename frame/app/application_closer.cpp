#include "frame/app/application_closer.h"

#include "frame/app/process_launcher.h"

namespace kelo::app {

int CApplicationCloser::CloseAll() { return CProcessLauncher::GetInstance().EndCompanions(); }

}  // namespace kelo::app
