// The label program's start: its folder, the command line read, the job
// fetched. Until its window exists, what the window would show goes to the
// standard error, and a start that would end in an error box ends with a
// non-zero exit code.
#include <wx/init.h>

#include <cstdio>
#include <string>
#include <vector>

#include "label/kelolabel/core/application_folder.h"
#include "label/kelolabel/core/job_intake.h"
#include "platform/text/code_page.h"

int main(int argc, char** argv) {
  wxInitializer toolkit;
  if (!toolkit.IsOk()) return 3;
  int status = 0;
  if (kelo::label::FindApplicationFolder(argc > 0 ? argv[0] : "", "", "").empty()) {
    std::fprintf(stderr, "Checking for working directory failed!\n");
    status = 1;
  }
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const kelo::label::Intake intake = kelo::label::RunIntake(
      kelo::label::CommandText(arguments), {.expiry_days = 180, .remote_release = kelo::label::RemoteReleaseEnabled()});
  for (const std::string& line : intake.log) std::fprintf(stderr, "%s\n", line.c_str());
  for (const std::string& error : intake.errors) std::fprintf(stderr, "%s\n", error.c_str());
  std::printf("mode %d, language \"%s\", job of %zu characters\n", static_cast<int>(intake.mode),
              intake.language.c_str(), intake.job.size());
  return intake.errors.empty() ? status : 1;
}
