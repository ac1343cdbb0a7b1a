// CPrintResources: the string table and the bitmaps of the export module
// that lays a record out. The segments, snippets and stages name their texts
// by string-table id (a title, a date format, a caption) and their logo by
// bitmap id; the module fills one resources object and registers it on its
// print process under kPrintResourcesName before the first page.
//
// A missing id gives the empty text (a missing bitmap, null), which every
// user treats as "nothing to show".
#pragma once

#include <map>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "export/contract/picture_disp.h"
#include "export/layout/bitmap_info.h"
#include "platform/atl/cstring.h"

namespace kelo::layout {

class CPrintProcess;

// The process's named object that holds the resources.
inline constexpr char kPrintResourcesName[] = "Resources";

// A bottom-up device-independent bitmap: its header and its pixel rows.
struct PrintBitmap {
  BitmapInfo header;
  std::vector<BYTE> bits;
};

// Makes the picture a 24-bit bitmap of the size, every byte `fill`; answers
// the bytes of a row (padded to four).
size_t MakeBitmap24(PrintBitmap& picture, LONG width, LONG height, BYTE fill);

class CPrintResources : public kelo::corelib::CManagedObject {
 public:
  void SetString(LONG id, LPCSTR text) { strings_[id] = text; }
  // Empty for an id without text.
  CString GetString(LONG id) const;

  void SetBitmap(LONG id, PrintBitmap bitmap) { bitmaps_[id] = std::move(bitmap); }
  // Null for an id without bitmap; valid while the resources live.
  const PrintBitmap* GetBitmap(LONG id) const;
  // The pixels of the logo picture the caller handed in. A picture is read
  // through the module's own drawing code, so the base knows none (null);
  // a module that can read it overrides this and keeps the bitmap alive
  // while the resources live.
  virtual const PrintBitmap* GetPictureBitmap(kelo::exports::IPictureDisp* picture) { return nullptr; }

 private:
  std::map<LONG, CString> strings_;
  std::map<LONG, PrintBitmap> bitmaps_;
};

// The resources registered on the process, or null.
CPrintResources* GetPrintResources(const CPrintProcess* process);
// The text of the id from the process's resources; empty without them.
CString LoadPrintString(const CPrintProcess* process, LONG id);

}  // namespace kelo::layout
