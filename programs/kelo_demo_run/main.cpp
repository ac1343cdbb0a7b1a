// kelo_demo_run: runs the demonstration road once and lists the record
// files it filed, each with a tab and "completed" for a cycle the device
// completed (one a user may rate as passed and release) or "cancelled".
// A cycle whose record could not be made or written whole (a full medium)
// ends the run with status 1 and a line on standard error that names the
// cycle's file; the records filed before it are listed.
//
//   kelo_demo_run <folder> [<prepared files>]
//
// The records go below <folder>/Records; the prepared files default to the
// demonstration module's. The registry of the installation is used, or the
// one KELO_REGISTRY_DIR names (a build tree's: build/<tree>/registry).
// The records are labelled in the language kelo would speak under the same
// locale.
#include <cstdio>

#include "devices/quorvane_demo/road/demo_road.h"
#include "frame/app/interface_language.h"
#include "platform/registry/ansi_code_page_setting.h"
#include "platform/sys/file_size_signal.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <folder> [<prepared files>]\n", argv[0]);
    return 2;
  }
  kelo::sys::IgnoreFileSizeSignal();
  // The device's texts are read in the installation's page, as in kelo.
  kelo::registry::StartInInstallationAnsiCodePage(argv[0]);
  // Before the engine starts: a record keeps the labels it was made with.
  kelo::app::UseInterfaceLanguage(
      kelo::app::LocaleLanguage(kelo::app::InstalledResourcesRoot(), kelo::app::MessagesLocale()));
  kelo::demo_road::RoadOptions options;
  options.root = argv[1];
  options.prepared = argc == 3 ? std::filesystem::path(argv[2]) : kelo::demo_road::DefaultPreparedFolder();
  const kelo::demo_road::RoadResult result = kelo::demo_road::RunDemonstration(options);
  int status = result.ok ? 0 : 1;
  for (const std::string& record : result.records) {
    const kelo::demo_road::RecordedCycle cycle = kelo::demo_road::ReadRecordedCycle(record);
    if (cycle == kelo::demo_road::RecordedCycle::kUnreadable) {
      std::fprintf(stderr, "demonstration failed: the record %s cannot be read\n", record.c_str());
      status = 1;
      continue;
    }
    std::printf("%s\t%s\n", record.c_str(),
                cycle == kelo::demo_road::RecordedCycle::kCompleted ? "completed" : "cancelled");
  }
  std::fflush(stdout);
  if (!result.ok) std::fprintf(stderr, "demonstration failed: %s\n", result.error.c_str());
  return status;
}
