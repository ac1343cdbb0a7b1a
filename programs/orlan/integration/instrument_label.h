// The assignment program's labels and the programs it hands jobs to: the
// bar code of an instrument label, the instrument-label job, and the
// command lines with which the label program and the release dialog are
// started so that they fetch their job from this program's job server.
// Programs start with an argument vector, never through a shell.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/orlan/integration/job_server.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan {

inline constexpr int kNotifyPrintInstrumentLabel = 809;
inline constexpr char kLabelProgram[] = "kelolabel";
inline constexpr char kReleaseDialog[] = "releasedialog";
// The job items the label program is started for.
inline constexpr char kStockOutItem[] = "OrlanStockOutData";
inline constexpr char kPackItem[] = "OrlanPackData";
inline constexpr char kOtherLabelItem[] = "OrlanData";
inline constexpr char kInstrumentTable[] = "tblInstruments";

// Starts a program beside this one without waiting; false when it did not
// start. The main window hands in the frame's companion launcher.
using ProgramStart = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;

// "DE:<item>:localhost:4277".
std::string LabelProgramArgument(std::string_view item);
// "<argument>:localhost:4277".
std::string ReleaseDialogArgument(std::string_view argument);

// The bar-code font text of an instrument's label (kind "I", 0 and the
// instrument id); empty for an id of more than eight digits.
std::string InstrumentBarCode(std::uint32_t instrument_id);
// The same code as a scanner reads it (its 20 digits, the check pair
// last): what the label job carries, since the label program draws its bars
// from a scanned text and a font text would print bars that read as
// something else. Empty where InstrumentBarCode is.
std::string InstrumentScanText(std::uint32_t instrument_id);

struct InstrumentLabelFields {
  std::string name;    // InstrName
  std::string tkz;     // InstrTKZ
  std::string serial;  // InstrSerial
};

// The label job; without fields it holds no label. Every value escaped.
std::string InstrumentLabelJob(const std::optional<InstrumentLabelFields>& fields, std::string_view bar_code);

// The fields of an instrument of `table`: only "tblInstruments" has them,
// and only for an id it holds; a failed query is logged.
std::optional<InstrumentLabelFields> ReadInstrumentLabelFields(const kelo::sqlite::Database* db, int instrument_id,
                                                               std::string_view table, const JobLog& log);

// The label job of the instrument handed to `server` and the label program
// started from `folder`; false without a server or when it did not start.
bool PrintInstrumentLabel(JobServer* server, const kelo::sqlite::Database* db, int instrument_id,
                          std::string_view table, const std::string& folder, const ProgramStart& start,
                          const JobLog& log);

// A release job handed out and the release dialog started for it.
bool StartReleaseDialog(JobServer& server, std::u16string job, const std::string& folder, std::string_view argument,
                        const ProgramStart& start);

}  // namespace kelo::orlan
