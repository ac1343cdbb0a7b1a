#include "transports/dot/dot_texts.h"

#include <cstdlib>
#include <initializer_list>

namespace kelo::dot {

namespace {

std::string Trim(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(begin, end - begin + 1));
}

std::string List(std::initializer_list<const char*> items) {
  std::string text = "<iDot><VarList>";
  for (const char* item : items) text += std::string("<item>") + item + "</item>";
  return text + "</VarList></iDot>";
}

}  // namespace

std::string BuildConnectString(std::string_view interfaceName, const DotEndpoint& e, bool delayConnect) {
  std::string text = "ITF=" + std::string(interfaceName);
  std::string port = Trim(e.port);
  if (!port.empty()) {
    text += " CHANNELPAR={{DRV=Tcp NETADR={IP=" + e.address + " IP_P=" + port + "}}}";
  } else {
    text += " SERVER=/" + e.address + "/" + e.station;
  }
  text += " USERNAME=" + e.userName + " PASSWORD=" + e.password + " TIMEOUT=10000";
  if (delayConnect) text += " DELAYCONNECT=1";
  return text;
}

std::string BuildVariableList(VariableList list, int type) {
  switch (list) {
    case VariableList::kState: return List({"Doc_MacState", "Doc_MachVari", "Doc_SoftwareVersion"});
    case VariableList::kBase: return List({"Doc_MacState", "Doc_MachNr", "Doc_ProgName", "Doc_Process_ChargeNumber"});
    case VariableList::kProcess:
      if (type == mpdmt852x)
        return List({"Doc_MacState", "Doc_CurDate", "Doc_CurTime", "Doc_CurTempWC", "Doc_CurTempLI", "Doc_CurTempLA",
                     "Doc_CurTempBoiler", "Doc_BlockIdx", "Doc_Process_CurA0Val", "Doc_Process_CurConductance",
                     "Doc_ProcessOk"});
      if (type == mpdmt8535)
        return List({"Doc_MacState", "Doc_CurDate", "Doc_CurTime", "Doc_CurTempWC", "Doc_CurTempL", "Doc_BlockIdx",
                     "Doc_Process_CurA0Val", "Doc_ProcessOk"});
      if (type == mpdmt8536)
        return List({"Doc_MacState", "Doc_CurDate", "Doc_CurTime", "Doc_CurTempWC", "Doc_CurTempL", "Doc_BlockIdx",
                     "Doc_Process_CurA0Val", "Doc_Process_CurConductance", "Doc_ProcessOk"});
      return {};
    case VariableList::kCounters:
      if (type == mpdmt852x)
        return List({"Doc_DefSettingTACoarse", "Doc_CurTimeRemTACoarse", "Doc_DefSettingTAFine",
                     "Doc_CurTimeRemTAFine", "Doc_LastMaintenance", "Doc_NextMaintenance", "Doc_OperatingTimeTA",
                     "Doc_TotalRunningTimeProgs", "Doc_OperatingTimeControl", "Doc_CommDate", "Doc_CumDOS1",
                     "Doc_CumDOS2", "Doc_CumDOS3", "Doc_CumDOS4", "Doc_CumDOS5"});
      if (type == mpdmt8535 || type == mpdmt8536)
        return List({"Doc_DefSettingTACoarse", "Doc_CurTimeRemTACoarse", "Doc_DefSettingTAFine",
                     "Doc_CurTimeRemTAFine", "Doc_LastMaintenance", "Doc_NextMaintenance", "Doc_OperatingTimeTA",
                     "Doc_TotalRunningTimeProgs", "Doc_OperatingTimeControl", "Doc_CommDate", "Doc_CumDOS1",
                     "Doc_CumDOS2", "Doc_CumDOS3", "Doc_CumDOS4"});
      return {};
  }
  return {};
}

std::string GetElementText(std::string_view reading, std::string_view name) {
  size_t open = reading.find("<" + std::string(name));
  if (open == std::string_view::npos) return {};
  size_t close = reading.find('>', open + 1);
  if (close == std::string_view::npos) return {};
  size_t end = reading.find("</" + std::string(name), close + 1);
  if (end == std::string_view::npos) return {};
  return std::string(reading.substr(close + 1, end - close - 1));
}

bool IsProgramActive(std::string_view reading) {
  std::string text = GetElementText(reading, "Doc_MacState");
  if (text.empty()) return false;
  int state = std::atoi(text.c_str());
  return state == 1 || state == 2 || state == 7 || state == 8;
}

bool IsBlockIndexValid(std::string_view reading) {
  std::string text = GetElementText(reading, "Doc_BlockIdx");
  return !text.empty() && static_cast<unsigned>(std::atoi(text.c_str())) <= 13;
}

}  // namespace kelo::dot
