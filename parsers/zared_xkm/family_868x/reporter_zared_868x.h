// CReporterZared868x: the cycle control of the families of the 868x design.
// Told by the assembly which block has just been read, it decides when a
// cycle's record opens and ends and has the family's rules write its lines
// and samples; the device's state and login results go to the device
// information (22 and 16, written only when the text changes).
//
// A cycle is the cycle block's Id. What belongs to it reaches the record
// only inside the record: event lines and samples that arrive before the
// cycle opens are held and follow its header; those of a cycle the family
// does not record (its state says so) are dropped with one log line.
// Each event index and each record-table row is written once, in the order
// they arrive; the cycle ends when every event index below the count of the
// event-item table has come (else the recording time-out ends it).
//
// The cycle opens when its cycle block, the identity block and a start are
// there: the device's start, else its end, else the first event's time
// (each marked in the record); never a time the device did not give.
// Parameter 40 is written when the cycle's record has ended, so a cycle
// lost mid-way is fetched again; a cycle block whose Id is the one kept
// there was recorded before and is not recorded again.
#pragma once

#include <set>
#include <cstddef>
#include <string>

#include "parsers/framework/token_helper.h"
#include "parsers/value_maps/values_map.h"
#include "parsers/zared_xkm/family_868x/family_rules_zared_868x.h"

namespace kelo::parsers::zared_xkm {

class CTokenAssemblyZared868x;

class CReporterZared868x {
 public:
  // The assembly owns the reporter and outlives it.
  explicit CReporterZared868x(CTokenAssemblyZared868x& assembly) : assembly_(assembly) {}

  void OnBlock(const std::string& block);

  // What the cycle control holds, for the tests and the fuzz target.
  bool CycleOpen() const { return phase_ == Phase::kOpen; }
  std::size_t HeldTokens() const { return held_.GetQueuedCount(); }

 private:
  enum class Phase {
    kNone,      // no cycle block yet, or its cycle has ended
    kPending,   // admitted, waiting for what it opens with
    kOpen,      // the record is open
    kIgnored,   // not recorded: its lines and samples are dropped
  };

  void OnCycleBlock();
  void OnEventItem();
  void OnRecordTable();
  void CheckComplete();
  // Opens the record when all it needs is there; with force, with what
  // there is (the cycle must not be lost for want of a start).
  void TryOpen(bool force);
  void Finish();
  // The cycle open before a new one is left: ends its record, or drops
  // what it held.
  void LeaveCycle();
  void Drop(const char* what);
  CTokenHelper& Out();
  void EmitHeld();
  void WriteState();
  void WriteLogin();
  std::string LastRecorded() const;
  void Log(const std::string& text) const;

  CTokenAssemblyZared868x& assembly_;
  Phase phase_ = Phase::kNone;
  std::string id_;
  bool broken_ = false;
  bool drop_reported_ = false;
  // An event item or record table of the cycle has come (a family that
  // opens only then waits for it).
  bool triggered_ = false;
  // The first full event time of the cycle: its start when it gave none.
  COleDateTime event_time_;
  COleDateTime start_;
  bool start_taken_ = false;
  CTokenHelper held_;
  std::set<unsigned long> events_;
  std::set<unsigned long> rows_;
};

}  // namespace kelo::parsers::zared_xkm
