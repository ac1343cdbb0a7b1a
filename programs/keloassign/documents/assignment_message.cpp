/*
 * Assembles the text of an assignment or devalue request as UTF-8 and converts it to UTF-16 in one
 * last step. ChargeDocument picks one of three element forms for each charge, and MaterialDocument
 * lists the material ids. AssignmentMessage joins both to the patient lines, time stamp and
 * remarks, while DevalueMessage builds the same sequence around a fixed patient and a single
 * product. The last two functions judge the MyKelo answer and choose which charges are reported
 * afterwards.
 */
#include "programs/keloassign/documents/assignment_message.h"

#include <cstdio>

#include "kits/companion/codes/code128.h"
#include "kits/companion/jobs/job_document.h"
#include "platform/text/code_page.h"

namespace kelo::assign {
namespace {

using kelo::controller::AppendAttribute;

// The one process number a charge of another format is recorded under;
// none when its code is no label code of the system.
std::optional<std::uint32_t> ProcessNumber(const std::string& scanned_code) {
  kelo::controller::Code128 code;
  if (code.ParseScan(scanned_code) == kelo::controller::ScanContent::kInvalid) return std::nullopt;
  return code.number1();
}

// A native charge carries the scanned code as it was read, where the other form parses it and
// writes only the process number. AppendAttribute is given the name up to the opening quote, and
// the closing quote is left to it.
void AppendNativeCharge(std::string& document, const AssignedCharge& charge) {
  document += "<Charge format='";
  document += kNativeChargeId;
  document += "'";
  AppendAttribute(document, " proc='", charge.scanned_code);
  document += " />";
}

void AppendOtherCharge(std::string& document, const AssignedCharge& charge) {
  document += "<Charge format='FMT_ORLAN'";
  // A code without a process number still records its instruments: the
  // controller's reader takes the charge without "proc".
  if (const std::optional<std::uint32_t> process = ProcessNumber(charge.scanned_code))
    AppendAttribute(document, " proc='", std::to_string(*process));
  AppendAttribute(document, " id='", charge.id);
  AppendAttribute(document, " templ='", charge.type_or_template);
  AppendAttribute(document, " counterid='", charge.number_or_counter);
  document += ">";
  for (const AssignedInstrument& instrument : charge.instruments) {
    document += "<Instrument";
    AppendAttribute(document, " id='", instrument.id);
    AppendAttribute(document, " counterid='", instrument.counter_id);
    document += " />";
  }
  document += "</Charge>";
}

// The MyKelo form has no child elements: the instruments are flattened into the single
// inst_content attribute. The scanned code and the charge's id are not written in this form.
void AppendMyKeloCharge(std::string& document, const AssignedCharge& charge) {
  std::string content;
  for (const AssignedInstrument& instrument : charge.instruments) {
    // The test looks at the text so far, not at the position, so empty leading texts add no
    // separator: "" and "A" give "A", but "A", "" and "B" give "A, , B".
    if (!content.empty()) content += ", ";
    content += instrument.text;
  }
  document += "<Charge";
  AppendAttribute(document, " nr='", charge.number_or_counter);
  AppendAttribute(document, " date='", charge.date);
  AppendAttribute(document, " type='", charge.type_or_template);
  AppendAttribute(document, " loadid='", charge.load_id);
  AppendAttribute(document, " program='", charge.program);
  AppendAttribute(document, " device='", charge.device);
  AppendAttribute(document, " device_serial='", charge.device_serial);
  AppendAttribute(document, " inst_id='", charge.instrument_id);
  AppendAttribute(document, " inst_name='", charge.instrument_name);
  AppendAttribute(document, " inst_content='", content);
  document += "></Charge>";
}

}  // namespace

// The mode is tested before the id, so in MyKelo mode a native charge is written in the MyKelo
// form too. Without charges the ChargenJob element is still written, only empty.
std::string ChargeDocument(const std::vector<AssignedCharge>& charges, bool my_kelo) {
  const char* root = my_kelo ? "MyKeloData" : "OrlanData";
  std::string document(kelo::controller::kJobDeclaration);
  document += std::string("<") + root + "><ChargenJob>";
  for (const AssignedCharge& charge : charges) {
    if (my_kelo)
      AppendMyKeloCharge(document, charge);
    else if (charge.id == kNativeChargeId)
      AppendNativeCharge(document, charge);
    else
      AppendOtherCharge(document, charge);
  }
  document += std::string("</ChargenJob></") + root + ">";
  return document;
}

// An empty list gives a MatCheckJob without children; DevalueMessage relies on this to send a
// material document that names nothing.
std::string MaterialDocument(const std::vector<std::string>& material_ids) {
  std::string document(kelo::controller::kJobDeclaration);
  document += "<OrlanData><MatCheckJob option='#OPTION' error='#ERROR'>";
  for (const std::string& id : material_ids) {
    document += "<Material format='#FORMAT'>";
    kelo::controller::AppendTextElement(document, "MatID", id);
    document += "</Material>";
  }
  document += "</MatCheckJob></OrlanData>";
  return document;
}

std::string AssignmentTimestamp(const SYSTEMTIME& local) {
  // Six 16-bit values of at most five digits, five separators and the terminator come to 36 bytes,
  // so even out-of-range fields fit. Small fields are zero-padded: month 3 becomes "03".
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{local.wYear}, unsigned{local.wMonth},
                unsigned{local.wDay}, unsigned{local.wHour}, unsigned{local.wMinute}, unsigned{local.wSecond});
  return stamp;
}

