/*
 * Reads a whole file in binary mode into a CString; only a count of -1 is served, and other
 * counts, an empty path or a failure give 0.
 */
#include "engines/database/xml_sources.h"

#include <fstream>
#include <iterator>
#include <string>

namespace kelo::database {

long CXmlSourceFile::Read(CString& data, long count) {
  if (count != -1 || path_.IsEmpty()) return 0;
  std::ifstream in(path_.GetString(), std::ios::binary);
  if (!in) return 0;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return 0;
  data = CString(bytes.data(), static_cast<int>(bytes.size()));
  return data.GetLength();
}

}  // namespace kelo::database
