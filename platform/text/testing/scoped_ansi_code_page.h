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
  // A UTF-8 installation of a language: its single-byte page as well.
  ScopedAnsiCodePage(UINT codePage, UINT singleBytePage) : ScopedAnsiCodePage(codePage) {
    single_byte_set_ = SetSingleByteAnsiCodePage(singleBytePage);
    switched_ = switched_ && single_byte_set_;
  }
  ~ScopedAnsiCodePage() {
    SetAnsiCodePage(previous_);
    if (single_byte_set_) SetSingleByteAnsiCodePage(kCodePageWindows1252);
  }
  ScopedAnsiCodePage(const ScopedAnsiCodePage&) = delete;
  ScopedAnsiCodePage& operator=(const ScopedAnsiCodePage&) = delete;

  // False when the page cannot be the ANSI page.
  bool switched() const { return switched_; }

 private:
  UINT previous_;
  bool switched_;
  bool single_byte_set_ = false;  // the default single-byte page is put back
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
