// A compound file's content as text, the same form olefile_dump.py prints, so
// that our reading and a peer's can be compared line by line.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/stg/native_path.h"
#include "platform/stg/tests/compound/test_files.h"

namespace kelo::stg::testing {

inline std::uint32_t Crc32(const std::vector<BYTE>& data) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (BYTE b : data) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

inline std::string ClassText(const CLSID& c) {
  if (c == CLSID{}) return "-";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", c.Data1, c.Data2,
                c.Data3, c.Data4[0], c.Data4[1], c.Data4[2], c.Data4[3], c.Data4[4], c.Data4[5], c.Data4[6],
                c.Data4[7]);
  return buf;
}

inline void ListInto(IStorage* stg, const std::string& path, std::vector<std::string>* lines) {
  CComPtr<IEnumSTATSTG> e;
  ASSERT_EQ(stg->EnumElements(0, nullptr, 0, &e), S_OK);
  STATSTG st;
  while (e->Next(1, &st, nullptr) == S_OK) {
    std::u16string name16 = st.pwcsName;
    CoTaskMemFree(st.pwcsName);
    std::string child = path + "/" + NativePath(name16);
    if (st.type == STGTY_STREAM) {
      std::vector<BYTE> data = ReadStream(stg, name16.c_str());
      char buf[64];
      std::snprintf(buf, sizeof buf, "\tS\t-\t%zu\t%08x", data.size(), Crc32(data));
      lines->push_back(child + buf);
    } else {
      CComPtr<IStorage> sub;
      ASSERT_EQ(stg->OpenStorage(name16.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &sub), S_OK);
      lines->push_back(child + "\tD\t" + ClassText(st.clsid) + "\t0\t0");
      ListInto(sub, child, lines);
    }
  }
}

inline std::string Listing(IStorage* root) {
  std::vector<std::string> lines;
  CLSID clsid{};
  ReadClassStg(root, &clsid);
  lines.push_back("/\tD\t" + ClassText(clsid) + "\t0\t0");
  ListInto(root, "", &lines);
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Runs a command and answers what it printed; exit status in *status.
inline std::string RunCommand(const std::string& command, int* status) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) {
    *status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  *status = ::pclose(p);
  return out;
}

// The file as olefile_dump.py lists it, strict about defects; status is
// the script's exit status.
inline std::string OlefileListing(const std::string& path, int* status) {
  return RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR "/platform/stg/tests/compound/olefile_dump.py '" + path +
                        "' 2>&1",
                    status);
}

}  // namespace kelo::stg::testing
