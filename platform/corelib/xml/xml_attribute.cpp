#include "platform/corelib/xml/xml_attribute.h"

#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/corelib/text/string_helpers.h"
#include "platform/corelib/text/xml_escape.h"
#include "platform/corelib/xml/xml_dump.h"

namespace kelo::corelib {

namespace {

CString LongText(long value) {
  CString text;
  text.Format("%li", value);
  return text;
}

// Attribute values are normalised by every reader: a literal tab would come
// back as a blank, so it is written as a reference.
CString EscapeAttributeValue(const CString& value) {
  return CStringHelpers::ToUtf8String(CString(EscapeXmlAttribute(value.str())));
}

}  // namespace

CXmlAttribute::CXmlAttribute(LPCSTR name, long value) : name_(name), value_(LongText(value)) {}

void CXmlAttribute::SetValue(long value) { value_ = LongText(value); }

void CXmlAttribute::SetValue(unsigned long value) { value_.Format("%lu", value); }

const CString& CXmlAttribute::GetValue(CString& value) const {
  value = value_;
  return value_;
}

int CXmlAttribute::GetValueInt() const {
  // The run-time conversion, kept in range instead of overflowing.
  long value = std::strtol(value_.GetString(), nullptr, 10);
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
  writer->Write(name_);
  writer->Write("=\"");
  writer->Write(EscapeAttributeValue(value_));
  writer->Write("\"");
}

void CXmlAttributes::Add(CManagedObjectPtr<CXmlAttribute> attribute) {
  if (attribute != nullptr) attributes_.push_back(std::move(attribute));
}

CXmlAttribute* CXmlAttributes::Find(LPCSTR name) const {
  if (name == nullptr) return nullptr;
  for (const auto& attribute : attributes_) {
    if (attribute->GetName().Compare(name) == 0) return attribute;
  }
  return nullptr;
}

bool CXmlAttributes::Remove(LPCSTR name) {
  if (name == nullptr) return false;
  for (size_t i = 0; i < attributes_.size(); ++i) {
    if (attributes_[i]->GetName().Compare(name) == 0) {
      attributes_.erase(attributes_.begin() + static_cast<std::ptrdiff_t>(i));
      if (cursor_ > i) --cursor_;
      return true;
    }
  }
  return false;
}

bool CXmlAttributes::GetFirst(CManagedObjectPtr<CXmlAttribute>& attribute) {
  cursor_ = 0;
  return GetNext(attribute);
}

bool CXmlAttributes::GetNext(CManagedObjectPtr<CXmlAttribute>& attribute) {
  if (cursor_ >= attributes_.size()) {
    attribute = nullptr;
    return false;
  }
  attribute = attributes_[cursor_++];
  return true;
}

void CXmlAttributes::Write(CXmlDump* writer) const {
  if (writer == nullptr) return;
  for (const auto& attribute : attributes_) {
    writer->Write(" ");
    attribute->Write(writer);
  }
}

}  // namespace kelo::corelib
