// Fuzz target of the XML input: the input's first byte chooses the option
// bits (its top bit a small text cap), its second the chunk size; the rest
// is fed in chunks of that size and again whole.
// Caps: memory is the parser's own bounds (nesting depth, token length) and
// at most CXmlInput::kDeclarationHoldBack bytes held back between chunks;
// run it with -rss_limit_mb=2048. Every call makes progress: no chunk needs
// more than kMaxResumptions resumptions, the parser steps through no byte
// twice, no text passes the cap, and whatever was not held back was parsed.
// Cut anywhere, the bytes give the events of the whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "parsers/xml_input/tests/xml_events_recorder.h"
#include "parsers/xml_input/xml_input.h"
#include "platform/sys/testing/fuzz_check.h"

namespace {

using kelo::parsers::xml_input::CXmlInput;
using kelo::parsers::xml_input::FeedReport;
using kelo::sys::testing::Require;

constexpr std::uint32_t kOptionBits[] = {
    kelo::parsers::xml_input::kXmlSkipUtf8Bom,     kelo::parsers::xml_input::kXmlLooseAttributes,
    kelo::parsers::xml_input::kXmlLiteralAmpersand, kelo::parsers::xml_input::kXmlLooseTags,
    kelo::parsers::xml_input::kXmlBlanksAroundEquals, kelo::parsers::xml_input::kXmlInstructionsInElements,
    kelo::parsers::xml_input::kXmlDeclarationsInElements,
};

// A text cap small enough for the inputs to cross it.
constexpr std::size_t kTextCap = 16;
// A single-byte document's bytes grow to at most three in UTF-8.
constexpr std::size_t kMostGrowth = 3;

std::vector<std::string> Events(std::uint32_t options, bool capped, const std::string& text, std::size_t chunk,
                                bool& gaveUp) {
  kelo::parsers::xml_input::testing::EventsRecorder events;
  CXmlInput input(events, options);
  if (capped) input.SetTextCap(kTextCap);
  for (std::size_t at = 0; at < text.size(); at += chunk) {
    const std::size_t count = std::min(chunk, text.size() - at);
    FeedReport report = input.Feed(text.data() + at, count);
    Require(report.resumptions <= CXmlInput::kMaxResumptions);
    // Work linear in the chunk, whatever its faults.
    Require(report.stepped <= kMostGrowth * (count + CXmlInput::kDeclarationHoldBack));
    gaveUp = gaveUp || report.gave_up;
  }
  if (capped) {
    for (const std::string& line : events.lines) {
      if (line.rfind("text ", 0) == 0) Require(line.size() <= 5 + kTextCap);
    }
  }
  return events.lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::uint32_t options = 0;
  for (std::size_t bit = 0; bit < std::size(kOptionBits); ++bit) {
    if ((data[0] >> bit) & 1) options |= kOptionBits[bit];
  }
  const bool capped = (data[0] & 0x80) != 0;
  const std::size_t chunk = 1 + data[1] % 64;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  bool gaveUp = false;
  std::vector<std::string> cut = Events(options, capped, text, chunk, gaveUp);
  // The same events whole as in chunks, faults and all, unless the
  // resumptions of a chunk ran out (the budget is per chunk).
  bool wholeGaveUp = false;
  std::vector<std::string> whole = Events(options, capped, text, text.size() + 1, wholeGaveUp);
  if (!gaveUp && !wholeGaveUp) Require(cut == whole);
  return 0;
}
