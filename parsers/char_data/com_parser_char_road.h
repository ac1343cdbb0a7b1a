// CComParserCharRoad: the parser object of a printout parser on the
// character road: the Generic states over its configuration, its own
// character parse data (expression table and handler in one), and a store
// device over a second configuration of its own.
//
//   class CComParserAcme final : public CComParserCharRoad<CAcmeConfig, CParseDataAcme, CLSID_ComParserAcme> {
//     using CComParserCharRoad::CComParserCharRoad;
//   };
#pragma once

#include <memory>

#include "contracts/class_identity.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/states.h"

template <class TConfig, class TParseData, const CLSID& kClsid>
class CComParserCharRoad : public CComParser {
 public:
  explicit CComParserCharRoad(CParserEvents* events) : CComParser(events) {
    SetStates(new CStatesGeneric(new TConfig(this)));
    SetParseData(new TParseData);
  }

  void GetClsidString(CString& out) const override { out = kelo::kGuidText<kClsid>.text; }

  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override {
    if (holder) return true;
    CManagedObjectPtr<TConfig> config(new TConfig(this));
    return config->CreateStoreDevice(holder);
  }
};
