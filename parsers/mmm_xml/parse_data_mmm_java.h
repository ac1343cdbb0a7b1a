// CParseDataMmmJava: the serialised charge of the Mmm device software, read
// passively by the Java stream reader (no class of the stream is loaded or
// run). The charge object's fields are found by their paths: the cycle
// values of its hash table (keys and values in turn), its error codes and
// its sensor columns (time first). When the charge object's data ends the
// whole record is written at once: start, summary table, errors, samples
// with stages, result and end.
//
// Everything is scoped to one charge: a new charge starts from nothing, so
// a charge without errors never shows an earlier one's. A stream that ends
// inside a charge (refused, cut off by a new header, or by a new transport
// file) writes nothing of it. Every stream header, and every reset, starts
// a fresh reader state (the reader's own rule); the stage table is bounded
// by the entries the charge holds, the rows by its columns.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/token_helper.h"
#include "parsers/java_stream/java_stream_event.h"
#include "parsers/java_stream/java_stream_reader.h"

namespace kelo::parsers::mmm {

class CParseDataMmmJava final : public CParseData, public CTokenHelper, private java_stream::JavaStreamListener {
 public:
  // The charge object's class as the device software writes it.
  static constexpr const char* kChargeClass = "kelo.charges.MMM_ChargeData";

  CParseDataMmmJava();

  bool Append(const BYTE* bytes, unsigned count) override;
  bool Consume(unsigned /*count*/) override { return true; }
  bool Clear() override { return true; }
  const BYTE* GetData() const override { return nullptr; }
  unsigned GetLength() const override { return 0; }
  CTokenPtr NextToken(kelo::corelib::CManagedObject* /*context*/) override { return PopToken(); }
  // The recording state resets its parse data at the end of every cycle,
  // which may lie in the middle of a stream that holds further charges: so
  // this reset keeps the stream, and only RestartStream (the parser's reset
  // and its request reset) starts a new one with the next byte.
  void Reset() override {}
  void RestartStream();
  void SetLog(CParserLog* log) override;

 private:
  enum class Field { kNone, kBarcodes, kCycle, kErrors, kSensors };
  using Value = java_stream::JavaValue;

  void OnStreamBegin() override;
  void OnEvent(const java_stream::JavaStreamEvent& event) override;
  void OnStreamEnd(java_stream::JavaStreamEnd end, std::size_t open_events) override;

  std::string Path() const;
  void Open(const std::string& path);
  void Take(const std::string& path, const Value& value);
  void TakeCycleValue(const std::string& path, const Value& value);
  void ClearCharge();
  void Log(const std::string& text);

  void WriteRecord();
  void WriteStart();
  void WriteTable();
  void WriteErrors();
  void WriteSamples();
  void WriteEnd();
  const Value* Cycle(const std::string& key) const;
  std::string CycleText(const std::string& key) const;

  java_stream::CJavaStreamReader reader_;
  CParserLog* log_ = nullptr;
  std::vector<std::string> path_;
  bool in_charge_ = false;
  Field field_ = Field::kNone;
  std::map<std::string, Value> cycle_;
  std::size_t cycle_items_ = 0;
  std::string pending_key_;
  std::vector<Value> errors_;
  std::vector<std::vector<Value>> columns_;
};

}  // namespace kelo::parsers::mmm
