#include "parsers/quorvane_manuallyoperated/token_assembly_manually_operated.h"

#include <string>

#include "parsers/framework/token_value.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::manual {

bool CTokenAssemblyManuallyOperated::OnLine(const char* text, unsigned length) {
  if (text == nullptr || length == 0) return true;
  CTokenAssemblyData& data = Data();
  data.EmitValue(CTokenValueRunning(true), 0);
  data.AddValue(CTokenValueText(std::string(text, length).c_str(), 0, CP_THREAD_ACP), kDataCommit);
  if (++lines_ >= kMaxRecordLines) {
    data.EmitValue(CTokenValueRunning(false), 0);
    lines_ = 0;
  }
  return true;
}

}  // namespace kelo::parsers::manual
