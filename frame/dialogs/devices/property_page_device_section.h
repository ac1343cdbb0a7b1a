// CPropertyPageDeviceSection: a device wizard page that shows one section
// of the draft in the property view, edited in place through a working set
// without audit (flag word 1), and marks missing or invalid entries as soon
// as it is shown. The information and connection pages are its two kinds.
#pragma once

#include "frame/dialogs/property_page_prop_view.h"

namespace kelo::dialogs {

class CPropertyPageDeviceSection : public CPropertyPagePropView {
 public:
  static constexpr int kLocalSource = 1;

 protected:
  CPropertyPageDeviceSection();
  // The section to show, taken from the storage of sheet value kLocalSource.
  virtual kelo::corelib::CKeloStorage GetSection(const kelo::corelib::CKeloStorage& source) const = 0;

  bool PrepareView() override;
  kelo::corelib::CManagedObjectPtr<IPageWorkingSet> MakeWorkingSet(const kelo::corelib::CKeloStorage& storage, bool option) override;
};

class CPropertyPageDeviceInformation : public CPropertyPageDeviceSection {
 public:
  CPropertyPageDeviceInformation();

 protected:
  kelo::corelib::CKeloStorage GetSection(const kelo::corelib::CKeloStorage& draft) const override;
};

class CPropertyPageDeviceConnection : public CPropertyPageDeviceSection {
 public:
  CPropertyPageDeviceConnection();

 protected:
  kelo::corelib::CKeloStorage GetSection(const kelo::corelib::CKeloStorage& connection) const override { return connection; }
};

}  // namespace kelo::dialogs
