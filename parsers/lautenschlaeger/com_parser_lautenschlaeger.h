// The two COM classes of the Lautenschlaeger parser classes: the parser of
// Lautenschlaeger steriliser printouts and the demonstration parser. Both
// run the same state engine and parse data; their deliverable (class,
// sensor identifiers, time axis of the samples) tells them apart.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/lautenschlaeger/lautenschlaeger_ids.h"

namespace kelo::parsers::lautenschlaeger {

class CComParserLautenschlaeger : public CComParser {
 public:
  // The deliverable is constant data and outlives the parser.
  CComParserLautenschlaeger(CParserEvents* events, const Deliverable& deliverable);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;

 private:
  const Deliverable& deliverable_;
};

}  // namespace kelo::parsers::lautenschlaeger

class CComParserLautenschlaegerGeneric : public kelo::parsers::lautenschlaeger::CComParserLautenschlaeger {
 public:
  explicit CComParserLautenschlaegerGeneric(CParserEvents* events)
      : CComParserLautenschlaeger(events, kelo::parsers::lautenschlaeger::kGeneric) {}
};

class CComParserQuorvaneDemo : public kelo::parsers::lautenschlaeger::CComParserLautenschlaeger {
 public:
  explicit CComParserQuorvaneDemo(CParserEvents* events)
      : CComParserLautenschlaeger(events, kelo::parsers::lautenschlaeger::kDemo) {}
};

using CComParserLautenschlaegerGenericObject =
    CComParserObject<CComParserLautenschlaegerGeneric, IParserLautenschlaegerGeneric>;
using CComParserQuorvaneDemoObject = CComParserObject<CComParserQuorvaneDemo, IParserQuorvaneDemo>;
