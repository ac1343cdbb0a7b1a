// The label program's start: its folder, the command line read, the job
// fetched. Until its window exists, what the window would show goes to the
// standard error, and a start that would end in an error box ends with a
// non-zero exit code.
#include <wx/init.h>

#include <cstdio>
#include <string>
#include <vector>

#include "controller/data/managed_db.h"
#include "label/kelolabel/core/application_folder.h"
#include "label/kelolabel/core/job_intake.h"
#include "platform/text/code_page.h"

namespace kelo::label {
namespace {

void Print(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace
}  // namespace kelo::label

int main(int argc, char** argv) {
  wxInitializer toolkit;
  if (!toolkit.IsOk()) return 3;
  int status = 0;
  if (kelo::label::FindApplicationFolder(argc > 0 ? argv[0] : "", "", "").empty()) {
    std::fprintf(stderr, "Checking for working directory failed!\n");
    status = 1;
  }
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  kelo::label::Intake intake = kelo::label::RunIntake(
      kelo::label::CommandText(arguments), {.expiry_days = 180, .remote_release = kelo::label::RemoteReleaseEnabled()});
  kelo::label::Print(intake.log);
  kelo::label::Print(intake.errors);
  kelo::controller::data::ManagedDB database(":memory:", "", false, [](int, const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
  });
  if (database.Open("") != 0) kelo::label::Print({"Fatal database error"});
  const kelo::label::JobTableFill fill = kelo::label::FillJobTable(intake, database);
  kelo::label::Print(fill.log);
  kelo::label::Print(fill.errors);
  std::printf("mode %d, language \"%s\", %zu labels\n", static_cast<int>(intake.mode), intake.language.c_str(),
              fill.rows);
  if (fill.end_program) return 2;
  return intake.errors.empty() && fill.errors.empty() ? status : 1;
}
