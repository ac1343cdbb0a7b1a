// CParseDataZaredXml: the documents of a Zared washer-disinfector's
// documentation interface as tokens. Two kinds arrive, both under "iDot":
// - machine data ("iDot|Data", one element per variable): the machine's
//   state (running or idle), program, charge, stage, live temperatures as
//   samples, result, and the counter and maintenance table;
// - the machine's protocol ("iDot|Entry"): a header and items, each printed
//   as the machine prints it (item_map.h, zared_protocol.h), with its
//   accessory and loads. A protocol that arrives while no cycle runs makes
//   a record of its own: it opens the cycle and gives it identity, times,
//   charge, program and result.
//
// Times the machine gives in UTC become local time of the cycle's own date.
// Samples are whole numbers of the variable's factor; one below zero is
// stored as its two's complement (-0.5 degrees: -5). A reading that is no
// number gives no sample and a log line; any number, -1 included, is kept.
// A duration (hours or seconds) too large for a long, as given or in
// seconds, gives no caption, value or counter and a log line.
//
// A document cut off by a broken stretch is dropped with what it had not
// yet finished (the XML input logs it; the next declaration starts afresh);
// a cycle that its own protocol opened is closed then.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token.h"
#include "parsers/xml_input/parse_data_xml.h"
#include "parsers/xml_input/xml_tag_stack.h"
#include "parsers/zared_xml/item_map.h"
#include "parsers/zared_xml/zared_protocol.h"

namespace kelo::parsers::zared_xml {

// What a running cycle has shown so far: its stage, the flags of
// CParseDataZaredXml and the date its times belong to.
struct ZaredWorkingSet {
  int stage = -1;
  unsigned flags = 0;
  std::optional<DATE> date;
};

class CParseDataZaredXml final : public CParseDataXmlExt {
 public:
  CParseDataZaredXml();

  void SetLog(CParserLog* log) override;

 protected:
  bool OnElementStart(const std::string& name, const Attributes& attributes) override;
  bool OnElementText(const std::string& text) override;
  bool OnElementEnd(const std::string& name) override;
  bool OnXmlReset() override;

 private:
  enum WorkingFlag : unsigned {
    kBlockSeen = 1,     // a program block was reported
    kMachineFault = 2,  // the machine stopped with a fault
    kSeparate = 4,      // a protocol stands before the next counters table
    kProtocolMode = 8,  // the protocol opened the cycle
  };

  void MapMachineState(const std::string& name, const std::string& text);
  void MapMachineRunning(long state);
  void MapTime(const std::string& text);
  void MapSample(const char* sensor, const std::string& text, bool tenths);
  void MapBlock(long block);
  void MapDuration(const std::string& name, const std::string& text);
  void AddCaption(unsigned id, const std::string& value);
  void AddResult(bool succeeded);
  void Add(const CTokenValue& value) { CTokenHelper::AddValueTo(value, data_.Get()); }

  void FinishData();
  void FinishItem();
  void FinishEntry();
  void MapProtocolItem(const CItemMap& item);
  void EmitAccessoryAndLoads(const CItemMap& item);
  void EmitRendered();
  void Report(const std::string& text);

  CParserLog* log_ = nullptr;
  CXmlTagStack stack_;
  Attributes attributes_;
  kelo::corelib::CManagedObjectPtr<CTokenGeneric> data_;
  std::optional<ZaredWorkingSet> working_;
  std::vector<std::string> captions_;
  std::vector<std::string> values_;
  std::optional<CItemMap> item_;
  std::optional<CZaredProtocol> protocol_;
  std::string software_version_;
  int disinfection_ = -1;
  long charge_number_ = -1;
};

}  // namespace kelo::parsers::zared_xml
