// The label program's start as the user meets it: its folder, its job
// table, its settings and the job taken in, each failure in its box
// through the dialog provider, so that tests answer every box. What it
// leaves behind is what the window shows.
#pragma once

#include <wx/intl.h>

#include <memory>
#include <string>
#include <vector>

#include "kits/companion/data/managed_db.h"
#include "programs/kelolabel/core/job_intake.h"
#include "kits/companion/label/label_settings.h"

class wxWindow;

namespace kelo::label {

inline constexpr char kNoPrinterMessage[] = "No printer selected. Please select a printer before printing with KeloLabel!";

struct StartUp {
  std::string program_folder;
  LabelSettings settings;
  bool remote_release = false;
  Intake intake;
  JobTableFill fill;
  // Null when the in-memory job table could not be opened.
  std::unique_ptr<controller::data::ManagedDB> database;
  // The job cannot be shown: the program ends, unsuccessfully.
  bool end_program = false;
  int exit_code = 0;
  std::vector<std::string> log;
  // The language of the job's code while the program runs; none leaves the
  // texts English.
  std::unique_ptr<wxLocale> locale;
};

// `program` is the path the program was started by, `arguments` those after it.
StartUp RunStartUp(const std::string& program, const std::vector<std::string>& arguments, wxWindow* parent);

}  // namespace kelo::label
