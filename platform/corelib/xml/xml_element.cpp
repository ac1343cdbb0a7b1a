#include "platform/corelib/xml/xml_element.h"

#include <utility>

#include "platform/corelib/text/string_helpers.h"
#include "platform/com/same_guid.h"

namespace kelo::corelib {

void CXmlValue::Write(CXmlDump* writer) const {
  if (writer != nullptr) writer->Write(CStringHelpers::EscapeXml(text_));
}

void CXmlElements::Add(CManagedObjectPtr<CXmlElement> element) {
  if (element != nullptr) elements_.push_back(std::move(element));
}

bool CXmlElements::GetFirst(CManagedObjectPtr<CXmlElement>& element) {
  cursor_ = 0;
  return GetNext(element);
}

bool CXmlElements::GetNext(CManagedObjectPtr<CXmlElement>& element) {
  if (cursor_ >= elements_.size()) {
    element = nullptr;
    return false;
  }
  element = elements_[cursor_++];
  return true;
}

void CXmlElements::Write(CXmlDump* writer, int level) const {
  for (const auto& element : elements_) element->Write(writer, level);
}

bool CXmlElements::Accept(CXmlVisitor* visitor) const {
  for (const auto& element : elements_) {
    if (!element->Accept(visitor)) return false;
  }
  return true;
}

// A child held elsewhere outlives its parent; it must not keep pointing at it.
CXmlElement::~CXmlElement() {
  if (!children_) return;
  for (const auto& child : children_->elements_) {
    if (child->parent_ == this) child->parent_ = nullptr;
  }
}

CXmlElement* CXmlElement::AddChild(CXmlElement* element) {
  if (element == nullptr) return nullptr;
  if (!children_) children_ = MakeManaged<CXmlElements>();
  children_->Add(element);
  element->parent_ = this;
  return element;
}

CXmlAttribute* CXmlElement::AddAttribute(CXmlAttribute* attribute) {
  if (attribute == nullptr) return nullptr;
  if (!attributes_) attributes_ = MakeManaged<CXmlAttributes>();
  attributes_->Add(attribute);
  return attribute;
}

CString CXmlElement::GetAttribute(LPCSTR name) const {
  CXmlAttribute* attribute = attributes_ ? attributes_->Find(name) : nullptr;
  return attribute != nullptr ? attribute->GetValue() : CString();
}

bool CXmlElement::FindAttribute(LPCSTR name, CManagedObjectPtr<CXmlAttribute>& attribute) const {
  attribute = attributes_ ? attributes_->Find(name) : nullptr;
  return attribute != nullptr;
}

bool CXmlElement::SetAttribute(LPCSTR name, LPCSTR text) {
  if (!attributes_ || name == nullptr) return false;
  if (CXmlAttribute* attribute = attributes_->Find(name)) {
    attribute->SetValue(text);
  } else {
    attributes_->Add(MakeManaged<CXmlAttribute>(name, text));
  }
  return true;
}

bool CXmlElement::SetAttribute(LPCSTR name, long value) {
  CString text;
  text.Format("%li", value);
  return SetAttribute(name, text.GetString());
}

CString CXmlElement::GetValue() const { return value_ ? value_->GetText() : CString(); }

CXmlValue* CXmlElement::SetValue(CXmlValue* value) {
  value_ = value;
  return value;
}

bool CXmlElement::GetValueObject(CManagedObjectPtr<CXmlValue>& value) const {
  value = value_;
  return true;
}

void CXmlElement::GetChildren(CManagedObjectPtr<CXmlElements>& children) const { children = children_; }

bool CXmlElement::Accept(CXmlVisitor* visitor) {
  if (visitor == nullptr) return true;
  // The visitor may drop its last outside reference to this element.
  CManagedObjectPtr<CXmlElement> self(this);
  visitor->BeginElement(this);
  bool result = visitor->VisitElement(this);
  if (result && children_) result = children_->Accept(visitor);
  visitor->EndElement(this);
  return result;
}

// Indentation is only written where a reader takes it as layout: around
// child elements that have no value beside them. A value is written on the
// tag's own line, and an element with a value writes its children without
// added white space, so that the value reads back unchanged.
void CXmlElement::Write(CXmlDump* writer, int level) const {
  if (writer == nullptr) return;
  writer->Indent(level);
  writer->Write("<");
  writer->Write(name_);
  if (attributes_) attributes_->Write(writer);
  const bool hasChildren = children_ && children_->GetCount() > 0;
  if (!value_ && !hasChildren) {
    writer->Write("/>");
  } else if (value_) {
    writer->Write(">");
    value_->Write(writer);
    if (hasChildren) {
      const DWORD flags = writer->GetFlags();
      writer->SetFlags(flags & ~CXmlDump::kIndent);
      children_->Write(writer, level + 1);
      writer->SetFlags(flags);
    }
    writer->Write("</");
    writer->Write(name_);
    writer->Write(">");
  } else {
    writer->Write(">");
    writer->NewLine();
    children_->Write(writer, level + 1);
    writer->Indent(level);
    writer->Write("</");
    writer->Write(name_);
    writer->Write(">");
  }
  writer->NewLine();
}

CXmlElement* CXmlElement::FindAncestorOfClass(CXmlElement* element, LPCSTR classText, int levels) {
  if (element == nullptr || classText == nullptr) return nullptr;
  if (levels < 1) levels = 1;
  CXmlElement* ancestor = element->GetParent();
  for (int i = 0; i < levels && ancestor != nullptr; ++i, ancestor = ancestor->GetParent()) {
    if (kelo::com::IsSameGuid(ancestor->GetAttribute("Class").GetString(), classText)) return ancestor;
  }
  return nullptr;
}

bool CXmlElement::HasAncestorOfClass(CXmlElement* element, LPCSTR classText, int levels) {
  return FindAncestorOfClass(element, classText, levels) != nullptr;
}

bool CXmlElementStack::Pop() {
  if (elements_.empty()) return false;
  elements_.pop_back();
  return true;
}

}  // namespace kelo::corelib
