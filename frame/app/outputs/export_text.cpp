/*
 * Looks up a text export's folder kind and wait caption in one table.
 */
#include "frame/app/outputs/export_text.h"

#include "frame/app/file_system_handler.h"

namespace kelo::app {

namespace {

// The format is the index: kXml is 1 and gives kindXml and 4503, so enum and rows change together.
struct FormatRow {
  int kind;
  UINT caption;
};
// By CExportText::Format.
constexpr FormatRow kFormats[] = {
    {CFileSystemHandler::kindCsv, 4502},
    {CFileSystemHandler::kindXml, 4503},
    {CFileSystemHandler::kindTxt, 4504},
};

}  // namespace

CString CExportText::GetDefaultFileName() { return RecordOutputFileName(record_, kFormats[format_].kind); }

UINT CExportText::GetWaitCaption() const { return kFormats[format_].caption; }

}  // namespace kelo::app
