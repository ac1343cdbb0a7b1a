// A prompt for tests: answers from a script, in order (the empty text, or
// "-1" for a number, once the script is used up), and records what it was
// offered and told.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "kits/companion/admin/settings_commands.h"

namespace kelo::controller_admin::testing {

class ScriptedPrompt : public ISettingsPrompt {
 public:
  explicit ScriptedPrompt(std::deque<std::string> answers) : answers_(std::move(answers)) {}
  std::string AskText(const std::string&, const std::string&, const std::string& default_value) override {
    offered_.push_back(default_value);
    return Next();
  }
  long AskNumber(const std::string&, const std::string&, long current, long minimum, long maximum) override {
    offered_.push_back(std::to_string(current) + " " + std::to_string(minimum) + "-" + std::to_string(maximum));
    const std::string answer = Next();
    return answer.empty() ? -1 : std::stol(answer);
  }
  void Tell(const std::string& text, const std::string&, bool) override { told_.push_back(text); }
  const std::vector<std::string>& offered() const { return offered_; }
  const std::vector<std::string>& told() const { return told_; }

 private:
  std::string Next() {
    if (answers_.empty()) return {};
    std::string answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  std::deque<std::string> answers_;
  std::vector<std::string> offered_;
  std::vector<std::string> told_;
};

}  // namespace kelo::controller_admin::testing
