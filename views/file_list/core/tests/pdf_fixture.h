// Record documents as the PDF export writes them: a classic cross-reference
// table, a catalogue naming an uncompressed XMP metadata stream with the
// record properties, and an information dictionary, one entry a line.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kelo::views::file_list::testing {

struct XmpProperty {
  std::string sid;
  std::string id;
  std::string name;
  std::string type;
  std::string value;
  std::string origin;
  std::string format;
};

// How the packet's elements are laid out: one a line, or all on one line
// as the PDF export writes them.
enum class PacketLayout { kLines, kOneLine };

// The whole document; without properties no metadata stream is written.
std::string MakeRecordPdf(const std::vector<XmpProperty>& properties,
                          const std::vector<std::pair<std::string, std::string>>& information,
                          PacketLayout layout = PacketLayout::kLines);

}  // namespace kelo::views::file_list::testing
