#include "corelib/xml/xml_attribute.h"

#include <climits>
#include <cstdlib>

#include "corelib/text/string_helpers.h"
#include "corelib/xml/xml_dump.h"

namespace {

CString LongText(long value) {
  CString text;
  text.Format("%li", value);
  return text;
}

// Attribute values are normalised by every reader: a literal tab would come
// back as a blank, so it is written as a reference.
CString EscapeAttributeValue(const CString& value) {
  CString escaped = CStringHelpers::EscapeXml(value);
  escaped.Replace("\t", "&#x9;");
  return escaped;
}

}  // namespace

CXmlAttribute::CXmlAttribute(LPCSTR name, long value) : m_name(name), m_value(LongText(value)) {}

void CXmlAttribute::SetValue(long value) { m_value = LongText(value); }

void CXmlAttribute::SetValue(unsigned long value) { m_value.Format("%lu", value); }

const CString& CXmlAttribute::GetValue(CString& value) const {
  value = m_value;
  return m_value;
}

int CXmlAttribute::GetValueInt() const {
  // The run-time conversion, kept in range instead of overflowing.
  long value = std::strtol(m_value.GetString(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int CXmlAttribute::GetValueInt(int& value) const {
  value = GetValueInt();
  return value;
}

void CXmlAttribute::Write(CXmlDump* writer) const {
  if (writer == nullptr) return;
  writer->Write(m_name);
  writer->Write("=\"");
  writer->Write(EscapeAttributeValue(m_value));
  writer->Write("\"");
}

void CXmlAttributes::Add(CXmlAttribute* attribute) {
  if (attribute != nullptr) m_attributes.emplace_back(attribute);
}

CXmlAttribute* CXmlAttributes::Find(LPCSTR name) const {
  if (name == nullptr) return nullptr;
  for (const auto& attribute : m_attributes) {
    if (attribute->GetName().Compare(name) == 0) return attribute;
  }
  return nullptr;
}

bool CXmlAttributes::Remove(LPCSTR name) {
  if (name == nullptr) return false;
  for (size_t i = 0; i < m_attributes.size(); ++i) {
    if (m_attributes[i]->GetName().Compare(name) == 0) {
      m_attributes.erase(m_attributes.begin() + static_cast<std::ptrdiff_t>(i));
      if (m_cursor > i) --m_cursor;
      return true;
    }
  }
  return false;
}

bool CXmlAttributes::GetFirst(CManagedObjectPtr<CXmlAttribute>& attribute) {
  m_cursor = 0;
  return GetNext(attribute);
}

bool CXmlAttributes::GetNext(CManagedObjectPtr<CXmlAttribute>& attribute) {
  if (m_cursor >= m_attributes.size()) {
    attribute = nullptr;
    return false;
  }
  attribute = m_attributes[m_cursor++];
  return true;
}

void CXmlAttributes::Write(CXmlDump* writer) const {
  if (writer == nullptr) return;
  for (const auto& attribute : m_attributes) {
    writer->Write(" ");
    attribute->Write(writer);
  }
}
