// Fuzzes the answer framing, the data blocks and the text helpers with
// whatever a device might send. The first byte of the input sets the size
// of the reads (1 to 256 bytes); the rest is the answer. After the last read
// the peer closes. Nothing may crash, grow without bound or hand the parser
// a block that a later answer could not start cleanly after.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/sys/clock.h"
#include "protocols/http/frame_http_json.h"
#include "protocols/http/frame_http_rest.h"
#include "protocols/http/frame_http_xml.h"
#include "protocols/http/testing/variant_bytes.h"

using kelo::corelib::MakeManaged;

using kelo::protocols::CBuffer;

namespace {

using namespace kelo::http;

void Require(bool condition) {
  if (!condition) std::abort();
}

class CFuzzFrame : public CFrameHttpRest {
 public:
  explicit CFuzzFrame(CWorkingSetRest* working_set) : CFrameHttpRest(working_set, 1) {}
  std::string GetPath() override { return "/"; }
  std::string GetBlockName() override { return "KeloDataFuzz"; }
  void ParseContent(CBuffer& buffer, LONG count) override {
    const char* begin = reinterpret_cast<const char*>(buffer.GetData());
    const char* end = begin + count;
    CFrameHttpJson::GetValue(begin, end, "Status");
    CFrameHttpJson::GetValueAfter(begin, end, "Id", true);
    CFrameHttpXml::GetElementText(begin, end, "b");
    const char *b = begin, *e = end;
    if (CFrameHttpXml::NarrowToStartTag(&b, &e, "a")) CFrameHttpXml::GetAttribute(b, e, "x");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  kelo::sys::ManualClock clock(0xFFFFFFFFull - 100, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  size_t step = static_cast<size_t>(data[0]) + 1;
  auto working_set = MakeManaged<CWorkingSetRest>();
  CFuzzFrame frame(working_set.Get());
  CComVariant request;
  Require(frame.BuildRequest(&request));
  CBuffer input;
  int answer = kAnswerPending;
  for (size_t at = 1; at < size && answer == kAnswerPending; at += step) {
    size_t count = std::min(step, size - at);
    input.Append(data + at, static_cast<ULONG>(count));
    for (int call = 0; call < 4 && answer == kAnswerPending; ++call) {
      CComVariant result;
      answer = frame.ParseAnswer(input, &result);
      Require(input.GetLength() <= CFrameHttp::kMaxHeaderBlock + CFrameHttp::kMaxContentLength + 256);
    }
  }
  frame.OnConnectionClosed();
  for (int call = 0; call < 4 && answer == kAnswerPending; ++call) {
    CComVariant result;
    answer = frame.ParseAnswer(input, &result);
  }
  Require(answer == kAnswerComplete || answer == kAnswerFailed);
  // Whatever the text, the helpers stay inside it.
  const char* text = reinterpret_cast<const char*>(data);
  const char* position = nullptr;
  std::string value = CFrameHttpJson::GetValue(text, text + size, "a", &position);
  Require(position == nullptr || (position >= text && position <= text + size));
  Require(value.size() <= size * 3);
  return 0;
}
