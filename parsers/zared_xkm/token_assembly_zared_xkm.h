// CTokenAssemblyZaredXkm: the token assembly of the Zared XKM family. The
// device's protocol hands every answer of the web interface as one JSON
// document {"<block name>":<answer>}, in any pieces. The assembly keeps the
// values of the blocks it reads in value maps under their key paths
// ("KeloDataProcessDataBlock|Program|Text"; the fields of a record-table row
// go straight to the row's readings) and decides from them when a
// process starts and ends: the running flag, the identity of the cycle,
// header, event and footer lines, one sample set per record-table row and
// the result.
//
// A document's values take effect only when the document closes: a block
// cut short (the protocol closes an abandoned answer with "}") and followed
// by the next block loses its own values and nothing else. A record table
// is the exception: its rows are written as each closes, so a table cut
// short keeps the rows it finished. A new block is
// recognised by its opening {"Kelo even inside an unfinished one.
//
// The last process id recorded is kept in the protocol parameters (40) of
// the device's connection, so that a process the device still shows after
// a restart is not recorded twice.
//
// Bounds (whatever the device sends): the entries of each value map, the
// length of a key path, the bytes of a text value and the items of one
// document are capped; what goes beyond is dropped and reported once per
// kind (a document keeps its first items). The reader follows containers
// 20 levels deep and skips deeper ones.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/zared_xkm/token_assembly_json_documents.h"
#include "parsers/value_maps/values_map.h"
#include "parsers/zared_xkm/xkm_sensors.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"

namespace kelo::parsers::zared_xkm {

class CTokenAssemblyZaredXkm : public CTokenAssemblyJsonDocuments {
 public:
  explicit CTokenAssemblyZaredXkm(CComParser* parser = nullptr);

  // Drops the process, event and row maps; the device's identity and the
  // last process id stay.
  void Reset() override;

  // What the maps hold, for the tests and the fuzz target's bounds.
  const CValuesMap* IdentState() const { return ident_state_.Get(); }
  const CValuesMap* Process() const { return process_.Get(); }

 private:
  // One open container of the document: its name in the key path (empty
  // for one without) and, for an array, how many elements it has begun.
  struct Level {
    std::string name;
    bool array;
    unsigned long elements;
    std::size_t path_before;  // the length of the key path before it
  };
  enum class Check { kBeforeItem, kAfterItem, kStatusBlock };

  void AbandonDocument() override;
  void Stage(Staged item) override;
  void Apply(const Staged& item) override;
  void ForgetDocument() override;
  void Open(const std::string& name, json::JsonType type);
  void Value(const std::string& name, const CComVariant& value);
  void Close();

  // The map the values of the block being read belong in (the process map
  // made on its first value); null for none.
  CValuesMap* MapFor();
  void Store(CValuesMap* map, const std::string& path, const CComVariant& value);
  bool ReadsBlock() const { return block_ >= 4 && block_ <= 9; }

  // A value the cycle rules read, from the map its key names.
  const VARIANT& Get(const std::string& key) const;
  void CheckCycle(Check mode);
  bool EventsDone() const;
  bool RowsDone() const;
  bool DeviceSaysFinished() const;
  void StartCycle(const std::string& id);
  void EndCycle();
  void WriteHeaderLines(const COleDateTime& start, bool start_from_device);
  void WriteFooterLines();
  void WriteEventItem();
  void KeepRowField(const std::string& name, const VARIANT& value);
  void WriteRecordRow();
  void EmitLine(const std::string& line);
  void LoadLastId();
  void StoreLastId();

  kelo::corelib::CManagedObjectPtr<CValuesMap> ident_state_;
  kelo::corelib::CManagedObjectPtr<CValuesMap> process_;
  kelo::corelib::CManagedObjectPtr<CValuesMap> event_;

  // The document being read: its items until it closes, its block code
  // and the containers open in it.
  // A record table is read as it comes, not kept until its end.
  bool live_ = false;
  int block_ = 0;
  std::vector<Level> levels_;
  // The names of the open containers joined by "|", and the key path of
  // the value being stored (kept to spare a string per value).
  std::string path_;
  std::string value_path_;
  // The row being read: whether one is, the depth of its fields, its
  // number (-1: none) and the readings of its fields.
  struct RowReadings {
    float readings[kRowFieldCount] = {};
    bool present[kRowFieldCount] = {};
  };
  bool row_open_ = false;
  std::size_t row_level_ = 0;
  long row_number_ = -1;
  RowReadings row_;


  // The process map's id as text, empty without one.
  std::string process_id_;
  std::string last_id_;
  bool last_id_loaded_ = false;
  bool cycle_open_ = false;
  long last_event_index_ = -1;
  long last_row_ = -1;
};

}  // namespace kelo::parsers::zared_xkm
