// Reads the record properties that the PDF export put into a document: the
// entries of the XMP packet's kelo:Properties, or, for documents without
// them, the main values of the information dictionary.
#pragma once

#include <cstddef>
#include <string>

#include "platform/corelib/xml/xml_stream_parser.h"
#include "views/file_list/core/scanner.h"

namespace kelo::views::file_list {

class CPdfFile;

class CScannerPdf : public CScanner, private kelo::xmlsp::Parser {
 public:
  // The packet is read as a stream of pieces, not by lines (the export
  // writes it on one line), and at most this much of it: far more than
  // the properties of any record take.
  static constexpr std::size_t kMaxPacketBytes = 1024 * 1024;
  static constexpr std::size_t kPacketPieceBytes = 64 * 1024;

  // False when the file cannot be opened, its cross-reference data cannot
  // be found, or no property was read.
  bool Scan(const std::string& path) override;

 private:
  bool OnTagOpen(const std::string& name, const Attributes& attributes) override;
  bool OnText(const std::string& text) override;
  bool OnTagClose(const std::string& name) override;

  // Whether the metadata object held the start of a packet; its entries
  // are in values_.
  bool ReadPacket(CPdfFile& file);
  bool ReadInformation(CPdfFile& file);
  void CompleteEntry();
  void ApplyProgramRule();

  bool inside_ = false;
  bool packet_closed_ = false;
  unsigned kinds_ = 0;  // bit 0 routine test, bit 1 service note
  std::string element_;
  std::string sid_, id_, name_, value_, type_, format_, mask_, origin_;
};

}  // namespace kelo::views::file_list
