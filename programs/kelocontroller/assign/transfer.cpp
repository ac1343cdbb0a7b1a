/*
 * Answers the bulk requests in two stages: a request function settles what is to be sent and
 * returns a Transfer, and TransferStream turns that Transfer into bytes. Both functions that send
 * a file have InsideFolder check that it lies below its folder. A request that fails a check comes
 * back from Refused: logged, with a status bit and with neither file nor text, for which
 * TransferStream gives no bytes. The history request needs no file and always carries a text, even
 * when the lookup failed.
 */
#include "programs/kelocontroller/assign/transfer.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "programs/kelocontroller/assign/statements.h"
#include "platform/text/code_page.h"

namespace kelo::controller::assign {
namespace {

namespace fs = std::filesystem;
using Value = kelo::sqlite::ColumnValue;

// The stored path in this system's form: every backslash a "/".
fs::path LocalPath(std::string path) {
  // A stored "C4\1.pdf" becomes "C4/1.pdf"; a backslash is an ordinary character in a POSIX file
  // name, so unchanged the whole string would be one name.
  std::replace(path.begin(), path.end(), '\\', '/');
  return fs::path(path);
}

// The resolved file when it is a regular file inside the resolved folder.
std::optional<fs::path> InsideFolder(const fs::path& folder, const fs::path& file) {
  std::error_code error;
  // Resolving follows links and "..", and needs the path to exist; with the error argument a
  // missing folder or file ends in nullopt, not in an exception.
  const fs::path root = fs::canonical(folder, error);
  if (error) return std::nullopt;
  const fs::path resolved = fs::canonical(file, error);
  if (error || !fs::is_regular_file(resolved, error)) return std::nullopt;
  // Compares whole path components, not characters: the root "/data/rec" matches "/data/rec/a.pdf"
  // but stops at "rec" against "/data/records/a.pdf". A resolved path shorter than the root leaves
  // part of the root unmatched and is refused too.
  const auto [end, _] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  if (end != root.end()) return std::nullopt;
  return resolved;
}

Transfer Refused(const AssignLog& log, const std::string& line) {
  log(line + "\n");
  Transfer transfer;
  transfer.status_bits = kStatusTransferRefused;
  return transfer;
}

bool IsPackageName(const std::string& name) {
  const auto ends = [&name](std::string_view end) {
    // The strict comparison refuses a name that is nothing but the ending, such as ".deb".
    return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  return name.find('/') == std::string::npos && name != ".." && (ends(".deb") || ends(".tar"));
}

// Deflates the input in one zlib stream onto the end of `out`.
bool Deflate(const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& out) {
  z_stream stream{};
  if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  int state = Z_OK;
  while (state == Z_OK) {
    std::uint8_t chunk[16384];
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    // All input is present from the start, so Z_FINISH is right on the first call. Z_OK means that
    // the chunk filled up before the stream was complete: 40000 compressed bytes take three rounds
    // of 16384, 16384 and 7232.
    state = deflate(&stream, Z_FINISH);
    out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
  }
  deflateEnd(&stream);
  return state == Z_STREAM_END;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> TransferStream(const Transfer& transfer) {
  std::vector<std::uint8_t> input;
  std::vector<std::uint8_t> out;
  if (transfer.file) {
    std::ifstream file(*transfer.file, std::ios::binary);
    if (!file) return std::nullopt;
    input.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } else if (transfer.text) {
    // The added zero unit is counted and sent, low byte first: "AB" gives 41 00 42 00 00 00.
    for (const char16_t unit : *transfer.text + u'\0') {
      input.push_back(static_cast<std::uint8_t>(unit & 0xFF));
      input.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    // Goes in front uncompressed, as Deflate appends behind it; the six bytes of "AB" give 06 00
    // 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(input.size() >> shift));
  } else {
    return std::nullopt;
  }
  if (!Deflate(input, out)) return std::nullopt;
  return out;
}

std::u16string_view TransferText(std::u16string_view request) {
  // Without a zero unit find gives npos, and the minimum falls to the limit; substr then stops at
  // the end of a shorter request.
  return request.substr(0, std::min(request.find(u'\0'), kMaxTransferUnits));
}

Transfer ChargeDocumentTransfer(const TransferContext& context, std::u16string_view request) {
  const std::string charge = text::Utf16ToUtf8(TransferText(request).substr(0, 7));
  if (!context.database) return Refused(context.log, "Found no document for this charge number: " + charge);
  std::vector<Value> row;
  if (auto failure = QueryFirst(*context.database, "EPD1", "SELECT ProcPDFFile FROM tblProcess WHERE ProcKeloID = ?1",
                                {Value(charge)}, row)) {
    Transfer failed = Refused(context.log, failure->Line());
    // Added to the refusal bit, so that the caller sees both.
    failed.status_bits |= kStatusStatementFailed;
    return failed;
  }
  if (row.empty() || row[0].kind() != Value::Kind::kText) {
    return Refused(context.log, "Found no document for this charge number: " + charge);
  }
  const fs::path path = LocalPath(row[0].text());
  std::error_code error;
  // Lets the log tell a missing file from one outside the folder; InsideFolder gives nullopt for
  // both.
  if (!fs::is_regular_file(path, error)) return Refused(context.log, "File does not exist: " + path.string());
  const auto inside = InsideFolder(context.record_folder, path);
  if (!inside) return Refused(context.log, "Refused a document outside the record folder: " + path.string());
  Transfer transfer;
  transfer.file = *inside;
  return transfer;
}

Transfer HistoryTransfer(const HistoryContext& context, std::u16string_view request) {
  const HistoryAnswer answer = PatientHistory(context, text::Utf16ToUtf8(TransferText(request)));
  Transfer transfer;
  // A failure travels as an ordinary text, so the client reads a reply where a refused transfer
  // would give it none.
  transfer.text = answer.failed ? u"ERROR" : text::Utf8ToUtf16(answer.text);
  transfer.status_bits = answer.status_bits;
  return transfer;
}

Transfer ClientUpdateTransfer(const TransferContext& context, std::u16string_view request) {
  if (TransferText(request) != kClientUpdateWord) return Refused(context.log, "Refused a client update request");
  const std::string& name = context.german ? context.package_de : context.package_en;
  if (!IsPackageName(name)) return Refused(context.log, "Refused the client package name: " + name);
  const fs::path folder = context.program_folder / "cli_inst";
  const auto inside = InsideFolder(folder, folder / name);
  if (!inside) return Refused(context.log, "File does not exist: " + (folder / name).string());
  Transfer transfer;
  transfer.file = *inside;
  return transfer;
}

}  // namespace kelo::controller::assign
