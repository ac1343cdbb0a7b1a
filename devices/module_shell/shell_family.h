// What a family of a module on the shell adds to its kit rows, as data: the
// network link (the socket class offered, the socket defaults, the protocol
// written into the connection and its "Protocol-Parameter" section), the
// serial and file defaults, the characteristic lines, the alarm and
// message, and the sealer's sections.
//
//   constexpr shell::ShellFamily kHc50Shell = {.network = {...}};
//   constexpr kit::FamilySpec kHc50 = {.create = shell::Create<kHc50Shell>, ...};
//
// The rows are constant data of the module and outlive every model object.
#pragma once

#include <memory>
#include <span>

#include "devices/module_kit/model_rows.h"

namespace kelo::devices::shell {

inline constexpr ULONG kUnsetValue = 0xFFFFFFFF;

// Socket parameters a family gives a new socket connection; what is unset
// stays as the transport wrote it.
struct SocketDefaults {
  bool link_caption = false;         // the connection is named "TCP/IP"
  const char* port = nullptr;        // socket property 5
  ULONG mode = kUnsetValue;          // socket property 6
  ULONG flags = 0;                   // added to socket property 8
  const char* quit_telegram = nullptr;  // socket property 10: hex digits sent before the link closes
  const char* trust = nullptr;          // socket property 11: how the TLS peer is verified
  const char* cloud_host_of = nullptr;  // maker word whose cloud-host setting goes into socket property 14
  bool display_attributes = false;   // properties 4 and 5 shown as 6, 14 as 4
  const char* protocol = nullptr;    // connection property 6 of socket connections
  ULONG protocol_parameters = 0;     // flags of the section's Describe; 0 writes no section
  bool force_protocol_parameters = false;
  ULONG protocol_value60 = kUnsetValue;  // set where the section has it, never forced
  bool protocol_language = false;    // section property 4 := the module's language code
};

struct NetworkSpec {
  const char* socket_class = nullptr;     // offered instead of the socket transport
  SocketDefaults socket;
  const char* every_protocol = nullptr;   // connection property 6 of every connection
  bool caption_on_socket = false;         // "TCP/IP" where the connection stayed on the socket transport
  ULONG update_flags = 0;                 // added to socket property 8 when a storage is updated
};

// What a family gives a new serial connection; the rest stays the transport's.
struct SerialDefaults {
  ULONG baud = kUnsetValue;    // index into the transport's rates
  bool baud_editable = false;  // the user may change the rate
};

// What a family gives a new file connection; what is unset stays as the
// transport wrote it. The values are created where the transport left them
// out (it writes only what differs from its defaults). The trace transport
// writes parameters of the same class.
struct FileDefaults {
  ULONG type = kUnsetValue;          // file property 4
  ULONG strategy = kUnsetValue;      // property 5, replaced
  ULONG strategy_bits = 0;           // added to property 5
  const char* main_path = nullptr;   // property 6
  ULONG properties = kUnsetValue;    // property 7, replaced
  ULONG properties_bits = 0;         // added to property 7
  const char* mask = nullptr;        // property 8
  bool not_on_trace = false;         // a trace connection keeps its own
};

struct LineRow {
  UINT name;
  double value;  // set point or threshold
  ULONG colour;
  bool shown;
};

struct LineStyle {
  UINT value_label;  // set point or threshold
  ULONG format_kind;
  UINT format;
};

struct ShellFamily {
  NetworkSpec network;
  SerialDefaults serial;
  FileDefaults file;
  std::span<const LineRow> lines;
  const LineStyle* line_style = nullptr;
  bool lines_on_update = false;  // an update adds lines to storages made before them
  bool alarm = false;            // information 16 and the message (22)
  bool sealing_section = false;  // "1001.Seal.Misc"
  // "1000.Seal.Limits" with its temperature difference as well; the two
  // sealing sections succeed when either could be written.
  bool sealing_limits = false;
  // "1001.Miscellaneous" of this class, the recording settings of sealers
  // whose parser reads them there; null writes none.
  const char* miscellaneous_class = nullptr;
};

template <const ShellFamily& kShell, class TModel>
std::unique_ptr<CDeviceBase> CreateAs(const kit::ModelSpec& model) {
  return std::make_unique<TModel>(model, kShell);
}

}  // namespace kelo::devices::shell
