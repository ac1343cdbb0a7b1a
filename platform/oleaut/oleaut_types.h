// The automation value types with their Windows layout and VT codes.
// Functions over them are declared in bstr.h, variant.h, safearray.h and
// date.h; this header only holds the data.
#pragma once

#include "platform/base/guid.h"
#include "platform/base/hresult.h"

struct IUnknown;
struct IDispatch;
struct SAFEARRAY;

// A BSTR points at the first character; the 4 bytes before it hold the byte
// length, and a terminating zero follows. A null BSTR is the empty text.
using BSTR = OLECHAR*;
using VARIANT_BOOL = SHORT;
using VARTYPE = USHORT;
using DATE = double;
using PROPID = ULONG;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// clang-format off
enum VARENUM : VARTYPE {
  VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5,
  VT_CY = 6, VT_DATE = 7, VT_BSTR = 8, VT_DISPATCH = 9, VT_ERROR = 10,
  VT_BOOL = 11, VT_VARIANT = 12, VT_UNKNOWN = 13, VT_DECIMAL = 14,
  VT_I1 = 16, VT_UI1 = 17, VT_UI2 = 18, VT_UI4 = 19, VT_I8 = 20, VT_UI8 = 21,
  VT_INT = 22, VT_UINT = 23, VT_VOID = 24, VT_HRESULT = 25, VT_PTR = 26,
  VT_SAFEARRAY = 27, VT_CARRAY = 28, VT_USERDEFINED = 29, VT_LPSTR = 30,
  VT_LPWSTR = 31, VT_RECORD = 36, VT_INT_PTR = 37, VT_UINT_PTR = 38,
  VT_FILETIME = 64, VT_BLOB = 65, VT_STREAM = 66, VT_STORAGE = 67,
  VT_STREAMED_OBJECT = 68, VT_STORED_OBJECT = 69, VT_BLOB_OBJECT = 70,
  VT_CF = 71, VT_CLSID = 72, VT_VERSIONED_STREAM = 73,
  VT_BSTR_BLOB = 0x0FFF,
  VT_VECTOR = 0x1000, VT_ARRAY = 0x2000, VT_BYREF = 0x4000,
  VT_RESERVED = 0x8000, VT_ILLEGAL = 0xFFFF,
  VT_ILLEGALMASKED = 0x0FFF, VT_TYPEMASK = 0x0FFF,
};
// clang-format on

// Currency: a 64-bit integer scaled by 10,000.
union CY {
  struct {
    ULONG Lo;
    LONG Hi;
  };
  LONGLONG int64;
};

// 96-bit unsigned integer, a scale of 0..28 and a sign byte (0x80 negative).
struct DECIMAL {
  USHORT wReserved;
  union {
    struct {
      BYTE scale;
      BYTE sign;
    };
    USHORT signscale;
  };
  ULONG Hi32;
  union {
    struct {
      ULONG Lo32;
      ULONG Mid32;
    };
    ULONGLONG Lo64;
  };
};
constexpr BYTE DECIMAL_NEG = 0x80;
static_assert(sizeof(DECIMAL) == 16);

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

// Counted vectors of the property-set types (VT_VECTOR | ...).
struct tagPROPVARIANT;
struct CAUB { ULONG cElems; BYTE* pElems; };
struct CAI { ULONG cElems; SHORT* pElems; };
struct CAUI { ULONG cElems; USHORT* pElems; };
struct CAL { ULONG cElems; LONG* pElems; };
struct CAUL { ULONG cElems; ULONG* pElems; };
struct CABSTR { ULONG cElems; BSTR* pElems; };
struct CALPSTR { ULONG cElems; LPSTR* pElems; };
struct CALPWSTR { ULONG cElems; LPWSTR* pElems; };
struct CAPROPVARIANT { ULONG cElems; tagPROPVARIANT* pElems; };
struct BLOB { ULONG cbSize; BYTE* pBlobData; };
// Clipboard data (VT_CF): cbSize counts ulClipFmt and the bytes pClipData
// points to.
struct CLIPDATA { ULONG cbSize; LONG ulClipFmt; BYTE* pClipData; };
struct CACLIPDATA { ULONG cElems; CLIPDATA* pElems; };

// VARIANT and PROPVARIANT share one layout, as they do on Windows: the
// DECIMAL overlays the whole structure, its first word being the type.
struct tagPROPVARIANT {
  union {
    struct {
      VARTYPE vt;
      WORD wReserved1;
      WORD wReserved2;
      WORD wReserved3;
      union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        LONGLONG* pllVal;
        FLOAT* pfltVal;
        DOUBLE* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        CY* pcyVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        tagPROPVARIANT* pvarVal;
        void* byref;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        DECIMAL* pdecVal;
        CHAR* pcVal;
        USHORT* puiVal;
        ULONG* pulVal;
        ULONGLONG* pullVal;
        INT* pintVal;
        UINT* puintVal;
        // Property-set members.
        LARGE_INTEGER hVal;
        ULARGE_INTEGER uhVal;
        FILETIME filetime;
        CLSID* puuid;
        LPSTR pszVal;
        LPWSTR pwszVal;
        BLOB blob;
        CLIPDATA* pclipdata;
        CAUB caub;
        CAI cai;
        CAUI caui;
        CAL cal;
        CAUL caul;
        CABSTR cabstr;
        CALPSTR calpstr;
        CALPWSTR calpwstr;
        CAPROPVARIANT capropvar;
        CACLIPDATA caclipdata;
      };
    };
    DECIMAL decVal;
  };
};
using VARIANT = tagPROPVARIANT;
using VARIANTARG = tagPROPVARIANT;
using PROPVARIANT = tagPROPVARIANT;
static_assert(sizeof(VARIANT) == 24);

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  PVOID pvData;
  SAFEARRAYBOUND rgsabound[1];  // cDims bounds, the rightmost dimension first
};

// clang-format off
constexpr USHORT FADF_AUTO        = 0x0001;
constexpr USHORT FADF_STATIC      = 0x0002;
constexpr USHORT FADF_EMBEDDED    = 0x0004;
constexpr USHORT FADF_FIXEDSIZE   = 0x0010;
constexpr USHORT FADF_RECORD      = 0x0020;
constexpr USHORT FADF_HAVEIID     = 0x0040;
constexpr USHORT FADF_HAVEVARTYPE = 0x0080;
constexpr USHORT FADF_BSTR        = 0x0100;
constexpr USHORT FADF_UNKNOWN     = 0x0200;
constexpr USHORT FADF_DISPATCH    = 0x0400;
constexpr USHORT FADF_VARIANT     = 0x0800;
// clang-format on
