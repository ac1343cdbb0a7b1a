// The documents the XML host sends: answers to orders and notifications
// about records. Every attribute value and text is escaped and UTF-8; the
// stored data of a storage comes as the XML storage document writes it
// (already escaped UTF-8) and is taken over as it is.
#pragma once

#include <string>

#include "platform/base/hresult.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/corelib/xml/xml_dump.h"

namespace kelo::automation {

// Names of the record events by their number; empty above the last.
const char* NotificationName(long event_type);

// A text for the result codes the commands give; empty for any other.
std::string ResultText(HRESULT code);

class AnswerWriter {
 public:
  // The declaration and the root's start tag.
  AnswerWriter();

  // Id, Type and Command as the order gave them (UTF-8); an empty one is
  // left out.
  void BeginResponse(const std::string& id, const std::string& type, const std::string& command);
  void SetResult(HRESULT code) {
    result_ = code;
    has_result_ = true;
  }
  // The result element when a result was set, then the end tag.
  void EndResponse();

  void BeginNotification(long event_type);
  void EndNotification();

  // class_text and name are UTF-8.
  void BeginStorage(const std::string& class_text, const std::string& name);
  void EndStorage();
  void WriteStorageReference(const std::string& class_text, const std::string& name);
  // A part of an XML storage document, taken over unchanged.
  void WriteStoredData(const std::string& xml);

  // The root's end tag.
  void EndDocument();
  const std::string& Text() const { return sink_->text; }

 private:
  // The XML writer's output side, kept as one text.
  class TextDump : public kelo::corelib::CXmlDump {
   public:
    bool Write(LPCSTR piece) override;
    std::string text;
  };

  void Write(const std::string& piece) { sink_->Write(piece.c_str()); }
  void WriteAttribute(const char* name, const std::string& value);

  kelo::corelib::CManagedObjectPtr<TextDump> sink_;
  bool has_result_ = false;
  HRESULT result_ = E_FAIL;
};

}  // namespace kelo::automation
