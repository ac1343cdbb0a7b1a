// The western page (Windows-1252, which a Latin-1 locale or the registry's
// AnsiCodePage gives the program) for as long as a guard lives, and two
// folder names: one the page holds, and one it cannot, with the form the
// page shows it in.
#pragma once

#include <gtest/gtest.h>

#include "platform/text/code_page.h"

namespace kelo::app::testing {

inline constexpr char kNameThePageHolds[] = "\xC3\x86r\xC3\xB8";              // "Ærø"
inline constexpr char kNameThePageCannotHold[] = "\xC5\x81\xC3\xB3" "d\xC5\xBA";  // "Łódź"
inline constexpr char kNameAsThePageShowsIt[] = "?\xC3\xB3" "d?";              // "?ód?"

class WesternPage {
 public:
  WesternPage() : kept_(GetACP()) { EXPECT_TRUE(kelo::text::SetAnsiCodePage(kelo::text::kCodePageWindows1252)); }
  ~WesternPage() { kelo::text::SetAnsiCodePage(kept_); }
  WesternPage(const WesternPage&) = delete;
  WesternPage& operator=(const WesternPage&) = delete;

 private:
  UINT kept_;
};

}  // namespace kelo::app::testing
