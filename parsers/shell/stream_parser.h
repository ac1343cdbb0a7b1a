// CStreamParser: the parser of a stream printout family: the stream states
// over the family's state tests and recording state, the family's own parse
// data, and a stream store device over the family's record.
//
// The family is the traits class of stream_states.h (its state tests and
// recording state), or names the states class of its own (using States =
// CStatesAcme), and names besides its identity row:
//   using ParseData = CParseDataAcme;
//   static const stream::StreamRecordSpec& Record();  // what a record holds
// A family whose parse data asks the parser (for the device's model word,
// say) makes it from the parser instead of naming its class; the parser
// owns the parse data and so outlives it:
//   static CManagedObjectPtr<CParseData> MakeParseData(const CComParser* parser);
#pragma once

#include <memory>
#include <type_traits>

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/com_parser.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/stream/stream_states.h"
#include "parsers/stream/stream_store.h"

namespace kelo::parsers::shell {

template <class Family>
constexpr auto StreamStatesTypeOf() {
  if constexpr (requires { typename Family::States; }) {
    return std::type_identity<typename Family::States>{};
  } else {
    return std::type_identity<stream::CStatesStream<Family>>{};
  }
}
template <class Family>
using StreamStatesOf = typename decltype(StreamStatesTypeOf<Family>())::type;

template <class Family>
kelo::corelib::CManagedObjectPtr<CParseData> MakeStreamParseData(const CComParser* parser) {
  if constexpr (requires { Family::MakeParseData(parser); }) {
    return Family::MakeParseData(parser);
  } else {
    return kelo::corelib::MakeManagedAs<CParseData, typename Family::ParseData>();
  }
}

template <class Family>
class CStreamParser : public CComParser {
 public:
  explicit CStreamParser(CParserEvents* events) : CComParser(events) {
    SetStates(kelo::corelib::MakeManagedAs<CStates, StreamStatesOf<Family>>().Get());
    SetParseData(MakeStreamParseData<Family>(this).Get());
  }

  void GetClsidString(CString& out) const override { out = kGuidText<*Family::kRow.identity.clsid>.text; }

  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override {
    if (!holder) holder = std::make_unique<stream::CStoreDeviceStream>(Family::Record());
    return static_cast<bool>(holder);
  }
};

}  // namespace kelo::parsers::shell
