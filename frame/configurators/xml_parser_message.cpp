#include "frame/configurators/xml_parser_message.h"

#include <utility>

#include "platform/corelib/xml/xml_element.h"
#include "store/kelo_store_facility.h"

namespace kelo::configurators {

using kelo::corelib::CXmlElement;
using kelo::corelib::CXmlElementStack;
using kelo::corelib::CXmlParserSp;
using kelo::corelib::CXmlSource;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreFacility;
using kelo::store::CKeloStoreMessage;

namespace {

constexpr LPCSTR kStartMarker = "<KeloStorage";
constexpr LPCSTR kStorageElement = "KeloStorage";
constexpr LPCSTR kPropertyElement = "KeloProperty";
constexpr LPCSTR kClassAttribute = "Class";

// Hands its text over on the one read the tree parser makes, so that a
// large document is not held twice while it is parsed.
class CXmlSourceHandedOver : public CXmlSource {
 public:
  explicit CXmlSourceHandedOver(CString text) : text_(std::move(text)) {}

  long Read(CString& data, long count) override {
    if (count != -1) return 0;
    data = std::move(text_);
    text_ = CString();
    return data.GetLength();
  }

 private:
  CString text_;
};

}  // namespace

bool CXmlParserMessage::ParseSource(CXmlSource* source) {
  if (source == nullptr) return false;
  CString data;
  if (source->Read(data, -1) <= 0 || static_cast<std::size_t>(data.GetLength()) > kMaxDocumentBytes) return false;
  CManagedObjectPtr<CXmlSource> held = MakeManaged<CXmlSourceHandedOver>(std::move(data));
  return CXmlParserSp::ParseSource(held);
}

bool CXmlParserMessage::GetStartMarker(CString& marker) {
  marker = kStartMarker;
  return true;
}

bool CXmlParserMessage::AcceptElement(CXmlElementStack* stack) {
  const CXmlElement* element = stack != nullptr ? stack->Top() : nullptr;
  if (element == nullptr) return false;
  if (element->GetName() == kPropertyElement) return true;
  if (element->GetName() != kStorageElement) return false;
  const CString classId = element->GetAttribute(kClassAttribute);
  return classId == CKeloStoreFacility::GetClassId() || classId == CKeloStoreMessage::GetClassId();
}

}  // namespace kelo::configurators
