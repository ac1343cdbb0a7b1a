// The identity row of a parser family: the contracts' class identity it
// registers (class id, ProgIDs, class text, type library), the id of its own
// dual interface and the company its module's version names.
//
//   static constexpr shell::ParserIdentity kRow = {kParserAcme, IID_IParserAcme, u"Quorvane"};
#pragma once

#include "platform/contracts/class_identity.h"
#include "platform/base/guid.h"

namespace kelo::parsers::shell {

struct ParserIdentity {
  const ClassIdentity& identity;
  const IID& interface_id;
  const char16_t* company;
};

}  // namespace kelo::parsers::shell
