// The COM class of a parser family and the module that registers it, made
// from the family's identity row (parser_identity.h, over the contracts'
// parser ids). A family is a struct:
//
//   struct AcmeFamily {
//     static constexpr shell::ParserIdentity kRow = {kParserAcme, IID_IParserAcme, u"Quorvane"};
//     ...  // what the parser of its road asks for
//   };
//
// A family with behaviour of its own names its parser (using Parser =
// CComParserAcme). Else its road is that of what it names: a stream
// family's recording state
// (stream_parser.h), input filters that follow the device subtype
// (described_parser.h), a token assembly (token_road_parser.h), else the
// character road (char_road_parser.h), whose least family is its row and an
// expression table:
//
//   struct AcmeFamily {
//     static constexpr shell::ParserIdentity kRow = {kParserAcme, IID_IParserAcme, u"Quorvane"};
//     static constexpr shell::TableRow kExpressions[] = {{"\\s*START\\s*\\n", shell::kStartsCycle},
//                                                        {"\\s*END OK\\s*\\n", shell::kEndsSucceeded}};
//   };
//
// and a module holds one class per family:
//
//   KELO_PARSER_MODULE(AcmeFamily);
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "platform/contracts/parser_interfaces.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/shell/char_road_parser.h"
#include "parsers/shell/described_parser.h"
#include "parsers/shell/parser_identity.h"
#include "parsers/shell/stream_parser.h"
#include "parsers/shell/token_road_parser.h"
#include "platform/com/module.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::shell {

// The family's own interface: IParser under the interface id of its row.
template <class Family>
struct IParserOf : IParser {
  static constexpr IID kIid = Family::kRow.interface_id;
  using Base = IParser;
};

// The family's parser: the one it names (a family with behaviour of its
// own), a stream family's (one with a recording state or states of its
// own), a described family's (one whose filters take the device subtype),
// a token-road family's (one with a token assembly), else the character
// road's.
template <class Family>
constexpr auto ParserTypeOf() {
  if constexpr (requires { typename Family::Parser; }) {
    return std::type_identity<typename Family::Parser>{};
  } else if constexpr (requires { typename Family::Recording; } || requires { typename Family::States; }) {
    return std::type_identity<CStreamParser<Family>>{};
  } else if constexpr (requires { Family::Filters(LONG{}); }) {
    return std::type_identity<CDescribedParser<Family>>{};
  } else if constexpr (requires { typename Family::Assembly; }) {
    return std::type_identity<CTokenRoadParser<Family>>{};
  } else {
    return std::type_identity<CCharRoadParser<Family>>{};
  }
}
template <class Family>
using ParserOf = typename decltype(ParserTypeOf<Family>())::type;

// The COM object of a family: IParser, its events and IDispatch over the
// family's parser.
template <class Family>
using ParserObject = CComParserObject<ParserOf<Family>, IParserOf<Family>>;

// How many bytes the family's input filters may hand on for each byte they
// are given, over a whole run (kInputGrowth in the family); 0: no more than
// each call gives (parsers/binary_data/testing/fuzz_put_data.h).
template <class Family>
inline constexpr std::size_t kInputGrowth = 0;
template <class Family>
  requires requires { Family::kInputGrowth; }
inline constexpr std::size_t kInputGrowth<Family> = Family::kInputGrowth;

// The most bytes a call may leave buffered (kLeftAfterCall in the family,
// for a cutter that never holds more than a packet's beginning); the
// buffer's own bound otherwise (parsers/binary_data/testing/fuzz_put_data.h).
template <class Family>
inline constexpr std::size_t kLeftAfterCall = kelo::parsers::kMaxBufferedBytes;
template <class Family>
  requires requires { Family::kLeftAfterCall; }
inline constexpr std::size_t kLeftAfterCall<Family> = Family::kLeftAfterCall;

inline constexpr CATID kParserCategories[] = {CATID_KeloComponent, CATID_KeloParser};

// The class table of a module: one row per family, in the order given.
template <class... Families>
inline constexpr kelo::com::ClassInfo kModuleClasses[sizeof...(Families)] = {
    kelo::Registration(Families::kRow.identity, kParserCategories,
                       kelo::com::CreateComponent<ParserObject<Families>>)...};

template <class First, class...>
inline constexpr const char16_t* kModuleCompany = First::kRow.company;

}  // namespace kelo::parsers::shell

// The module of one or more families: their classes and the version.
#define KELO_PARSER_MODULE(...)                                                                        \
  namespace {                                                                                          \
  constexpr const auto& kelo_parser_module_classes_ = ::kelo::parsers::shell::kModuleClasses<__VA_ARGS__>; \
  KELO_MODULE_VERSION(1, 0, 0, 0, u"Kelo", (::kelo::parsers::shell::kModuleCompany<__VA_ARGS__>));    \
  }                                                                                                    \
  KELO_DECLARE_MODULE(kelo_parser_module_classes_)
