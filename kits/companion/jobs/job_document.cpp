/*
 * Builds job documents by appending to one string, with each value escaped before it lands between
 * tags or quotes. Element names, attribute leads and the fixed tags go in as they are, so they
 * must come from the program itself and not from data.
 */
#include "kits/companion/jobs/job_document.h"

#include "platform/corelib/text/markup_escape.h"

namespace kelo::controller {

std::string EscapeXmlText(std::string_view text) {
  return kelo::corelib::EscapeMarkup(text, {.apostrophe = "&apos;", .control_replacement = ' '});
}

void AppendTextElement(std::string& document, std::string_view name, std::string_view text) {
  document += '<';
  document += name;
  document += '>';
  document += EscapeXmlText(text);
  document += "</";
  document += name;
  document += '>';
}

// The lead has to bring the opening apostrophe, since just the closing one is added here: lead "
// nr='" with the value 5 gives " nr='5'".
void AppendAttribute(std::string& document, std::string_view lead, std::string_view value) {
  document += lead;
  document += EscapeXmlText(value);
  document += '\'';
}

std::string WriteLabelJob(const std::vector<LabelEntry>& labels) {
  std::string document(kJobDeclaration);
  document += "<OrlanData><LabelJob>";
  for (const LabelEntry& label : labels) {
    document += "<Label>";
    AppendTextElement(document, "MedDevice", label.device_name);
    AppendTextElement(document, "Serial", label.device_serial);
    AppendTextElement(document, "Program", label.program);
    AppendTextElement(document, "User", label.user);
    AppendTextElement(document, "RelDate", label.released_at);
    // Written in plain decimal even when 0, so both number elements are present in each label.
    AppendTextElement(document, "ExpDays", std::to_string(label.expiry_days));
    AppendTextElement(document, "Count", std::to_string(label.label_count));
    AppendTextElement(document, "BarCode", label.bar_code);
    AppendTextElement(document, "KeloCharge", label.charge);
    AppendTextElement(document, "MedProdName", label.instrument_name);
    document += "</Label>";
  }
  document += "</LabelJob></OrlanData>";
  return document;
}

}  // namespace kelo::controller
