// CTokenAssemblyZared85xx30: the token assembly of the Zared 85xx30 family,
// whose web interface answers in XML. The protocol hands every reply as
// <KeloData<Resource>Headers> and <KeloData<Resource>Content> around the
// reply body (a body that is not XML in <base64>, which nothing here
// reads), in any pieces. Every element text lands under its element path
// in the map of its block; the event-item table of a cycle decides whether
// the cycle is recorded, its items and the end of the cycle block write
// the record's lines, and the record tables of the curve pages that follow
// give one sample set per row. The end of a state block writes the
// device's message.
//
// What the record relies on:
// - Only a cycle whose state reads "finished" (in any case, blanks around)
//   is recorded; for any other nothing is queued, not its lines, not its
//   curve's samples, not a running flag. Its curve pages are dropped.
// - A cycle the device's connection already names as its last recorded
//   (protocol parameter 40) is not recorded again; the id is written there
//   once the cycle's record has ended (its curve complete, or the next
//   cycle begun), so a cycle lost before is fetched again.
// - The record always has a start: the cycle's start time, else its end,
//   else the first event's time (today's date), else the time it was read,
//   marked as not given by the device; the end likewise from the start.
// - The header and the program name read this cycle's items only.
// - A row value before any column label has no column: it is dropped with
//   one log line per table.
// - A line break between digits of a text is no gap: "12\n3" reads 123,
//   however the text is cut.
//
// Bounds: each text at most kMaxTextBytes (longer ones cut, one log line
// per chunk), each map at most CValues85xx30::kMaxEntries values (one log
// line per block), each element path kMaxPathBytes, the nesting the XML
// input allows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "parsers/xml_input/token_assembly_xml.h"
#include "parsers/zared_xkm/family_85xx30/lines_85xx30.h"
#include "parsers/zared_xkm/family_85xx30/values_85xx30.h"

namespace kelo::parsers::zared_xkm::family_85xx30 {

inline constexpr std::size_t kMaxTextBytes = 4096;
// An element path longer than this takes its further names as "?"; the
// attribute names looked for are shorter than kMaxNameBytes.
inline constexpr std::size_t kMaxPathBytes = 1024;
inline constexpr std::size_t kMaxNameBytes = 16;

class CTokenAssemblyZared85xx30 : public CTokenAssemblyXml {
 public:
  explicit CTokenAssemblyZared85xx30(CComParser* parser = nullptr);

  // The XML state and the maps stay: a reply goes on across a parser reset.
  void Reset() override {}

  // What the maps hold, for the tests and the fuzz target's bounds.
  const CValues85xx30& Values() const { return values_; }
  bool CycleOpen() const { return cycle_.started; }

 protected:
  bool OnReset() override;
  bool OnTagOpen(const std::string& name, const Attributes& attributes) override;
  bool OnText(const std::string& text) override;
  bool OnTagClose(const std::string& name) override;

 private:
  // The cycle of the current event-item table.
  struct Cycle {
    bool seen = false;     // an event-item table has begun
    bool started = false;  // its record is open
    bool pending = false;  // finished, waiting for a time to start at
    bool footer_written = false;
    std::string id;
  };
  // The record table of the current curve page.
  struct RecordTable {
    long length = -1;
    long offset = -1;
    long total = -1;
    long interval = -1;
    unsigned long columns = 0;
    unsigned long values = 0;
    bool done = false;
    bool orphan_reported = false;
    // The readings of the row being read; queued once the row is whole.
    kelo::corelib::CManagedObjectPtr<CTokenGeneric> row;
  };

  void PushName(const std::string& name);
  void PopName();
  void ClearPath();
  void StoreText();
  void OnEventTableStart();
  void StartCycle(const CycleTime& start);
  void OnEventItemEnd();
  void OnCycleBlockEnd();
  void OnRecordTableStart();
  void RunRecordTable();
  void AddSample(const std::string& text);
  void OnGraphicEnd();
  // Ends the open record; `with_flag` false where the next start's running
  // flag false ends it.
  void CloseCycle(bool with_flag);
  void Report(const std::string& text);
  std::string LastCycle();
  void StoreLastCycle(const std::string& id);

  CValues85xx30 values_;
  // The element path of the reply being read; none until a KeloData
  // element begins, and none again after a document start.
  // Its names joined by "|", the joined length before each name, and the
  // outermost name (the block's root).
  std::string path_text_;
  std::vector<std::size_t> lengths_;
  std::string root_;
  bool in_reply_ = false;
  // The text of the innermost open element so far, and its block.
  std::string text_;
  std::string text_path_;
  Cycle cycle_;
  bool table_open_ = false;
  RecordTable table_;
  bool full_reported_ = false;
  bool last_loaded_ = false;
  std::string last_cycle_;
};

}  // namespace kelo::parsers::zared_xkm::family_85xx30
