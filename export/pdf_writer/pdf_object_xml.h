// CPdfObjectXml: one node of a small XML tree that writes itself as XML
// text on one line, without whitespace between elements.
//
// A node has a name (empty for a pure container, which writes only its
// children), a text, attributes in the order added and children in the
// order added; a processing instruction writes "<?name attrs?>" and no
// closing tag. An element without text and children is written as an
// opening and a closing tag. A node with children ignores its text.
//
// The text is taken in the process's ANSI code page: it is escaped (&, ",
// ', >, <, line feed, carriage return) and written as UTF-8. Names and
// attribute values are written byte for byte; callers pass texts that need
// neither escaping nor conversion.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/pdf_writer/pdf_object.h"

namespace kelo::pdf {

// Not a flag: a text literal would turn into one without a word.
enum class XmlNodeKind { kElement, kProcessingInstruction };

class CPdfObjectXml : public CPdfObject {
 public:
  CPdfObjectXml() = default;
  CPdfObjectXml(std::string_view name, std::string_view text) : name_(name), text_(text) {}
  CPdfObjectXml(std::string_view name, XmlNodeKind kind)
      : name_(name), processing_instruction_(kind == XmlNodeKind::kProcessingInstruction) {}

  void AddAttribute(std::string_view name, std::string_view value) { attributes_.emplace_back(name, value); }
  // The node, appended and retained; null for null.
  CPdfObject* AddChild(CPdfObject* node);
  // A new element with that name and text, appended; never null.
  CPdfObjectXml* AddElement(std::string_view name, std::string_view text = {});

  const std::string& GetName() const { return name_; }
  size_t GetChildCount() const { return children_.size(); }

  bool Clear() override;
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  std::string name_;
  std::string text_;
  std::vector<std::pair<std::string, std::string>> attributes_;
  std::vector<kelo::corelib::CManagedObjectPtr<CPdfObject>> children_;
  bool processing_instruction_ = false;
};

}  // namespace kelo::pdf
