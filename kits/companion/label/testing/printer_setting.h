// The label program's printer as a test sets it: the "Printer" value of
// its settings in the registry the test's processes share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kits/companion/label/label_settings.h"
#include "platform/registry/registry.h"

namespace kelo::label::testing {

inline void SetLabelPrinter(const std::string& queue) {
  HKEY settings = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kLabelSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &settings,
                            nullptr),
            static_cast<LONG>(ERROR_SUCCESS));
  const LONG written = RegSetValueExA(settings, "Printer", 0, REG_SZ, reinterpret_cast<const BYTE*>(queue.c_str()),
                                      static_cast<DWORD>(queue.size() + 1));
  RegCloseKey(settings);
  ASSERT_EQ(written, static_cast<LONG>(ERROR_SUCCESS));
}

}  // namespace kelo::label::testing
