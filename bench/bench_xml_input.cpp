// Throughput of the XML input over a 10 MB curve document as a washer's web
// interface serves it, fed in the pieces the parser framework hands on, in
// the same run as libxml2's SAX push parser fed the same pieces: every start
// tag with its attributes, text and end tag handed to a handler. Run pinned
// to one core (taskset -c 2 bench_xml_input) so that the figures compare.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/paired_timing.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/xml_input/xml_input.h"

namespace {

using kelo::parsers::xml_input::Attributes;
using kelo::parsers::xml_input::CXmlInput;
using kelo::parsers::xml_input::XmlEvents;

constexpr std::size_t kPiece = kelo::parsers::kIntakeChunkBytes;

// A curve page of seven channels a record, with a state attribute now and
// then, until the document holds `bytes`.
std::string CurveDocument(std::size_t bytes) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<process_data_graphic>\n  <id>1234</id>\n"
      "  <state>finished</state>\n  <record_interval>10</record_interval>\n  <record_table>\n";
  out.reserve(bytes + 256);
  char record[256];
  for (unsigned n = 0; out.size() < bytes; ++n) {
    int length = std::snprintf(record, sizeof record,
                               "    <record index=\"%u\"><val>%u</val><val>%u</val><val>%u</val><val>%u</val>"
                               "<val>%u</val><val>0</val><val>%u</val></record>\n",
                               n, 200 + n % 700, 180 + n % 650, n % 50, 40 + n % 9, n % 3, n % 7);
    out.append(record, static_cast<std::size_t>(length));
  }
  out += "  </record_table>\n</process_data_graphic>\n";
  return out;
}

const std::string& Document() {
  static const std::string document = CurveDocument(10u << 20);
  return document;
}

struct Counts {
  std::uint64_t elements = 0;
  std::uint64_t bytes = 0;
};

class CCountingEvents : public XmlEvents {
 public:
  bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
    ++counts.elements;
    counts.bytes += name.size() + attributes.size();
    return true;
  }
  bool OnText(const std::string& text) override {
    counts.bytes += text.size();
    return true;
  }
  bool OnTagClose(const std::string&) override { return true; }
  Counts counts;
};

bool RunOurs(Counts& counts) {
  CCountingEvents events;
  CXmlInput input(events, 0);
  const std::string& document = Document();
  for (std::size_t at = 0; at < document.size(); at += kPiece) {
    if (input.Feed(document.data() + at, std::min(kPiece, document.size() - at)).faults != 0) return false;
  }
  counts = events.counts;
  return input.GetDepth() == 0;
}

void StartElement(void* context, const xmlChar* name, const xmlChar** attributes) {
  auto* counts = static_cast<Counts*>(context);
  ++counts->elements;
  counts->bytes += xmlStrlen(name);
  for (const xmlChar** a = attributes; a != nullptr && *a != nullptr; a += 2) ++counts->bytes;
}
void Characters(void* context, const xmlChar*, int length) { static_cast<Counts*>(context)->bytes += length; }
void EndElement(void*, const xmlChar*) {}

bool RunPeer(Counts& counts) {
  xmlSAXHandler handler{};
  handler.startElement = StartElement;
  handler.endElement = EndElement;
  handler.characters = Characters;
  const std::string& document = Document();
  xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, &counts, nullptr, 0, nullptr);
  if (context == nullptr) return false;
  bool ok = true;
  for (std::size_t at = 0; ok && at < document.size(); at += kPiece) {
    ok = xmlParseChunk(context, document.data() + at, static_cast<int>(std::min(kPiece, document.size() - at)), 0) == 0;
  }
  ok = ok && xmlParseChunk(context, nullptr, 0, 1) == 0;
  xmlFreeParserCtxt(context);
  return ok;
}

void BM_XmlInputCurve10MB(benchmark::State& state) {
  Counts ours;
  Counts peer;
  kelo::bench::LabelPair(state, "libxml2 SAX push parser", "thread CPU, in this process");
  kelo::bench::RunPaired(
      state, [&] { return RunOurs(ours); },
      [&] {
        peer = Counts{};
        return RunPeer(peer);
      });
  if (ours.elements != peer.elements) state.SkipWithError("the two sides saw other elements");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_XmlInputCurve10MB)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(false);

}  // namespace

KELO_BENCH_MAIN();
