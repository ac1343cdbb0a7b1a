// Picks the message for this site out of a tree kept by CXmlParserMessage:
// the "Value" of a property numbered 4 directly inside a message storage.
// The walk goes into every element; with several messages the one visited
// last wins.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/corelib/xml/xml_visitor.h"

namespace kelo::configurators {

class CXmlVisitorMessage : public kelo::corelib::CXmlVisitor {
 public:
  bool VisitElement(kelo::corelib::CXmlElement* element) override;

  // The message text found, empty when none; a message may be empty too.
  const CString& GetText() const { return text_; }
  // True once a message property was visited, empty or not.
  bool HasMessage() const { return found_; }

 private:
  CString text_;
  bool found_ = false;
};

}  // namespace kelo::configurators
