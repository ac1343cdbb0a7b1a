// The label program's intake: the command line read in either form, the
// job fetched from the server it names (or, for a direct label under
// remote release, from the controller), and what the program is to show
// or report, returned rather than shown so that the window decides.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corelib/sqlite/database.h"
#include "kits/companion/exchange/job_exchange_client.h"
#include "kits/companion/label/start_arguments.h"

namespace kelo::label {

inline constexpr char kControllerService[] = "4242";

// What the controller answers for a charge.
enum class RemoteAnswer {
  kJob,
  kNoLoad,
  kNoPrinting,
};

// A reply whose root is "OrlanData" is a job, whatever its labels say;
// only another text holding one of the answer words is that answer.
RemoteAnswer ClassifyRemoteReply(std::u16string_view reply);

struct FetchedJob {
  ConnectResult connect = ConnectResult::kNoServer;
  std::u16string text;
};

FetchedJob FetchJob(const std::string& host, const std::string& service, const std::string& topic,
                    const std::string& item);

// The value "RemoteRelease" of the main program's section "PramixLnk".
bool RemoteReleaseEnabled();

struct IntakeOptions {
  int expiry_days = 180;
  bool remote_release = false;
};

struct Intake {
  LabelMode mode = LabelMode::kDirect;
  std::string language;
  // The job document to import (modes 1 to 3).
  std::u16string job;
  // The job is the controller's for a direct label.
  bool from_controller = false;
  DirectLabel direct;
  // The controller had no load or no printing for the charge: the direct
  // label is drawn in the Code 39 font at 18 points.
  bool code39_font = false;
  // Catalogue keys of the error boxes to show, in order.
  std::vector<std::string> errors;
  // What the log should say about a job that could not be fetched.
  std::vector<std::string> log;
};

Intake RunIntake(std::string_view command, const IntakeOptions& options);

struct JobTableFill {
  std::size_t rows = 0;
  // The import failed: after its boxes the program ends, unsuccessfully.
  bool end_program = false;
  std::vector<std::string> errors;
  std::vector<std::string> log;
};

// Makes the job table of the intake's mode and imports its job; a table
// that cannot be made turns a job form's intake into a direct one. The
// copy user of a reprint under remote release is bound into every row.
JobTableFill FillJobTable(Intake& intake, const sqlite::Database& database);

}  // namespace kelo::label
