/*
 * Turns one instrument or one finished release job into text for a helper program and starts that
 * program. The text goes to the job server first and the start comes last, because the started
 * program gets only an item name, host and service on its command line and connects back to fetch
 * the job. Reading the row, encoding the bar code and building the XML are separate steps that
 * report missing data as an empty value, so a label job can go out without a label or a code.
 */
#include "programs/orlan/integration/instrument_label.h"

#include <filesystem>

#include "programs/orlan/core/dataset.h"
#include "kits/companion/codes/code128.h"
#include "kits/companion/jobs/job_document.h"
#include "platform/text/code_page.h"

namespace kelo::orlan {
namespace {

// Gives ":localhost:4277", the tail both command lines share, so the two programs are pointed at
// the same service the job server names its socket after.
std::string ServiceSuffix() { return std::string(":") + kJobHost + ":" + kJobService; }

std::string ProgramIn(const std::string& folder, const char* program) {
  return (std::filesystem::path(folder) / program).string();
}

}  // namespace

std::string LabelProgramArgument(std::string_view item) { return "DE:" + std::string(item) + ServiceSuffix(); }

std::string ReleaseDialogArgument(std::string_view argument) { return std::string(argument) + ServiceSuffix(); }

std::string InstrumentBarCode(std::uint32_t instrument_id) {
  controller::Code128 code;
  return code.MakePair('I', 0, instrument_id);
}

// MakePair has to run first, as the digits are read from the same encoder object afterwards. Its
// empty result is the sign that the id cannot be encoded.
std::string InstrumentScanText(std::uint32_t instrument_id) {
  controller::Code128 code;
  if (code.MakePair('I', 0, instrument_id).empty()) return {};
  return std::string(code.digit_text());
}

std::string InstrumentLabelJob(const std::optional<InstrumentLabelFields>& fields, std::string_view bar_code) {
  std::string job = std::string(controller::kJobDeclaration) + "<OrlanData><LabelJob>";
  // With no fields the job is still well-formed XML, an empty LabelJob element, and the bar code
  // is dropped along with the label.
  if (fields) {
    job += "<Label>";
    controller::AppendTextElement(job, "BezHrst", fields->name);
    controller::AppendTextElement(job, "TKZ", fields->tkz);
    controller::AppendTextElement(job, "VAN", "");
    controller::AppendTextElement(job, "Serial", fields->serial);
    controller::AppendTextElement(job, "BarCode", bar_code);
    job += "</Label>";
  }
  return job + "</LabelJob></OrlanData>";
}

std::optional<InstrumentLabelFields> ReadInstrumentLabelFields(const kelo::sqlite::Database* db, int instrument_id,
                                                               std::string_view table, const JobLog& log) {
  // The null test must stand before IsOpen, which is called through the pointer.
  if (table != kInstrumentTable || db == nullptr || !db->IsOpen()) return std::nullopt;
  DbDataset dataset([&log](int level, const std::string& text) {
    if (log) log(level, "Database error on printing labels. : Error : " + text);
  });
  if (!dataset.LoadRow(db, "SELECT * FROM tblInstruments  WHERE InstrID= " + std::to_string(instrument_id) + ";")) {
    return std::nullopt;
  }
  const DbRow& row = dataset.row();
  return InstrumentLabelFields{row.GetString("InstrName"), row.GetString("InstrTKZ"), row.GetString("InstrSerial")};
}

bool PrintInstrumentLabel(JobServer* server, const kelo::sqlite::Database* db, int instrument_id,
                          std::string_view table, const std::string& folder, const ProgramStart& start,
                          const JobLog& log) {
  if (server == nullptr) return false;
  // A negative id is caught before the cast, which would turn -1 into 4294967295.
  const std::string bar_code = instrument_id < 0 ? std::string() : InstrumentScanText(static_cast<std::uint32_t>(instrument_id));
  const std::string job = InstrumentLabelJob(ReadInstrumentLabelFields(db, instrument_id, table, log), bar_code);
  // Must precede the start, or the label program could fetch the previous job. It also ends any
  // wait for a release result.
  server->SetJobText(text::Utf8ToUtf16(job));
  return start(ProgramIn(folder, kLabelProgram), {LabelProgramArgument(kStockOutItem)});
}

bool StartReleaseDialog(JobServer& server, std::u16string job, const std::string& folder, std::string_view argument,
                        const ProgramStart& start) {
  // Marks the release as outstanding before the dialog exists, so its poke cannot arrive too early
  // and be refused.
  server.HandOutReleaseJob(std::move(job));
  return start(ProgramIn(folder, kReleaseDialog), {ReleaseDialogArgument(argument)});
}

}  // namespace kelo::orlan
