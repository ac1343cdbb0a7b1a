#include "export/stages/testing/dump_loader.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"

namespace kelo::layout::test {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

std::string Quoted(const std::string& text, size_t& at) {
  const size_t open = text.find('"', at);
  const size_t close = text.find('"', open + 1);
  if (open == std::string::npos || close == std::string::npos) return {};
  at = close + 1;
  return text.substr(open + 1, close - open - 1);
}

std::string Unescape(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      ++i;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// month/day/year h:mm:ss AM|PM
bool ParseDate(const std::string& text, COleDateTime& date) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char half[3] = {};
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2s", &month, &day, &year, &hour, &minute, &second, half) != 7) {
    return false;
  }
  if (hour == 12) hour = 0;
  if (half[0] == 'P') hour += 12;
  date.SetDateTime(year, month, day, hour, minute, second);
  return date.GetStatus() == COleDateTime::valid;
}

bool SetValue(const CKeloStorage& node, ULONG id, int vt, const std::string& value) {
  CKeloProperty property = node.CreateProperty(id);
  switch (vt) {
    case 0: return property.SetValue(CComVariant(), false, true);
    case 3: return property.SetValueLong(std::stol(value), false, true);
    case 5: return property.SetValueDouble(std::stod(value), VT_R8, false, true);
    case 7: {
      COleDateTime date;
      return ParseDate(value, date) && property.SetValueDate(date, false, true);
    }
    case 8: return property.SetValueString(value.c_str(), false, true);
    case 11: return property.SetValueBool(value == "true" || value == "-1", false, true);
    case 19: return property.SetValueULong(std::stoul(value), false, true);
  }
  return false;
}

}  // namespace

bool LoadDump(const std::string& path, const CKeloStorage& root, std::string* error) {
  std::ifstream file(path);
  if (!file) {
    *error = "cannot read " + path;
    return false;
  }
  std::vector<CKeloStorage> levels{root};
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty()) continue;
    const size_t indent = line.find_first_not_of(' ');
    const size_t depth = indent / 2;
    const std::string text = line.substr(indent);
    bool understood = false;
    if (depth == 0 && text.rfind("class ", 0) == 0) {
      understood = root.SetClass(text.substr(6).c_str());
    } else if (depth >= 1 && depth <= levels.size()) {
      levels.resize(depth);
      const CKeloStorage& parent = levels.back();
      size_t at = 0;
      if (text.rfind("storage ", 0) == 0) {
        const std::string name = Quoted(text, at);
        const size_t class_at = text.find(" class ", at);
        CKeloStorage child = parent.CreateStorage(name.c_str());
        understood = child.IsValid() && class_at != std::string::npos && child.SetClass(text.substr(class_at + 7).c_str());
        levels.push_back(child);
      } else if (text.rfind("property ", 0) == 0) {
        unsigned long id = 0;
        int vt = 0;
        const size_t equals = text.find(" = ");
        understood = equals != std::string::npos && std::sscanf(text.c_str(), "property %lu vt %d", &id, &vt) == 2 &&
                     SetValue(parent, id, vt, vt == 0 ? std::string() : text.substr(equals + 3));
      } else if (text.rfind("stream ", 0) == 0) {
        const std::string name = Quoted(text, at);
        const size_t colon = text.find(": ", at);
        const std::string bytes = colon == std::string::npos ? std::string() : Unescape(text.substr(colon + 2));
        CKeloStream stream = parent.CreateStream(name.c_str());
        understood = stream.IsValid() && (bytes.empty() || stream.Write(bytes.data(), static_cast<ULONG>(bytes.size())));
      }
    }
    if (!understood) {
      *error = "not understood: " + line;
      return false;
    }
  }
  return true;
}

}  // namespace kelo::layout::test
