// The value maps of the 85xx30 family: every element text of a reply
// under its element path ("KeloDataCycleContent|process_data_block|id"),
// one map per reply block, the texts of the current event item in a map of
// their own. The paths the record is written from, and the readings of a
// stored text as the records need them.
#pragma once

#include <cstddef>
#include <string>

#include "parsers/value_maps/values_map.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::zared_xkm::family_85xx30 {

// The blocks a reply can bring, by their root element, and the map of the
// current event item.
enum class Block { kNone, kCycle, kGraphic, kList, kState, kHeaders, kEventItem };

inline constexpr char kCycleRoot[] = "KeloDataCycleContent|process_data_block|";
inline constexpr char kEventItemPath[] = "KeloDataCycleContent|process_data_block|event_item_table|event_item";
inline constexpr char kEventTablePath[] = "KeloDataCycleContent|process_data_block|event_item_table";
inline constexpr char kGraphicRoot[] = "KeloDataGraphicContent|process_data_graphic|";
inline constexpr char kRecordTablePath[] = "KeloDataGraphicContent|process_data_graphic|record_table";
inline constexpr char kLabelPath[] = "KeloDataGraphicContent|process_data_graphic|record_table|header|label";
inline constexpr char kRowValuePath[] = "KeloDataGraphicContent|process_data_graphic|record_table|record|val";
inline constexpr char kStateRoot[] = "KeloDataStateContent|info|device|";

// The block whose root element is `root` (the first name of a path).
Block BlockOfRoot(const std::string& root);

// The maps of one assembly, each made on its first value. A map holds at
// most kMaxEntries values; what goes beyond is dropped.
class CValues85xx30 {
 public:
  static constexpr std::size_t kMaxEntries = 1024;

  const CValuesMap* Get(Block block) const;
  // False when the map is full and the value is new.
  bool Store(Block block, const std::string& path, const std::string& text);
  void Drop(Block block);
  // The value under `root` + `member`; VT_EMPTY when absent.
  CComVariant Read(Block block, const char* root, const char* member) const;
  std::string Text(Block block, const char* root, const char* member) const;
  // Removes the value under the full path.
  void Consume(Block block, const char* path);
  bool Has(Block block, const char* path) const;

 private:
  kelo::corelib::CManagedObjectPtr<CValuesMap>& Slot(Block block);

  kelo::corelib::CManagedObjectPtr<CValuesMap> cycle_;
  kelo::corelib::CManagedObjectPtr<CValuesMap> graphic_;
  kelo::corelib::CManagedObjectPtr<CValuesMap> list_;
  kelo::corelib::CManagedObjectPtr<CValuesMap> state_;
  kelo::corelib::CManagedObjectPtr<CValuesMap> headers_;
  kelo::corelib::CManagedObjectPtr<CValuesMap> event_item_;
  kelo::corelib::CManagedObjectPtr<CValuesMap> none_;
};

// The text of a value, ANSI; empty for none.
std::string TextOf(const VARIANT& value);
// A decimal integer at the start of the text (blanks before it skipped);
// 0 for a text without one.
long NumberOf(const std::string& text);
// True when the text holds a decimal integer and nothing else.
bool ReadsAsNumber(const std::string& text, long& number);

}  // namespace kelo::parsers::zared_xkm::family_85xx30
