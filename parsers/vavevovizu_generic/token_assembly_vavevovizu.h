// CTokenAssemblyVavevovizu: the token assembly of the Vavevovizu answers.
// The protocol hands each answer wrapped in an object whose one member
// names the request ("DataCyclesBasicLastcycle" ...); the values of each
// block go into its value map, emptied when the block opens again. The end
// of the last-cycle block starts a record when its cycle is new: the first
// cycle read when the device storage holds no counter yet, later ones when
// their number is above the counter. The critical-parameters block gives
// the stage table and the stage start times, the parametric-data block the
// samples, and its end ends the record.
//
// Strings are read as UTF-8 and shown in the installation's ANSI page ("?"
// for what the page lacks). The stage start times belong to the record
// being made: they are forgotten when the next cycle starts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "parsers/json/token_assembly_json_stream.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"
#include "parsers/spread_sheet/string_enum_map.h"
#include "parsers/vavevovizu_generic/vavevovizu_keys.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::vavevovizu {

class CTokenAssemblyVavevovizu final : public json::CTokenAssemblyJsonStream {
 public:
  explicit CTokenAssemblyVavevovizu(CComParser* parser);

  bool OnOpen(const json::CJsonValue& value) override;
  bool OnValue(const json::CJsonValue& value) override;
  bool OnClose(const json::CJsonValue& value) override;

 private:
  using ValueMap = std::map<long, CComVariant>;
  enum MapId { kDeviceMap, kCycleMap, kCleanOperatorMap, kCycleOperatorMap, kParametersMap, kDataMap, kMapCount };

  long CodeOf(const char* name) const;
  // The map a value stands in by the blocks open around it; null when the
  // value is not kept.
  ValueMap* MapOfValue();
  long InnermostCode() const;

  void EvaluateCycle();
  void EndCycle();
  void EmitDetails();
  // Empties the stage table, its headers kept.
  void ClearParameters();
  void AddParametersRow();
  void EmitParameters();
  void EmitSample();
  // The cycle counter of the device storage; -1 when it holds none.
  LONG DeviceCycleCounter() const;

  CStringEnumMap keys_;
  // One code per open container, the document first.
  std::vector<long> codes_;
  ValueMap maps_[kMapCount];
  // The stage that starts at each time of the cycle being recorded.
  std::map<DATE, std::string> stage_starts_;
  CSpreadSheetParserExt parameters_;
};

}  // namespace kelo::parsers::vavevovizu
