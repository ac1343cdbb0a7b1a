// CPrintDataSource: one kind of record data as a titled table of texts
// (rows and columns from 0), which a table content prints. The sources
// read the record through the store model and keep the store objects they
// opened for the life of the content.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "platform/atl/cstring.h"

namespace kelo::layout {

class CPrintProcess;

class CPrintDataSource : public kelo::corelib::CManagedObject {
 public:
  // Called once with a process; whether the record has the source's data.
  virtual bool Load(CPrintProcess* process) { return true; }
  // Rows and columns both not 0.
  virtual bool HasData() { return GetRowCount() != 0 && GetColumnCount() != 0; }
  virtual CString GetTitle() { return CString(); }
  virtual ULONG GetRowCount() { return 0; }
  virtual ULONG GetColumnCount() { return 0; }
  virtual CString GetColumnTitle(ULONG column) { return CString(); }
  virtual CString GetCellText(ULONG row, ULONG column) { return CString(); }
};

}  // namespace kelo::layout
