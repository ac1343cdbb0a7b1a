// CShellDevice: a model of a module on the shell: the kit's model written
// from its rows, with what its family's shell row adds (see shell_family.h).
// A family with a hook of its own derives from it.
#pragma once

#include "devices/module_kit/kit_device.h"
#include "devices/module_shell/shell_family.h"

namespace kelo::devices::shell {

class CShellDevice : public kit::CKitDevice {
 public:
  CShellDevice(const kit::ModelSpec& model, const ShellFamily& shell);

  const ShellFamily& Shell() const { return shell_; }

  // The variant is an unsigned number in these modules; a family with an
  // alarm shows it.
  void DescribeInformation(InfoDescription& description) override;

  bool GetSocketClsid(GUID& clsid) override;
  HRESULT SetSerialDefaults(CKeloStoreDeviceConnectionParametersSerial& parameters) override;
  HRESULT SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) override;
  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override;
  HRESULT ApplyConnectionDefaults(kelo::store::CKeloStoreDeviceConnection* connection) override;
  HRESULT UpdateSocketParameters(CKeloStoreDeviceConnectionParametersSocket& parameters) override;

  HRESULT WriteLines(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT WriteSettingSections(const kelo::corelib::CKeloStorage& storage) override;
  bool UpdateStorage(const kelo::corelib::CKeloStorage& storage) override;

 private:
  const ShellFamily& shell_;
};

template <const ShellFamily& kShell>
std::unique_ptr<CDeviceBase> Create(const kit::ModelSpec& model) {
  return CreateAs<kShell, CShellDevice>(model);
}

}  // namespace kelo::devices::shell
