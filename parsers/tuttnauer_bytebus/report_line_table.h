// CReportLineTable: recognises the labelled lines of a Tuttnauer printed
// report in the languages the devices print, and keeps their values.
//
// The rows are written here in UTF-8 and turned once, when the table is
// made, into the installation's ANSI page; the lines offered must already
// be in that page (the device's OEM bytes converted), so that accented
// labels such as "Début" meet their rows whatever page the installation
// has. Every row is compiled with the ANSI regular-expression traits.
//
// The table keeps one state across lines and records: whether the last
// recognised line was the error-code line, after which an unlabelled line
// continues the error text.
#pragma once

#include <string>
#include <vector>

#include "parsers/framework/ansi_regex_traits.h"
#include "parsers/tuttnauer_bytebus/token_tuttnauer.h"

namespace kelo::parsers::tuttnauer {

class CReportLineTable {
 public:
  // What a row's text becomes.
  enum class Field { kSerial, kProgram, kBatch, kStart, kEnd, kResult, kError, kRule };
  struct RowSpec {
    const char* pattern;  // UTF-8
    Field field;
  };

  CReportLineTable();
  CReportLineTable(const CReportLineTable&) = delete;
  CReportLineTable& operator=(const CReportLineTable&) = delete;

  // Stores what the line says into `values`; true when a row recognised
  // it. A value that does not convert (a batch "12a", a date that is
  // none) stores nothing.
  bool Offer(const std::string& line, ReportValues& values);

  // The rows as written, and those of them that did not compile (kept out
  // of the table; none is expected).
  static const std::vector<RowSpec>& Rows();
  const std::vector<std::string>& Rejected() const { return rejected_; }

 private:
  struct Row {
    AnsiRegex expression;
    Field field;
  };
  std::vector<Row> rows_;
  std::vector<std::string> rejected_;
  bool after_error_ = false;
};

}  // namespace kelo::parsers::tuttnauer
