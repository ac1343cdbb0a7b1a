// ScopedLocale: switches one category of the process locale for a test and
// puts the previous one back when it goes, also when the test fails.
#pragma once

#include <clocale>
#include <string>

namespace kelo::text::testing {

// The locale the tests switch to; scripts/setup.sh generates it.
inline constexpr char kGermanLocale[] = "de_DE.UTF-8";

class ScopedLocale {
 public:
  ScopedLocale(int category, const char* name) : category_(category) {
    const char* previous = std::setlocale(category, nullptr);
    previous_ = previous ? previous : "C";
    switched_ = std::setlocale(category, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(category_, previous_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // False when the locale is not installed.
  bool switched() const { return switched_; }

 private:
  int category_;
  std::string previous_;
  bool switched_ = false;
};

}  // namespace kelo::text::testing
