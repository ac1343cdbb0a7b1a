/*
 * Builds a tree of nodes and writes it depth first: opening tag, text or children, closing tag.
 * Children are written through Output with the caller's flags, so a child may be another kind of
 * CPdfObject than an XML node.
 */
#include "export/pdf_writer/pdf_object_xml.h"

#include "platform/corelib/text/xml_escape.h"
#include "platform/text/code_page.h"

namespace kelo::pdf {

using kelo::corelib::MakeManaged;

CPdfObject* CPdfObjectXml::AddChild(CPdfObject* node) {
  if (node == nullptr) return nullptr;
  children_.emplace_back(node);
  return node;
}

CPdfObjectXml* CPdfObjectXml::AddElement(std::string_view name, std::string_view text) {
  auto element = MakeManaged<CPdfObjectXml>(name, text);
  AddChild(element);
  // children_ keeps the element alive after the local pointer is gone; the caller gets a plain
  // pointer.
  return element;
}

// Clears the children before letting go of them, so a child held elsewhere is cleared too. Name,
// text and attributes stay.
bool CPdfObjectXml::Clear() {
  for (auto& child : children_) child->Clear();
  children_.clear();
  return true;
}

bool CPdfObjectXml::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr) return true;
  std::string text;
  if (!name_.empty()) {
    text = processing_instruction_ ? "<?" : "<";
    text += name_;
    for (size_t i = 0; i < attributes_.size(); ++i) {
      text += " ";
      text += attributes_[i].first + "=\"" + attributes_[i].second + "\"";
    }
    text += processing_instruction_ ? "?>" : ">";
  }
  if (children_.empty() && !text_.empty()) text += kelo::text::AnsiToUtf8(kelo::corelib::EscapeXmlText(text_));
  if (!text.empty() && !spout->Write(text.data(), text.size())) return false;
  for (auto& child : children_) {
    if (!child->Output(document, spout, flags)) return false;
  }
  // A container has no tag to close, and a processing instruction already ended with "?>".
  if (name_.empty() || processing_instruction_) return true;
  const std::string closing = "</" + name_ + ">";
  return spout->Write(closing.data(), closing.size());
}

}  // namespace kelo::pdf
