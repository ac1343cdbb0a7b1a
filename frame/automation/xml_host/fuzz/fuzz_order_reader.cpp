// Fuzz target of the order reader: an order up to the size bound is read
// whole; a text it refuses runs nothing, and the answer to one it accepts
// is a well-formed document with one Response per Request.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/corelib/xml/xml_stream_parser.h"
#include "frame/automation/xml_host/order_commands.h"
#include "frame/automation/xml_host/order_reader.h"
#include "frame/automation/xml_host/testing/recording_services.h"
#include "platform/sys/testing/fuzz_check.h"

namespace {

using kelo::sys::testing::Require;

class ResponseCounter : public kelo::xmlsp::Parser {
 public:
  bool OnTagOpen(const std::string& name, const Attributes&) override {
    if (name == "Response") ++responses;
    return true;
  }
  std::size_t responses = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kelo::automation::kMaxOrderBytes + 16) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kelo::automation::testing::RecordingServices services;
  services.logged_in = true;
  const std::optional<kelo::automation::OrderDocument> order = kelo::automation::ReadOrder(text);
  if (!order) {
    Require(!kelo::automation::ExecuteOrder(text, services).has_value());
    Require(services.calls.empty());
    return 0;
  }
  const std::string answer = kelo::automation::AnswerOrder(*order, services);
  ResponseCounter counter;
  Require(counter.Begin() && counter.Parse(answer) && counter.Finish());
  Require(counter.responses == order->requests.size());
  return 0;
}
