// CTokenAssemblyZared862x: the token assembly of the Zared 862x family. The
// device's protocol hands every reply of the web interface as JSON data
// sets, {"KeloData<Resource>Headers":{...}} and
// {"KeloData<Resource>Content":<body>}, in any pieces. Each data set's
// values are kept in the value map of its name, under key paths
// ("KeloDataCycleContent|Blocks|0|BlockName"); the end of a data set runs
// what it is read for: the cycle report (one record per cycle data set),
// the device's state (its message) and the login results (its alarm).
//
// A document takes effect only when it closes: one cut short (the
// protocol closes an abandoned answer with "}") and followed by the next
// block loses its own values and nothing else, so no report is written
// from half a cycle and no list is left half replaced. Each data set
// replaces the values its name held before, so that a shorter list or a
// state without a remaining time leaves nothing stale behind.
//
// A cycle answer whose headers say it failed (not 2xx) is an error body,
// not a cycle: it gives no record.
//
// The session token goes to the protocol parameters sealed, and nowhere
// else. The last cycle (40) is written once the cycle's record has been
// handed to the state engine, so that a cycle lost mid-report is fetched
// again; a cycle the parameter already names is not recorded again.
//
// Bounds as the XKM family's: the entries of each value map, the length of
// a key path, the bytes of a text and the items of one document.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/json/tag_stack_json.h"
#include "parsers/zared_xkm/token_assembly_json_documents.h"
#include "parsers/spread_sheet/string_enum_map.h"
#include "parsers/value_maps/values_maps.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::zared_xkm::family_862x {

class CTokenAssemblyZared862x : public CTokenAssemblyJsonDocuments {
 public:
  explicit CTokenAssemblyZared862x(CComParser* parser = nullptr);

  // Once a cycle's tokens have all been taken, its number is kept (40).
  CTokenPtr PopToken() override;
  // The maps are the device's latest answers: a reset keeps them.
  void Reset() override {}

  // For the paragraphs: the code table and the map of a data-set code
  // (null when that data set has not come).
  const CStringEnumMap& Codes() const;
  CValuesMap* Map(long code) const;
  CComParser* Parser() const { return GetParser(); }

  // What is kept, for the tests and the fuzz target's bounds.
  std::size_t KeptValues() const;
  bool LastCyclePending() const { return last_cycle_pending_; }

 private:
  void Apply(const Staged& item) override;
  void ForgetDocument() override;
  void Open(const Staged& item);
  void Value(const Staged& item);
  void Close(const Staged& item);
  void EndDataSet(long code);
  void Report();

  kelo::corelib::CManagedObjectPtr<CValuesMaps> maps_;

  // Applying a closed document: the containers open in it, and the data
  // set being read (its key-path stack and code; 0 outside one).
  std::size_t depth_ = 0;
  json::CTagStackJson stack_;
  long data_set_ = 0;
  // Reading the headers of a cycle's answer, and the result they gave (0:
  // none since the last cycle data set).
  bool in_cycle_headers_ = false;
  long cycle_result_ = 0;


  // The number of the cycle whose record is queued, for parameter 40.
  std::string last_cycle_;
  bool last_cycle_pending_ = false;
};

}  // namespace kelo::parsers::zared_xkm::family_862x
