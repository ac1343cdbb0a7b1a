// CTokenAssemblyMatachanaEh: the line dispatcher of Matachana event-history
// files. A line that begins with a section's header word (without regard
// to case) opens that section with a new reader; every other line goes to
// the open section's reader, if any. Lines before the first header, of an
// "EMPTY;" section and after "END_FILE;" are ignored; a header word inside
// a line counts for nothing.
//
// Five readers are held: the open section's; the program information's,
// from "PRGNUM;" to the end of the file; the file's event reader,
// from "EVENT;" until "TIME;" hands it to the records reader; the load-code
// reader, from "LOAD CODES;" to the end of the file, whatever sections
// follow it (a later "LOAD CODES;" section replaces it); the records reader, from "TIME;" to
// the end of the file, whatever sections follow it.
//
// The file ends at "END_FILE;", and also where the next file begins
// without it: at the file transport's head line ("KeloFile:" at the start
// of a line) or at a second "PRGNUM;" section. Its end finishes the load
// codes, the event reader still held, the program information's (the
// cycle's result), the open section's reader and, last, the records
// reader, which ends the cycle; a file that started a cycle
// without a records section ends it all the same.
#pragma once

#include <memory>

#include "parsers/matachana_eh/section_reader.h"
#include "parsers/telegram_data/token_assembly_line_ext.h"

namespace kelo::parsers::matachana {

class CTokenAssemblyMatachanaEh : public CTokenAssemblyLineExt {
 public:
  explicit CTokenAssemblyMatachanaEh(std::unique_ptr<CSectionReaders> readers) : readers_(std::move(readers)) {}
  // The parser's assembly, with the history files' own section readers
  // (defined with them, section_readers.cpp); the parser is not needed.
  explicit CTokenAssemblyMatachanaEh(CComParser* parser);

  bool OnLine(const char* text, unsigned length) override;

 private:
  void EndFile();

  std::unique_ptr<CSectionReaders> readers_;
  CSectionReaderPtr current_;
  CSectionReaderPtr events_;
  CSectionReaderPtr load_codes_;
  CSectionReaderPtr records_;
  CSectionReaderPtr program_;  // also: a cycle started since the file began
};

}  // namespace kelo::parsers::matachana
