// The menu's order sheet: downloaded for the window's language and opened
// by the desktop's program for PDF documents; a failure, or no web server
// set, is told in a box.
#pragma once

#include <filesystem>
#include <string>

#include "engines/internet/http_client.h"
#include "programs/kelolabel/core/order_form.h"

class wxWindow;

namespace kelo::label {

inline constexpr char kNoWebServer[] = "No web server is set for the order form (setting \"WebServer\").";

// The request of the settings' web server for the language, into the
// user's private runtime folder.
OrderFormRequest OrderSheetRequest(const std::string& web_server, const std::string& language);

// True when the sheet was handed to the opener.
bool ShowOrderSheet(internet::HttpClient& client, const OrderFormRequest& request, wxWindow* parent);

}  // namespace kelo::label
