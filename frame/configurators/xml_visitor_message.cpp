#include "frame/configurators/xml_visitor_message.h"

#include "platform/corelib/xml/kelo_xml_helpers.h"
#include "platform/corelib/xml/xml_element.h"
#include "store/kelo_store_facility.h"

namespace kelo::configurators {

using kelo::corelib::CKeloXmlHelpers;
using kelo::corelib::CXmlElement;

using kelo::store::CKeloStoreMessage;

namespace {

constexpr LPCSTR kPropertyElement = "KeloProperty";
constexpr LPCSTR kClassAttribute = "Class";
constexpr LPCSTR kIdAttribute = "Id";
constexpr LPCSTR kValueAttribute = "Value";
constexpr LONG kMessageTextProperty = 4;
constexpr int kDecimal = 10;

bool IsMessageProperty(const CXmlElement& element) {
  if (element.GetName() != kPropertyElement) return false;
  const CXmlElement* parent = element.GetParent();
  if (parent == nullptr || parent->GetAttribute(kClassAttribute) != CKeloStoreMessage::GetClassId()) return false;
  const CString id = element.GetAttribute(kIdAttribute);
  // Blanks, a sign and the leading digits, as C reads a number; one out of
  // the 32-bit range is clamped, so it never wraps round to 4.
  return !id.IsEmpty() && CKeloXmlHelpers::StrToLong(id, kDecimal) == kMessageTextProperty;
}

}  // namespace

bool CXmlVisitorMessage::VisitElement(CXmlElement* element) {
  if (element == nullptr || !IsMessageProperty(*element)) return true;
  text_ = element->GetAttribute(kValueAttribute);
  found_ = true;
  return true;
}

}  // namespace kelo::configurators
