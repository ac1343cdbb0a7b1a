#include "corelib/xml/xml_element.h"

#include "corelib/text/string_helpers.h"
#include "platform/com/same_guid.h"

void CXmlValue::Write(CXmlDump* writer) const {
  if (writer != nullptr) writer->Write(CStringHelpers::EscapeXml(m_text));
}

void CXmlElements::Add(CXmlElement* element) {
  if (element != nullptr) m_elements.emplace_back(element);
}

bool CXmlElements::GetFirst(CManagedObjectPtr<CXmlElement>& element) {
  m_cursor = 0;
  return GetNext(element);
}

bool CXmlElements::GetNext(CManagedObjectPtr<CXmlElement>& element) {
  if (m_cursor >= m_elements.size()) {
    element = nullptr;
    return false;
  }
  element = m_elements[m_cursor++];
  return true;
}

void CXmlElements::Write(CXmlDump* writer, int level) const {
  for (const auto& element : m_elements) element->Write(writer, level);
}

bool CXmlElements::Accept(CXmlVisitor* visitor) const {
  for (const auto& element : m_elements) {
    if (!element->Accept(visitor)) return false;
  }
  return true;
}

// A child held elsewhere outlives its parent; it must not keep pointing at it.
CXmlElement::~CXmlElement() {
  if (!m_children) return;
  for (const auto& child : m_children->m_elements) {
    if (child->m_parent == this) child->m_parent = nullptr;
  }
}

CXmlElement* CXmlElement::AddChild(CXmlElement* element) {
  if (element == nullptr) return nullptr;
  if (!m_children) m_children = new CXmlElements;
  m_children->Add(element);
  element->m_parent = this;
  return element;
}

CXmlAttribute* CXmlElement::AddAttribute(CXmlAttribute* attribute) {
  if (attribute == nullptr) return nullptr;
  if (!m_attributes) m_attributes = new CXmlAttributes;
  m_attributes->Add(attribute);
  return attribute;
}

CString CXmlElement::GetAttribute(LPCSTR name) const {
  CXmlAttribute* attribute = m_attributes ? m_attributes->Find(name) : nullptr;
  return attribute != nullptr ? attribute->GetValue() : CString();
}

bool CXmlElement::FindAttribute(LPCSTR name, CManagedObjectPtr<CXmlAttribute>& attribute) const {
  attribute = m_attributes ? m_attributes->Find(name) : nullptr;
  return attribute != nullptr;
}

bool CXmlElement::SetAttribute(LPCSTR name, LPCSTR text) {
  if (!m_attributes || name == nullptr) return false;
  if (CXmlAttribute* attribute = m_attributes->Find(name)) {
    attribute->SetValue(text);
  } else {
    m_attributes->Add(new CXmlAttribute(name, text));
  }
  return true;
}

bool CXmlElement::SetAttribute(LPCSTR name, long value) {
  CString text;
  text.Format("%li", value);
  return SetAttribute(name, text.GetString());
}

CString CXmlElement::GetValue() const { return m_value ? m_value->GetText() : CString(); }

CXmlValue* CXmlElement::SetValue(CXmlValue* value) {
  m_value = value;
  return value;
}

bool CXmlElement::GetValueObject(CManagedObjectPtr<CXmlValue>& value) const {
  value = m_value;
  return true;
}

void CXmlElement::GetChildren(CManagedObjectPtr<CXmlElements>& children) const { children = m_children; }

bool CXmlElement::Accept(CXmlVisitor* visitor) {
  if (visitor == nullptr) return true;
  // The visitor may drop its last outside reference to this element.
  CManagedObjectPtr<CXmlElement> self(this);
  visitor->BeginElement(this);
  bool result = visitor->VisitElement(this);
  if (result && m_children) result = m_children->Accept(visitor);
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
  writer->Write(m_name);
  if (m_attributes) m_attributes->Write(writer);
  const bool hasChildren = m_children && m_children->GetCount() > 0;
  if (!m_value && !hasChildren) {
    writer->Write("/>");
  } else if (m_value) {
    writer->Write(">");
    m_value->Write(writer);
    if (hasChildren) {
      const DWORD flags = writer->GetFlags();
      writer->SetFlags(flags & ~CXmlDump::kIndent);
      m_children->Write(writer, level + 1);
      writer->SetFlags(flags);
    }
    writer->Write("</");
    writer->Write(m_name);
    writer->Write(">");
  } else {
    writer->Write(">");
    writer->NewLine();
    m_children->Write(writer, level + 1);
    writer->Indent(level);
    writer->Write("</");
    writer->Write(m_name);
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
  if (m_elements.empty()) return false;
  m_elements.pop_back();
  return true;
}
