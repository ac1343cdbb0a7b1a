// What the configurator tests read a task's log through: a channel without
// a window that keeps the text written into it, and the log a sequence of
// task texts makes.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/atl/cstring.h"
#include "frame/configurators/configurator_channel.h"
#include "frame/configurators/configurator_texts.h"

namespace kelo::configurators::test {

// The log window of the driving dialog.
class LogChannel : public IConfiguratorChannel {
 public:
  bool IsAlive() const override { return true; }
  CString GetText() const override { return text; }
  void SetText(const CString& value) override { text = value; }
  void ScrollToEnd() override {}
  wxWindow* GetWindow() const override { return nullptr; }
  CString text;
};

// The texts of the ids, each appended as a line.
inline std::string Lines(std::initializer_list<UINT> ids) {
  std::string lines;
  for (UINT id : ids) lines += (lines.empty() ? "" : "\n") + std::string(LoadConfiguratorText(id).GetString());
  return lines;
}

}  // namespace kelo::configurators::test
