// The portal's signed documents of a GDT export: one download per charge,
// however many entries name it, each stored by the web-service client as
// "KELO-<stem>_<charge>.pdf" in the GDT folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "kits/companion/erp/web_service_handler.h"

namespace kelo::controller::erp {

// The charge of each entry ("12#text" gives "12"), each once, in the order
// first met.
std::vector<std::string> DistinctDocumentIds(const std::vector<std::string>& entries);

// True when every document was stored; a failed one is the client's logged
// line, and the others are still fetched.
bool DownloadPortalDocuments(WebServiceHandler& client, const std::vector<std::string>& entries,
                             const std::string& name_stem, const std::filesystem::path& gdt_folder);

}  // namespace kelo::controller::erp