std::u16string AssignmentMessage(const AssignmentInput& input, const SYSTEMTIME& local) {
  // The first line and the patient lines each end in a newline, while the later keys bring their
  // own in front. The message therefore ends directly after the remarks.
  std::string message = "AppMode=" + std::to_string(input.patient_file_kind) + "\n";
  if (input.patient_lines)
    for (const std::string& line : *input.patient_lines) message += line + "\n";
  message += "Zugewiesene Chargen=" + ChargeDocument(input.charges, input.my_kelo);
  message += "\nMAT_ASSIGN=" + MaterialDocument(input.material_ids);
  message += "\nTimestamp=" + AssignmentTimestamp(local);
  message += "\nBemerkung=";
  // Remarks are joined by single spaces: "a" and "b" become "a b". With none, the key stays with
  // an empty value.
  for (std::size_t i = 0; i < input.remarks.size(); ++i) message += (i == 0 ? "" : " ") + input.remarks[i];
  return kelo::text::Utf8ToUtf16(message);
}

// These take the place of the patient reader's lines in DevalueMessage, in the same key=value
// form; keys without a value are still listed.
std::vector<std::string> DevaluePatientLines() {
  return {"PVS=PVS_UNSTERILE",
          "PRXNR=0",
          "PATID=0",
          "LASTNAME=QUORVANE_DEVALUE",
          "FIRSTNAME=QUORVANE_UNSTERILE",
          "BIRTHDAY=01-01-1970",
          "SEX=M",
          "DOCTOR=",
          "STREET=NONE",
          "ZIP=00000",
          "CITY=NONE",
          "INSURANCE=NONE",
          "INSURANCENUMBER=",
          "POLICYNUMBER="};
}

// Always uses the OrlanData form, with the format taken from the product and no instruments. A
// process of 0 is written as "0", whereas AppendOtherCharge leaves the attribute out when it has
// no number. Unlike AssignmentMessage, this text ends in a newline.
std::u16string DevalueMessage(int patient_file_kind, const DevaluedProduct& product, const SYSTEMTIME& local) {
  std::string message = "AppMode=" + std::to_string(patient_file_kind) + "\n";
  for (const std::string& line : DevaluePatientLines()) message += line + "\n";
  message += "Zugewiesene Chargen=" + std::string(kelo::controller::kJobDeclaration) + "<OrlanData><ChargenJob>";
  // The first call opens the element together with its first attribute, so the order of these
  // calls is the order in the document.
  AppendAttribute(message, "<Charge format='", product.format);
  AppendAttribute(message, " proc='", std::to_string(product.process));
  AppendAttribute(message, " id='", product.id);
  AppendAttribute(message, " templ='", product.template_id);
  AppendAttribute(message, " counterid='", product.counter_id);
  message += "></Charge></ChargenJob></OrlanData>\nMAT_ASSIGN=" + MaterialDocument({});
  message += "\nTimestamp=" + AssignmentTimestamp(local) + "\nBemerkung=\n";
  return kelo::text::Utf8ToUtf16(message);
}

// Looks at the first two characters only, in either case: "OK", "ok 1" and "Okay" pass, while "O"
// fails. The length is tested first so that neither index runs past the end.
bool AssignmentRecorded(std::u16string_view answer) {
  return answer.size() >= 2 && (answer[0] == u'O' || answer[0] == u'o') && (answer[1] == u'K' || answer[1] == u'k');
}

// The type is compared as text, so "01" or " 1" does not match.
bool ReportsLoadUse(const AssignedCharge& charge) {
  return charge.type_or_template == "1" || charge.type_or_template == "2";
}

}  // namespace kelo::assign
