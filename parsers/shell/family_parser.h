// CFamilyParser: the base of a family's parser of its own (the family's
// `using Parser = ...`): the Generic states over the family's configuration,
// the class id of its row, and a store device over a configuration of its
// own. The parser adds only what it does differently (its parse data, what
// describing the device changes):
//
//   struct AcmeFamily;  // its row, its configuration and `using Parser = CAcmeParser;`
//   class CAcmeParser final : public shell::CFamilyParser<AcmeFamily, CComParserExt> {
//    public:
//     explicit CAcmeParser(CParserEvents* events);  // sets the parse data
//     HRESULT DescribeDevice(IDispatch* storage);   // hides the base's
//   };
//
// The family need only be complete where the parser's members are defined.
#pragma once

#include <memory>

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/states.h"
#include "parsers/shell/char_road_parser.h"

namespace kelo::parsers::shell {

template <class Family, class Base = CComParser>
class CFamilyParser : public Base {
 public:
  explicit CFamilyParser(CParserEvents* events) : Base(events) {
    this->SetStates(kelo::corelib::MakeManagedAs<CStates, CStatesGeneric>(MakeFamilyConfig<Family>(this).Get()).Get());
  }

  void GetClsidString(CString& out) const override { out = kGuidText<*Family::kRow.identity.clsid>.text; }

  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override {
    if (holder) return true;
    return MakeFamilyConfig<Family>(this)->CreateStoreDevice(holder);
  }
};

}  // namespace kelo::parsers::shell
