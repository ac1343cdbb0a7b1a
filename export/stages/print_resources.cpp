/*
 * Looks up texts and bitmaps by id and finds the resources object among the named objects of a
 * print process. Snippets go through LoadPrintString or GetPrintResources, so a missing process,
 * object or id ends in an empty text or null.
 */
#include "export/stages/print_resources.h"

#include "export/layout/print_process.h"

namespace kelo::layout {

CString CPrintResources::GetString(LONG id) const {
  auto found = strings_.find(id);
  return found == strings_.end() ? CString() : found->second;
}

const PrintBitmap* CPrintResources::GetBitmap(LONG id) const {
  auto found = bitmaps_.find(id);
  // Points into the map: adding other ids leaves the address valid, while setting the same id
  // again replaces what it points to.
  return found == bitmaps_.end() ? nullptr : &found->second;
}

CPrintResources* GetPrintResources(const CPrintProcess* process) {
  if (process == nullptr) return nullptr;
  // An object of another type under this name also gives null.
  return dynamic_cast<CPrintResources*>(process->GetNamedObject(kPrintResourcesName));
}

CString LoadPrintString(const CPrintProcess* process, LONG id) {
  const CPrintResources* resources = GetPrintResources(process);
  return resources ? resources->GetString(id) : CString();
}

size_t MakeBitmap24(PrintBitmap& picture, LONG width, LONG height, BYTE fill) {
  // Rounds a row up to a multiple of four bytes: width 5 needs 15 bytes and gets (15 + 3) / 4 * 4
  // = 16.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  picture.header = BitmapInfo();
  picture.header.biSize = 40;
  picture.header.biWidth = width;
  picture.header.biHeight = height;
  picture.header.biPlanes = 1;
  picture.header.biBitCount = 24;
  picture.header.biSizeImage = static_cast<DWORD>(stride * static_cast<size_t>(height));
  picture.bits.assign(stride * static_cast<size_t>(height), fill);
  return stride;
}

}  // namespace kelo::layout
