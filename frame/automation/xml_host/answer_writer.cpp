#include "frame/automation/xml_host/answer_writer.h"

#include <cstdio>
#include <iterator>

#include "platform/corelib/text/xml_escape.h"

namespace kelo::automation {

using kelo::corelib::EscapeXmlAttribute;
using kelo::corelib::EscapeXmlText;
using kelo::corelib::MakeManaged;

namespace {

constexpr const char* kEventNames[] = {
    "RecordStart",      "RecordEnd",        "PdfPreviewAvailable", "PdfClearingAvailable",
    "ThumbnailAvailable", "RecordStateChanged", "PdfClearingFailed", "PdfPreviewFailed",
    "SetLoadRequest",   "ClearingRequest",  "EndSession",
};

}  // namespace

const char* NotificationName(long event_type) {
  if (event_type < 0 || event_type >= static_cast<long>(std::size(kEventNames))) return "";
  return kEventNames[event_type];
}

std::string ResultText(HRESULT code) {
  switch (code) {
    case S_OK:
      return "Done";
    case E_FAIL:
      return "Not done";
    case E_ACCESSDENIED:
      return "Access denied";
    case E_INVALIDARG:
      return "Invalid argument";
    default:
      return std::string();
  }
}

bool AnswerWriter::TextDump::Write(LPCSTR piece) {
  if (piece != nullptr) text += piece;
  return true;
}

AnswerWriter::AnswerWriter() : sink_(MakeManaged<TextDump>()) {
  Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Pramix>\n");
}

void AnswerWriter::WriteAttribute(const char* name, const std::string& value) {
  Write(std::string(" ") + name + "=\"" + EscapeXmlAttribute(value) + "\"");
}

void AnswerWriter::BeginResponse(const std::string& id, const std::string& type, const std::string& command) {
  has_result_ = false;
  result_ = E_FAIL;
  Write("<Response");
  if (!id.empty()) WriteAttribute("Id", id);
  if (!type.empty()) WriteAttribute("Type", type);
  if (!command.empty()) WriteAttribute("Command", command);
  Write(">\n");
}

void AnswerWriter::EndResponse() {
  if (has_result_) {
    char code[16];
    std::snprintf(code, sizeof code, "%lu", static_cast<unsigned long>(static_cast<ULONG>(result_)));
    const std::string text = ResultText(result_);
    if (text.empty()) {
      Write(std::string("<Result HRESULT=\"") + code + "\"/>\n");
    } else {
      char hex[16];
      std::snprintf(hex, sizeof hex, " (0x%.08lX)", static_cast<unsigned long>(static_cast<ULONG>(result_)));
      Write(std::string("<Result HRESULT=\"") + code + "\">" + EscapeXmlText(text + hex) + "</Result>\n");
    }
  }
  Write("</Response>\n");
}

void AnswerWriter::BeginNotification(long event_type) {
  Write("<Notification");
  WriteAttribute("Type", NotificationName(event_type));
  Write(">\n");
}

void AnswerWriter::EndNotification() { Write("</Notification>\n"); }

void AnswerWriter::BeginStorage(const std::string& class_text, const std::string& name) {
  Write("<KeloStorage");
  WriteAttribute("Class", class_text);
  WriteAttribute("Name", name);
  Write(">\n");
}

void AnswerWriter::EndStorage() { Write("</KeloStorage>\n"); }

void AnswerWriter::WriteStorageReference(const std::string& class_text, const std::string& name) {
  Write("<KeloStorage");
  WriteAttribute("Class", class_text);
  WriteAttribute("Name", name);
  Write("/>\n");
}

void AnswerWriter::WriteStoredData(const std::string& xml) {
  if (xml.empty()) return;
  Write(xml);
  if (xml.back() != '\n') Write("\n");
}

void AnswerWriter::EndDocument() { Write("</Pramix>\n"); }

}  // namespace kelo::automation
