// CParseDataMmmXml: the charge document that the Mmm device software writes
// with the Java bean encoder, read as plain XML: no class is looked up and
// no method called, a document type declaration is passed over and no
// external entity is fetched.
//
// The charge is the object whose class names "MMM_ChargeData". Its first
// hash map holds the entries (key and value texts) that give the cycle
// counter, programme, start, end, result and the sterilisation markers
// "strstart" and "strende"; the other entries make a summary table. Lists
// of lists hold the sample times ("Date" objects, milliseconds since 1970),
// the pressures ("MMM_Druck") and the temperatures ("MMM_Temp"); each
// temperature is one sample, at the sample time its position in the
// temperatures scales to.
//
// Everything read is scoped to one charge: a charge starts from nothing,
// and its record is handed on only when its document ends (the base).
// Lists are bounded (kMaxListTexts, kMaxEntries); what lies beyond a bound
// is dropped with one log line per charge. A reading whose text is empty or
// no number is no value; a temperature before any sample time has no time
// to take and is dropped with a log line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/mmm_xml/parse_data_mmm_document.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"

namespace kelo::parsers::mmm {

class CParseDataMmmXml final : public CParseDataMmmDocument {
 public:
  static constexpr std::size_t kMaxListTexts = 1u << 16;
  static constexpr std::size_t kMaxEntries = 1024;
  static constexpr std::size_t kMaxValueTexts = 8;

  CParseDataMmmXml() = default;

 protected:
  bool OnElementStart(const std::string& name, const Attributes& attributes) override;
  bool OnElementText(const std::string& text) override;
  bool OnElementEnd(const std::string& name) override;
  bool OnXmlReset() override;

 private:
  enum Flag : std::uint32_t { kInCharge = 1, kInHashMap = 2 };

  void ResetCharge();
  void StartCharge();
  void EndObject();
  void EndVoid();
  void TakeEntry(const std::string& key, const std::string& value, const std::string& void_key);
  void AddTableRow(const std::string& key, const std::string& value, const std::string& void_key);
  void QueueTable();
  void CompleteMarkers();
  int FindStageChangeIndex(const std::string& time) const;
  void AddSample(const std::string& temperature);
  void AddStageAt(std::int64_t seconds);
  // False (logged once per charge) when the list is full.
  bool Append(std::vector<std::string>& list, const std::string& text, std::size_t limit, const char* what);
  bool Has(const std::string& key) const { return entries_.count(key) != 0; }

  std::vector<std::string> elements_;
  std::vector<std::string> objects_;
  std::vector<std::string> voids_;
  std::vector<std::string> values_;
  std::map<std::string, std::string> entries_;
  std::uint32_t flags_ = 0;
  int hash_maps_ = 0;
  int list_depth_ = 0;
  std::vector<std::string> times_;
  std::vector<std::string> pressures_;
  std::size_t temperatures_ = 0;
  kelo::corelib::CManagedObjectPtr<CSpreadSheetParserExt> table_;
  bool bound_reported_ = false;
  bool early_temperature_reported_ = false;
};

}  // namespace kelo::parsers::mmm
