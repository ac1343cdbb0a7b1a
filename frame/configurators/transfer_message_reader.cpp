/*
 * Turns received bytes into a message or none by passing them through an XML source, a parser and
 * a visitor that walks the parsed tree. Each stage can end the work with no message, and Read, the
 * only entry from outside, turns standard exceptions into the same answer, so a caller cannot tell
 * the reasons apart.
 */
#include "frame/configurators/transfer_message_reader.h"

#include <exception>

#include "platform/corelib/xml/xml_element.h"
#include "platform/corelib/xml/xml_source.h"
#include "frame/configurators/xml_parser_message.h"
#include "frame/configurators/xml_visitor_message.h"

namespace kelo::configurators {

using kelo::corelib::CXmlElement;
using kelo::corelib::CXmlSource;
using kelo::corelib::CXmlSourceSafeArray;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

std::optional<CString> ParseAndVisit(std::span<const BYTE> document) {
  // Comes before the cast to ULONG below, so the size is known to be within the bound when it is
  // narrowed.
  if (document.empty() || document.size() > CXmlParserMessage::kMaxDocumentBytes) return std::nullopt;
  CManagedObjectPtr<CXmlSource> source =
      MakeManaged<CXmlSourceSafeArray>(document.data(), static_cast<ULONG>(document.size()));
  CManagedObjectPtr<CXmlParserMessage> parser = MakeManaged<CXmlParserMessage>();
  if (!parser->Parse(source)) return std::nullopt;
  CManagedObjectPtr<CXmlElement> root = parser->GetRoot();
  if (!root) return std::nullopt;
  CManagedObjectPtr<CXmlVisitorMessage> visitor = MakeManaged<CXmlVisitorMessage>();
  root->Accept(visitor);
  // Asked separately because the text alone cannot tell an empty message from a missing one.
  if (!visitor->HasMessage()) return std::nullopt;
  return visitor->GetText();
}

}  // namespace

std::optional<CString> CTransferMessageReader::Read(std::span<const BYTE> document) {
  // The parser and the tree allocate as the data asks; running out of
  // memory on a hostile document is one more document without a message.
  try {
    return ParseAndVisit(document);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace kelo::configurators
