// Fuzz target of the reader of the message in received release data: any
// bytes of up to kMaxInputBytes (1 MiB; run it with -max_len=1048576) are
// read as release data.
// Caps: memory is the parser's own bounds (nesting depth, token length)
// over at most one copy of the input; the kept tree holds at most one
// element per input byte, only properties and storages of the two kept
// classes, and no deeper than the nesting bound; a message is never longer
// than the input. Run it with -rss_limit_mb=2048.
// Progress: every call answers (the run's time-out catches one that does
// not), the same bytes always give the same answer, and text before the
// start marker changes nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/corelib/xml/xml_element.h"
#include "platform/corelib/xml/xml_source.h"
#include "platform/corelib/xml/xml_stream_parser.h"
#include "frame/configurators/transfer_message_reader.h"
#include "frame/configurators/xml_parser_message.h"
#include "platform/sys/testing/fuzz_check.h"
#include "store/kelo_store_facility.h"

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::corelib::CXmlElement;
using kelo::corelib::CXmlElements;
using kelo::corelib::CXmlSource;
using kelo::corelib::CXmlSourceSafeArray;

using kelo::store::CKeloStoreFacility;
using kelo::store::CKeloStoreMessage;

using namespace kelo::configurators;

namespace {

using kelo::sys::testing::Require;
using kelo::corelib::CManagedObjectPtr;

constexpr std::size_t kMaxInputBytes = 1u << 20;
constexpr std::string_view kStartMarker = "<KeloStorage";
constexpr std::string_view kNoiseBeforeMarker = "<?xml version=\"1.0\"?>\n";

bool IsKept(const CXmlElement& element) {
  if (element.GetName() == "KeloProperty") return true;
  const CString classId = element.GetAttribute("Class");
  return element.GetName() == "KeloStorage" &&
         (classId == CKeloStoreFacility::GetClassId() || classId == CKeloStoreMessage::GetClassId());
}

// The elements below and with `element`.
std::size_t CheckKept(CXmlElement* element, std::size_t depth) {
  Require(depth <= kelo::xmlsp::Parser::kMaxDepth);
  Require(IsKept(*element));
  std::size_t elements = 1;
  CManagedObjectPtr<CXmlElements> children;
  element->GetChildren(children);
  if (!children) return elements;
  CManagedObjectPtr<CXmlElement> child;
  for (bool more = children->GetFirst(child); more; more = children->GetNext(child)) {
    Require(child->GetParent() == element);
    elements += CheckKept(child, depth + 1);
  }
  return elements;
}

std::optional<CString> Read(std::string_view bytes) {
  return CTransferMessageReader::Read(std::span<const BYTE>(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInputBytes) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<CString> message = Read(bytes);
  if (message) {
    Require(static_cast<std::size_t>(message->GetLength()) <= size);
    Require(bytes.find(kStartMarker) != std::string_view::npos);
    Require(bytes.find(CKeloStoreMessage::GetClassId()) != std::string_view::npos);
  }
  Require(Read(bytes) == message);
  const std::string prefixed = std::string(kNoiseBeforeMarker) + std::string(bytes);
  Require(Read(prefixed) == message);

  CManagedObjectPtr<CXmlParserMessage> parser = MakeManaged<CXmlParserMessage>();
  CManagedObjectPtr<CXmlSource> source = MakeManaged<CXmlSourceSafeArray>(data, static_cast<ULONG>(size));
  if (parser->Parse(source) && parser->GetRoot() != nullptr) Require(CheckKept(parser->GetRoot(), 1) <= size);
  return 0;
}
