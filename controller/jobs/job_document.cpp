/*
 * Builds the XML text of a label job by appending to one string. WriteLabelJob adds a Label
 * element for each entry through AppendTextElement, which, like AppendAttribute, sends its value
 * through EscapeXmlText. Element names and attribute leads go in as given, so they must already be
 * valid XML.
 */
#include "controller/jobs/job_document.h"

namespace kelo::controller {

std::string EscapeXmlText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        // XML 1.0 admits no other characters below 0x20, not even as references, so a space takes
        // their place.
        const bool forbidden_control = byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
        escaped += forbidden_control ? ' ' : c;
      }
    }
  }
  return escaped;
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

// The lead brings the name, the equals sign and the opening apostrophe, as in " Name='"; only the
// closing apostrophe is added here.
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
