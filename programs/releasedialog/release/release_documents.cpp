/*
 * Turns the plain values of a release into its two texts. The result document is written line by
 * line through small helpers that append to one string, with the PDF path and the action state
 * derived on the way. The label job instead collects entries first and leaves the format to the
 * controller's writer. Nothing is kept between calls, so the same data gives the same text.
 */
#include "programs/releasedialog/release/release_documents.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "kits/companion/codes/code128.h"
#include "kits/companion/jobs/job_document.h"

namespace kelo::release {
namespace {

using controller::AppendTextElement;
using controller::EscapeXmlText;

// `lower` must already be in lower case, as only `text` is converted.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
  return true;
}

// "vsf" to "pdf" letter by letter, so that "Vsf" gives "Pdf" and "VSF" "PDF".
void ToPdf(std::string& path, std::size_t at) {
  static constexpr char kPdf[] = "pdf";
  for (std::size_t i = 0; i < 3; ++i) {
    const bool upper = std::isupper(static_cast<unsigned char>(path[at + i])) != 0;
    path[at + i] = upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(kPdf[i]))) : kPdf[i];
  }
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Anything but a whole decimal number that fits 32 bits gives 0: "12a", an empty text and
// 4294967296 all do.
std::uint32_t Number(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void Line(std::string& document, std::string_view text) {
  document += text;
  document += '\n';
}

void TextLine(std::string& document, std::string_view name, std::string_view text) {
  AppendTextElement(document, name, text);
  document += '\n';
}

void AppendInstrument(std::string& document, const ReleaseItem& item) {
  // The quote stays open on purpose. Each attribute first closes the value before it, so
  // "InstrID='7" is followed by "' fkInstrParent='0", and the last line closes the final one.
  document += "<Instrument InstrID='" + std::to_string(item.instrument_id);
  auto attribute = [&](std::string_view name, const std::string& value) {
    document += "' ";
    document += name;
    document += "='";
    document += EscapeXmlText(value);
  };
  attribute("fkInstrParent", std::to_string(item.have_parent));
  attribute("InstrName", item.name);
  attribute("InstrSerial", item.serial);
  attribute("InstrDurability", std::to_string(item.durability));
  // The stored count is from before this release, so a stored 4 is reported as 5.
  attribute("InstrActProc", std::to_string(item.active_process + 1));
  attribute("IsTemplate", std::to_string(item.is_template));
  attribute("CounterID", std::to_string(item.counter_id));
  attribute("TopLevel", item.top_level ? "1" : "0");
  document += "' />\n";
}

std::string BarCodeDigits(const ReleaseData& data, const ReleaseItem& item) {
  controller::Code128 code;
  const std::uint32_t process = Number(data.proc_id);
  const auto instrument = static_cast<std::uint32_t>(item.instrument_id);
  const bool made = item.is_template == 1
                        ? !code.MakeTriple(process, instrument, static_cast<std::uint32_t>(item.counter_id)).empty()
                        : !code.MakePair('C', process, instrument).empty();
  // A negative id would have turned into a large unsigned number in the casts above, so the signed
  // values are checked before the digits are used.
  return made && item.instrument_id >= 0 && item.counter_id >= 0 ? std::string(code.digit_text()) : std::string();
}

}  // namespace

std::string ProcPdfFile(std::string_view record_path) {
  std::string path(record_path);
  std::size_t name_start = path.size();
  while (name_start > 0 && !IsSeparator(path[name_start - 1])) --name_start;
  // The name must be longer than the extension, so a file called just ".vsf" keeps its name.
  if (path.size() - name_start > 4 && EqualsIgnoringCase(std::string_view(path).substr(path.size() - 4), ".vsf"))
    ToPdf(path, path.size() - 3);
  // The folders from the file's towards the root: the nearest "Vsf" is the
  // one the main program made.
  std::size_t end = name_start == 0 ? 0 : name_start - 1;
  while (end > 0) {
    std::size_t start = end;
    while (start > 0 && !IsSeparator(path[start - 1])) --start;
    if (EqualsIgnoringCase(std::string_view(path).substr(start, end - start), "vsf")) {
      ToPdf(path, start);
      break;
    }
    end = start == 0 ? 0 : start - 1;
  }
  return path;
}

int ActionState(long device_class, int product_release) {
  if (product_release == kReleaseNo) return 1;
  // Every choice other than kReleaseNo gets here, including a value of 0 where nothing was chosen.
  return device_class == 1 || device_class == 2 || device_class == 6 ? 3 : 2;
}

std::string BuildReleaseResult(const ReleaseData& data) {
  std::string document;
  Line(document, controller::kJobDeclaration);
  for (const char* opener : {"<OrlanData>", "<ReleaseJob>", "<ProcData>"}) Line(document, opener);
  TextLine(document, "ProcID", data.proc_id);
  TextLine(document, "ProcPDFFile", ProcPdfFile(data.data_file));
  TextLine(document, "ProcKeloID", data.batch);
  TextLine(document, "DevKeloID", data.dev_kelo_id);
  TextLine(document, "ProcOutcome", std::to_string(data.evaluation));
  TextLine(document, "ProcClearing", std::to_string(data.product_release));
  TextLine(document, "User", data.user);
  TextLine(document, "ProcStart", data.process_start);
  TextLine(document, "ProcEnd", data.process_end);
  TextLine(document, "ProcProgram", data.program);
  TextLine(document, "ProcDeviceCycleID", data.device_cycle);
  TextLine(document, "ProcCreatedTS", data.released_at);
  TextLine(document, "ActionState", std::to_string(ActionState(data.device_class, data.product_release)));
  // Both elements come from the same id, so a load id of 0 always goes with an IsUpdate of 0.
  TextLine(document, "IsUpdate", data.marked_load_id != 0 ? "1" : "0");
  TextLine(document, "LoadID", std::to_string(data.marked_load_id));
  Line(document, "</ProcData>");
  // The InstData element is written even without load lists; it is then just empty.
  Line(document, "<InstData>");
  if (data.load_lists)
    for (const ReleaseItem& item : data.items) AppendInstrument(document, item);
  for (const char* closer : {"</InstData>", "</ReleaseJob>", "</OrlanData>"}) Line(document, closer);
  return document;
}

// The controller's writer of label jobs, so that the label program reads
// one format whoever made the job.
LabelJob BuildLabelJob(const ReleaseData& data) {
  std::vector<controller::LabelEntry> labels;
  for (const ReleaseItem& item : data.items) {
    // Members of a set are skipped here, though the result document lists them.
    if (!item.top_level || item.auto_label == 0 || item.label_count == 0) continue;
    labels.push_back({data.device_name, data.manufacturer, data.program, data.user, data.released_at, item.durability,
                      item.label_count, BarCodeDigits(data, item), data.batch, item.text});
  }
  // The count is that of the entries, not of the labels they ask for: two items wanting three
  // labels each give 2.
  return {controller::WriteLabelJob(labels), labels.size()};
}

}  // namespace kelo::release
