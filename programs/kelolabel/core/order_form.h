// The download of the maker's printer-accessory order sheet: the PDF of the
// user's language fetched over HTTPS from the configured web server into a
// file of the user's private folder and handed to the opener. Only a whole
// answer of status 200 whose body is a PDF document is opened; any other
// outcome says what went wrong and leaves no file behind.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engines/internet/http_client.h"

namespace kelo::label {

inline constexpr char kOrderFormError[] = "Can't get order form, download error: ";
// More than any order sheet; a larger answer is no sheet.
inline constexpr std::size_t kMaxOrderFormBytes = 64 * 1024 * 1024;

// "/static/pdf/druckerzubehoer.pdf" for "DE", the English sheet otherwise.
std::string OrderFormPath(std::string_view language);

struct OrderFormRequest {
  // "https://host[:port][/prefix]"; empty when no web server is set.
  std::string server;
  std::string language;
  std::string certificate_authority;  // a PEM file; empty: the system's
  std::filesystem::path folder;       // private to the user
  std::time_t now = 0;
  unsigned connect_timeout_ms = 60000;
  unsigned receive_timeout_ms = 30000;
};

struct OrderFormResult {
  bool ok = false;
  std::filesystem::path file;
  // The whole message for the user's box when not ok.
  std::string error;
};

using DocumentOpener = std::function<bool(const std::filesystem::path& file)>;

OrderFormResult DownloadOrderForm(internet::HttpClient& client, const OrderFormRequest& request,
                                  const DocumentOpener& open);

}  // namespace kelo::label
