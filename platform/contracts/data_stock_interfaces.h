// The data-stock engine and its tables, as the frame and the calendar view
// use them: the engine keeps finished records, and its table "Calendar"
// answers queries with one row per record. Only the operations its callers
// make are fixed; the slots between them are held by placeholders.
#pragma once

#include "platform/contracts/engine_interfaces.h"

namespace kelo::data_stock {

struct IEngineDataStock : kelo::engines::IEngine {
  KELO_IID(0xCFD78B9C, 0x698E, 0x4B8C, 0xA6, 0xD7, 0xAF, 0x39, 0xF7, 0x5A, 0x52, 0x85);
  using Base = kelo::engines::IEngine;

  // The path of the data-stock file as a text.
  virtual HRESULT Open(VARIANT Path) = 0;
  virtual HRESULT Reserved1() = 0;
  // A finished record's dispatch pointer.
  virtual HRESULT Record(VARIANT Record) = 0;
  virtual HRESULT Reserved2() = 0;
  // The table of that name (VT_BSTR); Table receives VT_DISPATCH.
  virtual HRESULT GetTable(VARIANT Name, VARIANT Options, VARIANT* Table) = 0;
};

struct IDataStockTable : IDispatch {
  KELO_IID(0x74F5A58D, 0x3DC2, 0x4A6A, 0x8C, 0x52, 0xD6, 0xEC, 0x20, 0xEB, 0x01, 0x1A);
  using Base = IDispatch;

  // Clause: VT_BSTR, a WHERE clause over the columns with its ORDER BY.
  // Rows receives VT_DISPATCH answering IDataStockRows.
  virtual HRESULT Query(VARIANT Clause, VARIANT* Rows) = 0;
};

// A row of "Calendar" is VT_ARRAY | VT_VARIANT of five: the record file
// (VT_BSTR), the kind (VT_UI4: 1 a recording, 2 a release), begin and end
// (VT_R8 automation dates) and the caption (VT_BSTR).
struct IDataStockRows : IDispatch {
  KELO_IID(0xCA62F867, 0x4CBD, 0x45D3, 0xB4, 0xFB, 0x25, 0x93, 0xA1, 0x56, 0x44, 0x4A);
  using Base = IDispatch;

  // A failure once no row is left.
  virtual HRESULT GetFirst(VARIANT* Row) = 0;
  virtual HRESULT GetNext(VARIANT* Row) = 0;
};

inline constexpr IID DIID__IEngineDataStockEvents = {
    0x95E26196, 0xD058, 0x4405, {0xAE, 0xB7, 0x25, 0x8A, 0x1E, 0xA4, 0xAA, 0x05}};

enum eDispIdEngineDataStockEvents : DISPID {
  DISPID_DATA_STOCK_EVENTS_ON_CHANGED = 1,  // two VARIANTs, the engine's own
};

inline constexpr const char* kDataStockCalendarTable = "Calendar";

}  // namespace kelo::data_stock
