// The parser of received release data that keeps only what can hold the
// message for this site: the facility root with its properties and the
// message storages with theirs. A storage of any other class vanishes with
// everything inside it, so a message nested in one is never found.
//
// The data comes from another installation and is not trusted: a document
// larger than kMaxDocumentBytes is refused unread, and the tree parser's
// own nesting bound (kelo::xmlsp::Parser::kMaxDepth) holds, so the kept tree can
// be walked recursively.
#pragma once

#include <cstddef>

#include "platform/atl/cstring.h"
#include "platform/corelib/xml/xml_parser.h"

namespace kelo::configurators {

class CXmlParserMessage : public kelo::corelib::CXmlParserSp {
 public:
  // The bound the user engine applies to the same release data, so that a
  // document the engines take is never refused here.
  static constexpr std::size_t kMaxDocumentBytes = 16u << 20;

  // False for a missing, empty, oversized or malformed document.
  bool ParseSource(kelo::corelib::CXmlSource* source) override;
  // The first "<KeloStorage" (case-sensitive); data without one gives no tree.
  bool GetStartMarker(CString& marker) override;
  bool AcceptElement(kelo::corelib::CXmlElementStack* stack) override;
};

}  // namespace kelo::configurators
