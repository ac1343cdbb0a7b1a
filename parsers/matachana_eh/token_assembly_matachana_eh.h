// CTokenAssemblyMatachanaEh: the line dispatcher of Matachana event-history
// files. A line that begins with a section's header word (without regard
// to case) opens that section with a new reader; every other line goes to
// the open section's reader, if any. Lines before the first header, of an
// "EMPTY;" section and after "END_FILE;" are ignored; a header word inside
// a line counts for nothing.
//
// Three readers are held: the open section's; the file's event reader,
// from "EVENT;" until "TIME;" hands it to the records reader; the load-code
// reader, from "LOAD CODES;" until the next "EVENT;" (dropped unfinished)
// or "END_FILE;" (finished).
#pragma once

#include <memory>

#include "parsers/matachana_eh/section_reader.h"
#include "parsers/telegram_data/token_assembly_line_ext.h"

namespace kelo::parsers::matachana {

class CTokenAssemblyMatachanaEh : public CTokenAssemblyLineExt {
 public:
  explicit CTokenAssemblyMatachanaEh(std::unique_ptr<CSectionReaders> readers) : readers_(std::move(readers)) {}

  bool OnLine(const char* text, unsigned length) override;

 private:
  void EndFile();

  std::unique_ptr<CSectionReaders> readers_;
  CSectionReaderPtr current_;
  CSectionReaderPtr events_;
  CSectionReaderPtr load_codes_;
};

}  // namespace kelo::parsers::matachana
