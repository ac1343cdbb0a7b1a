/*
 * Turns export entries into a list of ids without duplicates and has the web-service client store
 * one PDF per id, noting a failure without stopping.
 */
#include "kits/companion/erp/portal_documents.h"

#include <algorithm>

namespace kelo::controller::erp {

std::vector<std::string> DistinctDocumentIds(const std::vector<std::string>& entries) {
  std::vector<std::string> ids;
  for (const std::string& entry : entries) {
    // An entry without "#" is an id as a whole: "12#a", "7", "12#b" give "12", "7".
    std::string id = entry.substr(0, entry.find('#'));
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
  }
  return ids;
}

bool DownloadPortalDocuments(WebServiceHandler& client, const std::vector<std::string>& entries,
                             const std::string& name_stem, const std::filesystem::path& gdt_folder) {
  bool all_stored = true;
  for (const std::string& id : DistinctDocumentIds(entries)) {
    std::string reply;
    if (!client.Execute(static_cast<int>(WebServiceKind::kStorePdf), 0, id, reply, name_stem, gdt_folder))
      all_stored = false;
  }
  return all_stored;
}

}  // namespace kelo::controller::erp
