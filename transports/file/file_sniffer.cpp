/*
 * Splits the configured texts at TABs and looks for them, case included, in the first block
 * offered; the answer then holds until Reset.
 */
#include "transports/file/file_sniffer.h"

#include <algorithm>

namespace kelo::commfile {

CFileSnifferString::CFileSnifferString(const std::string& texts) {
  size_t start = 0;
  while (start <= texts.size()) {
    size_t end = texts.find('\t', start);
    if (end == std::string::npos) end = texts.size();
    // An empty text would be found in any block that has bytes, so two TABs in a row add nothing.
    if (end > start) texts_.push_back(texts.substr(start, end - start));
    start = end + 1;
  }
}

bool CFileSnifferString::Accept(const BYTE* bytes, size_t n) {
  if (decided_) return accepted_;
  decided_ = true;
  accepted_ = false;
  if (bytes == nullptr) return false;
  const char* begin = reinterpret_cast<const char*>(bytes);
  const char* end = begin + n;
  for (const std::string& text : texts_) {
    if (std::search(begin, end, text.begin(), text.end()) != end) {
      accepted_ = true;
      break;
    }
  }
  return accepted_;
}

}  // namespace kelo::commfile
