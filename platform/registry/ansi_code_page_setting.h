// The installation's ANSI code page: UTF-8 under a UTF-8 locale, else the
// page a Windows installation in the locale's language has, unless the
// machine's setting names another.
//
// The setting is the value "AnsiCodePage" of the machine's key
// SOFTWARE\Quorvane\Kelo, the code page's number as REG_DWORD or as decimal
// text (REG_SZ), for example 1250.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace kelo::registry {

struct AnsiCodePageChoice {
  UINT codePage = 0;
  // The page of the threads that need one byte per character (device
  // printouts): codePage when that is a single-byte page, else the page of
  // the locale's language.
  UINT singleBytePage = 0;
  // Why the setting was passed over for the locale's page; empty when it
  // was used or absent.
  std::string problem;
};

// The page the installation's texts are in; reads the setting each call.
AnsiCodePageChoice ChooseAnsiCodePage();

// Makes the chosen page the process ANSI code page and answers it. Call it
// once at the start of a program, before any thread converts text.
AnsiCodePageChoice UseInstallationAnsiCodePage();

// The start of a program's main, before any thread exists: makes the
// chosen page the process's and tells a setting it passed over on standard
// error, after the program's name.
void StartInInstallationAnsiCodePage(const char* program);

}  // namespace kelo::registry
