// What the bulk transfers of requests 222, 254 and 30 send: the record
// document of a charge, a patient's history text, or the client package.
// The send thread compresses and streams it; a transfer with neither file
// nor text closes the connection without a byte. Files are sent only from
// inside their folder: the record folder for documents (the resolved path,
// so that no link leads out), the package folder below the program folder
// for the client package, whose names are settings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/kelocontroller/assign/history.h"

namespace kelo::controller::assign {

inline constexpr std::uint32_t kStatusTransferRefused = 0x40;
// The one request text of a client update.
inline constexpr char16_t kClientUpdateWord[] = u"GetClientUpdate";

struct TransferContext {
  const kelo::sqlite::Database* database = nullptr;
  // Where the records' documents lie; documents elsewhere are refused.
  std::filesystem::path record_folder;
  // The program folder, whose "cli_inst" holds the client packages.
  std::filesystem::path program_folder;
  bool german = false;
  // Plain file names, each a ".deb" or ".tar" package.
  std::string package_de = "keloassign-client-de.deb";
  std::string package_en = "keloassign-client-en.deb";
  AssignLog log;
};

struct Transfer {
  std::optional<std::filesystem::path> file;
  std::optional<std::u16string> text;
  std::uint32_t status_bits = 0;
};

// The bytes on the wire: a file as one zlib stream (RFC 1950, default
// level); a text as the 32-bit little-endian byte count of its UTF-16
// units with their terminating zero, then those units as one zlib stream.
// None for a transfer without file or text, or a file that cannot be read.
std::optional<std::vector<std::uint8_t>> TransferStream(const Transfer& transfer);

// The request's UTF-16 text as the transfers read it: up to its first zero
// and at most kMaxTransferUnits units.
inline constexpr std::size_t kMaxTransferUnits = 512;
std::u16string_view TransferText(std::u16string_view request);

Transfer ChargeDocumentTransfer(const TransferContext& context, std::u16string_view request);
Transfer HistoryTransfer(const HistoryContext& context, std::u16string_view request);
Transfer ClientUpdateTransfer(const TransferContext& context, std::u16string_view request);

}  // namespace kelo::controller::assign
