// ScopedAnsiCodePage: makes a page the process ANSI code page for a test,
// as an installation of another language has it, and puts the previous page
// back when it goes, also when the test fails. ScopedLocaleVariable does the
// same for one of the locale variables a program chooses its page by.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/text/code_page.h"

namespace kelo::text::testing {

class ScopedAnsiCodePage {
 public:
  explicit ScopedAnsiCodePage(UINT codePage) : previous_(GetACP()), switched_(SetAnsiCodePage(codePage)) {}
  ~ScopedAnsiCodePage() { SetAnsiCodePage(previous_); }
  ScopedAnsiCodePage(const ScopedAnsiCodePage&) = delete;
  ScopedAnsiCodePage& operator=(const ScopedAnsiCodePage&) = delete;

  // False when the page cannot be the ANSI page.
  bool switched() const { return switched_; }

 private:
  UINT previous_;
  bool switched_;
};

class ScopedLocaleVariable {
 public:
  // A null value unsets the variable.
  ScopedLocaleVariable(const char* name, const char* value) : name_(name) {
    if (const char* previous = getenv(name)) previous_ = previous;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedLocaleVariable() { previous_ ? setenv(name_.c_str(), previous_->c_str(), 1) : unsetenv(name_.c_str()); }
  ScopedLocaleVariable(const ScopedLocaleVariable&) = delete;
  ScopedLocaleVariable& operator=(const ScopedLocaleVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace kelo::text::testing
