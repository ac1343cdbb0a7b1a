// An HTML document laid out by the toolkit's HTML renderer on A4 pages of a
// cairo PDF surface, header and footer on every page. The file appears
// under its name only when complete: a failed document leaves nothing.
#pragma once

#include <filesystem>
#include <optional>

#include "programs/keloassign/flows/assignment_documents.h"

namespace kelo::assign {

// Writes "KeloDoc-<seconds>[-n].pdf" (a name no file has) into `folder`;
// the file, or none when it could not be written whole.
std::optional<std::filesystem::path> WriteDocumentPdf(const std::filesystem::path& folder, const HtmlDocument& document,
                                                      long seconds);

}  // namespace kelo::assign
