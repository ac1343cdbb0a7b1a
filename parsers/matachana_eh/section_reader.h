// The section readers of a Matachana event-history file: the interface the
// line dispatcher feeds, and the factory that makes them. A file is made of
// sections, each opened by a header line whose first field names it; the
// reader of a section is made from its header line, which names its
// columns, reads the section's lines one at a time and, when the section
// ends, is finished: it emits what it collected, once (a second finish does
// nothing). The records reader's finish ends the cycle.
#pragma once

#include <map>
#include <string>

#include "platform/corelib/system/managed_object.h"
#include "parsers/data_tokens/token_assembly_data.h"
#include "parsers/telegram_data/tokenizer_csv.h"

namespace kelo::parsers::matachana {

class CSectionReader : public CTokenizerCsvSeparator {
 public:
  // The header's fields (split at ';', numbered from 0) name the columns.
  // `data` is the assembly's token data and outlives the reader.
  CSectionReader(CTokenAssemblyData& data, const char* header, unsigned length);

  // One line of the section.
  virtual void ReadLine(const char* text, unsigned length) = 0;
  // The section ended; only the first call emits anything.
  void Finish();

  // The current line's field in the named column; empty for a null name or
  // one that is no column.
  std::string GetField(const char* column) const;
  // The field as a decimal integer; -1 when it is empty.
  long GetInteger(const char* column) const;

 protected:
  virtual void OnFinish() = 0;
  CTokenAssemblyData& Data() { return data_; }

 private:
  CTokenAssemblyData& data_;
  std::map<std::string, unsigned> columns_;
  bool finished_ = false;
};

using CSectionReaderPtr = kelo::corelib::CManagedObjectPtr<CSectionReader>;

// Makes the four kinds of section reader. Each is made with the token
// data, the header line and its length; the records reader takes over the
// file's event reader (null when the file had none).
class CSectionReaders {
 public:
  virtual ~CSectionReaders() = default;
  virtual CSectionReaderPtr MakeProgramInformation(CTokenAssemblyData& data, const char* header, unsigned length) = 0;
  virtual CSectionReaderPtr MakeEvents(CTokenAssemblyData& data, const char* header, unsigned length) = 0;
  virtual CSectionReaderPtr MakeLoadCodes(CTokenAssemblyData& data, const char* header, unsigned length) = 0;
  virtual CSectionReaderPtr MakeRecords(CTokenAssemblyData& data, const char* header, unsigned length,
                                        CSectionReaderPtr events) = 0;
};

}  // namespace kelo::parsers::matachana
