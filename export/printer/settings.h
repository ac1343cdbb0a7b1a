// CSettings: the printer options, which sections of a process record are
// printed and whether in colour. They live as boolean properties of an
// output-options storage (the frame's, or its copy in the job storage);
// every option is on until loaded.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::printer {

class CSettings {
 public:
  virtual ~CSettings() = default;

  // False, and nothing changes, for a storage of neither output-options
  // class (compared exactly). Otherwise each option is on exactly when its
  // property exists and reads as true.
  bool LoadFromStorage(const kelo::corelib::CKeloStorage& storage);
  // The same class test; then the existing option properties take the
  // options (a missing property stays missing).
  bool SaveToStorage(const kelo::corelib::CKeloStorage& storage) const;

  bool print_chart = true;
  bool print_report = true;
  bool print_protocols = true;
  bool print_user_fields = true;
  bool print_values = true;
  bool print_information = true;
  bool print_in_colour = true;
};

}  // namespace kelo::printer
