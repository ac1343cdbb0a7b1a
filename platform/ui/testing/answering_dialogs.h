// CAnsweringDialogs: the dialog provider of window tests. A message box is
// answered from the queue of answers, then with the standing answer (OK
// unless the test sets another); every box's text, button set and icon are
// kept.
// No file or folder is ever chosen; a font dialog is answered from the
// queue of fonts, cancelled once it is empty; a number box from the queue
// of numbers (none answers as a cancel), then with the standing number; a
// password box from the queue of passwords, cancelled once it is empty.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialog_provider.h"
#include "platform/ui/message_box.h"

namespace kelo::ui::testing {

class CAnsweringDialogs : public IDialogProvider {
 public:
  int ShowMessageBox(const MessageBoxRequest& request) override {
    texts.push_back(request.text);
    types.push_back(request.type & MB_TYPEMASK);
    icons.push_back(request.type & MB_ICONMASK);
    if (answers.empty()) return answer;
    const int next = answers.front();
    answers.pop_front();
    return next;
  }
  std::optional<std::string> ChooseFile(const FileRequest&) override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(const FolderRequest&) override { return std::nullopt; }
  std::optional<FontChoice> ChooseFont(const FontRequest& request) override {
    font_requests.push_back(request.initial);
    if (fonts.empty()) return std::nullopt;
    FontChoice next = fonts.front();
    fonts.pop_front();
    return next;
  }
  std::optional<long> AskNumber(const NumberRequest& request) override {
    number_requests.push_back(request);
    if (numbers.empty()) return number;
    const std::optional<long> next = numbers.front();
    numbers.pop_front();
    return next;
  }
  std::optional<std::string> AskPassword(const PasswordRequest& request) override {
    password_prompts.push_back(request.prompt);
    if (passwords.empty()) return std::nullopt;
    std::string next = passwords.front();
    passwords.pop_front();
    return next;
  }

  std::vector<std::string> texts;
  std::vector<UINT> types;
  std::vector<UINT> icons;
  std::deque<int> answers;
  int answer = IDOK;
  std::vector<FontChoice> font_requests;
  std::deque<FontChoice> fonts;
  std::vector<NumberRequest> number_requests;
  std::deque<std::optional<long>> numbers;
  std::optional<long> number = 1;
  std::vector<std::string> password_prompts;
  std::deque<std::string> passwords;
};

}  // namespace kelo::ui::testing
