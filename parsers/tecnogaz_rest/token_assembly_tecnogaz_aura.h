// CTokenAssemblyTecnoGazAura: the token assembly of the TecnoGaz Aura
// replies. The protocol hands each reply wrapped in an object whose one
// member names it ("KeloDataReportContent", "KeloDataStreamHeaders" ...);
// every scalar of a known block is kept in that block's value map under its
// key path, the map emptied when the block starts again. The end of a
// report block makes a new reporter, which starts the record and writes
// its texts; the end of a stream page hands the page to the reporter, which
// turns it into samples and, on the last page, ends the record and leaves
// the last cycle and its day in the protocol parameters for the protocol's
// next run.
//
// A reply that never closes leaves nothing behind: no record starts from
// half a report, and the protocol parameters keep what they held, so that
// the protocol asks for the cycle again.
#pragma once

#include <memory>
#include <string>

#include "platform/corelib/system/managed_object.h"
#include "parsers/json/tag_stack_json.h"
#include "parsers/json/token_assembly_json_stream.h"
#include "parsers/tecnogaz_rest/aura_keys.h"
#include "parsers/tecnogaz_rest/aura_reporter.h"
#include "parsers/value_maps/values_maps.h"

namespace kelo::parsers::tecnogaz {

// The value maps of the blocks; values outside any block are not kept.
class CValuesMapsTecnoGazAura final : public CValuesMaps {
 public:
  bool AcceptsMap(LONG id) const override { return id != -1; }
};

class CTokenAssemblyTecnoGazAura final : public json::CTokenAssemblyJsonStream, public CAuraDocuments {
 public:
  explicit CTokenAssemblyTecnoGazAura(CComParser* parser);

  bool OnOpen(const json::CJsonValue& value) override;
  bool OnValue(const json::CJsonValue& value) override;
  bool OnClose(const json::CJsonValue& value) override;

  // CAuraDocuments
  CComVariant Lookup(LONG block, long key, long first = -1, long second = -1) const override;
  bool HasBlock(LONG block) const override { return maps_->HasMap(block); }
  CStoreDevice* Device() const override;

 private:
  // Moves the reporter's tokens behind the assembly's own.
  void TakeTokens(CTokenHelper& tokens);

  CStringEnumMapTecnoGazAura keys_;
  // The names open around the current value, from the block down; none
  // before the first block name.
  std::unique_ptr<json::CTagStackJson> path_;
  kelo::corelib::CManagedObjectPtr<CValuesMapsTecnoGazAura> maps_;
  std::unique_ptr<CAuraReporter> reporter_;
};

}  // namespace kelo::parsers::tecnogaz
