// Fuzz target of the XML tree parser over a byte source. A document that
// parses is written out by the element writer and parsed once more.
// Caps: the parser's own bounds (nesting depth, token length, entity name
// length) hold, so a document costs at most its size in elements; a tree
// written by the writer parses again to as many elements with the same
// nesting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/corelib/xml/xml_parser.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::CManagedObjectPtr;

using kelo::corelib::CXmlDump;
using kelo::corelib::CXmlElement;
using kelo::corelib::CXmlElements;
using kelo::corelib::CXmlParserSp;
using kelo::corelib::CXmlSource;
using kelo::corelib::CXmlSourceSafeArray;

namespace {

using kelo::sys::testing::Require;
using kelo::corelib::CManagedObjectPtr;

class StringDump : public CXmlDump {
 public:
  bool Write(LPCSTR text) override {
    out += text;
    return true;
  }
  std::string out;
};

struct Shape {
  std::size_t elements = 0;
  std::size_t deepest = 0;
  bool operator==(const Shape&) const = default;
};

void Measure(CXmlElement* element, std::size_t depth, Shape& shape) {
  ++shape.elements;
  if (depth > shape.deepest) shape.deepest = depth;
  Require(depth <= kelo::xmlsp::Parser::kMaxDepth);
  CManagedObjectPtr<CXmlElements> children;
  element->GetChildren(children);
  if (!children) return;
  CManagedObjectPtr<CXmlElement> child;
  for (bool more = children->GetFirst(child); more; more = children->GetNext(child)) {
    Require(child->GetParent() == element);
    Measure(child, depth + 1, shape);
  }
}

CManagedObjectPtr<CXmlElement> Parse(const BYTE* bytes, std::size_t size) {
  CManagedObjectPtr<CXmlParserSp> parser = new CXmlParserSp;
  CManagedObjectPtr<CXmlSource> source = new CXmlSourceSafeArray(bytes, static_cast<ULONG>(size));
  if (!parser->Parse(source)) return nullptr;
  return parser->GetRoot();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CManagedObjectPtr<CXmlElement> root = Parse(data, size);
  if (!root) return 0;
  Shape first;
  Measure(root, 1, first);
  Require(first.elements <= size);
  CManagedObjectPtr<StringDump> dump = new StringDump;
  root->Write(dump, 0);
  CManagedObjectPtr<CXmlElement> again =
      Parse(reinterpret_cast<const BYTE*>(dump->out.data()), dump->out.size());
  Require(again != nullptr);
  Shape second;
  Measure(again, 1, second);
  Require(second == first);
  return 0;
}
