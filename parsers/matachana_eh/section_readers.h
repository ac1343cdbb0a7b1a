// The section readers of a Matachana history file, behind the dispatcher's
// reader interface (section_reader.h):
//   - program information: starts the cycle with its counter, device,
//     program and start, and writes the information lines; finishing it
//     (at the end of the file) gives the cycle's result;
//   - events: an event list (written when the section is finished) and the
//     elapsed times of the phase events;
// Lists are bounded; entries beyond the bound are counted in a last line.
//   - load codes: a list written when the section is finished;
//   - records: one sample per line, with the stage of a phase event at the
//     same elapsed time; finishing it writes the file's event list, if it
//     holds it, and ends the cycle.
// Each reader belongs to the assembly that made it and writes into the
// assembly's token data, which outlives it.
#pragma once

#include <map>
#include <string>

#include "parsers/matachana_eh/section_reader.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"

namespace kelo::parsers::matachana {

// Hours, minutes and seconds separated by ':' (each a decimal integer, a
// missing part 0) as seconds; parts are bounded, so no text overflows.
long long ClockSeconds(const std::string& text);

class CProgramInformationReader : public CSectionReader {
 public:
  using CSectionReader::CSectionReader;
  void ReadLine(const char* text, unsigned length) override;

 protected:
  // The end of the file: the cycle's result, as the last line gave it.
  void OnFinish() override;

 private:
  enum class Result { kNone, kSucceeded, kFailed };

  // False when the file's DATE gives no start: the start is then the time
  // of reception, and the information lines say so.
  bool AddStartDate();
  void AddInformationLines(bool reception_start);

  Result result_ = Result::kNone;
};

class CEventReader : public CSectionReader {
 public:
  using CSectionReader::CSectionReader;
  void ReadLine(const char* text, unsigned length) override;
  // The phase text of an event at exactly this elapsed time; null if none.
  const std::string* FindPhase(long long seconds) const;

 protected:
  void OnFinish() override;

 private:
  kelo::corelib::CManagedObjectPtr<kelo::parsers::CSpreadSheetParserExt> table_;
  unsigned long not_listed_ = 0;  // events beyond the list's bound
  std::map<long long, std::string> phases_;
};

class CLoadCodeReader : public CSectionReader {
 public:
  using CSectionReader::CSectionReader;
  void ReadLine(const char* text, unsigned length) override;

 protected:
  void OnFinish() override;

 private:
  kelo::corelib::CManagedObjectPtr<kelo::parsers::CSpreadSheetParserExt> table_;
  unsigned long not_listed_ = 0;  // load codes beyond the list's bound
};

class CRecordsReader : public CSectionReader {
 public:
  // `events` is the file's event reader, null when the file had none yet.
  CRecordsReader(CTokenAssemblyData& data, const char* header, unsigned length, CSectionReaderPtr events);
  void ReadLine(const char* text, unsigned length) override;

 protected:
  void OnFinish() override;

 private:
  CSectionReaderPtr events_;
};

class CMatachanaReaders : public CSectionReaders {
 public:
  CSectionReaderPtr MakeProgramInformation(CTokenAssemblyData& data, const char* header, unsigned length) override;
  CSectionReaderPtr MakeEvents(CTokenAssemblyData& data, const char* header, unsigned length) override;
  CSectionReaderPtr MakeLoadCodes(CTokenAssemblyData& data, const char* header, unsigned length) override;
  CSectionReaderPtr MakeRecords(CTokenAssemblyData& data, const char* header, unsigned length,
                                CSectionReaderPtr events) override;
};

}  // namespace kelo::parsers::matachana
