/*
 * Maps the header's column names to positions, so that readers fetch a line's fields by name after
 * Tokenize has split it.
 */
#include "parsers/matachana_eh/section_reader.h"

#include <cstdlib>

namespace kelo::parsers::matachana {

CSectionReader::CSectionReader(CTokenAssemblyData& data, const char* header, unsigned length) : data_(data) {
  SetSeparators(";", nullptr, nullptr);
  if (Tokenize(header, length)) {
    // Of two columns with the same name the first keeps it.
    for (int i = 0; i < GetCount(); ++i) columns_.emplace(GetCell(static_cast<unsigned>(i)), i);
  }
  Tokenize(nullptr, 0);  // the header is no line of the section
}

void CSectionReader::Finish() {
  if (finished_) return;
  finished_ = true;
  OnFinish();
}

std::string CSectionReader::GetField(const char* column) const {
  if (column == nullptr) return {};
  const auto found = columns_.find(column);
  return found == columns_.end() ? std::string() : GetCell(found->second);
}

long CSectionReader::GetInteger(const char* column) const {
  const std::string field = GetField(column);
  // The -1 tells an empty field from a written 0; text without digits gives 0.
  return field.empty() ? -1 : std::atol(field.c_str());
}

}  // namespace kelo::parsers::matachana
