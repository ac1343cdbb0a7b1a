// The one autoclave family that the Cefla, Castellini and Anthos modules
// share: read by the Cefla parser over a serial line or a socket (port 7788),
// with sixteen sensors whose colours are shades of a few base colours. Each
// module gives its maker, model id and texts; the rest is here.
#pragma once

#include <span>
#include <vector>

#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/model_rows.h"
#include "devices/module_shell/shell_device.h"
#include "platform/com/module_resources.h"

namespace kelo::devices::cefla {

inline constexpr const char* kParserCefla = kGuidText<kelo::parsers::CLSID_ComParserCeflaGeneric>.text;
inline constexpr UINT kCompany = 1801;
inline constexpr UINT kPrefix = 2040;
inline constexpr UINT kType = 2041;

inline constexpr shell::ShellFamily kCeflaShell = {
    .network = {.socket = {.link_caption = true, .port = "7788", .mode = 2}}};

// The sensors in the order they are written, their colours shaded; made
// once, on first use.
std::span<const kit::SensorTableRow> CeflaSensors();

class CCeflaDevice : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;
  HRESULT WriteSensors(const kelo::corelib::CKeloStorage& storage) override;
};

// The module's own texts with the sensors' names, which the three share,
// in ascending id order.
std::vector<kelo::com::StringEntry> WithSensorNames(std::span<const kelo::com::StringEntry> own);

}  // namespace kelo::devices::cefla
