// Result codes with the values the system stores, logs and compares.
// Add a code here, once, when a caller needs one that is missing.
#pragma once

#include "platform/base/wintypes.h"

using HRESULT = std::int32_t;
using SCODE = HRESULT;

// The top bit marks failure and is also the sign, so a comparison with 0 is enough. Every value
// from 0 up counts as success, S_FALSE included; code that needs S_OK itself has to compare with
// it.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Failure codes are written as unsigned hex and do not fit a signed 32-bit integer. The cast keeps
// the bit pattern, so 0x80004005 becomes -2147467259, and the constants can still be used at
// compile time.
constexpr HRESULT MakeHresult(std::uint32_t v) { return static_cast<HRESULT>(v); }

// The facility is the number stored from bit 16 up and names the area a code belongs to. The same
// low 16 bits mean different things under different facilities, so whole values have to be
// compared.
constexpr int FACILITY_NULL = 0;
constexpr int FACILITY_RPC = 1;
constexpr int FACILITY_DISPATCH = 2;
constexpr int FACILITY_STORAGE = 3;
// Codes of this facility begin with 0x8004. Several groups below share it, and interfaces may
// define their own codes in it, so a value can be read only together with the call that returned
// it.
constexpr int FACILITY_ITF = 4;
// Carries Win32 error numbers: such codes begin with 0x8007 and hold the number in the low 16
// bits.
constexpr int FACILITY_WIN32 = 7;

// The low 16 bits alone. Severity and facility are lost, so E_ACCESSDENIED and STG_E_ACCESSDENIED
// both give 5.
constexpr int HRESULT_CODE(HRESULT hr) { return hr & 0xFFFF; }
// Shifting a negative value copies the sign into the upper bits, and the mask removes them with
// the severity. For 0x80070005 the shift gives 0xFFFF8007 and the mask leaves 7.
constexpr int HRESULT_FACILITY(HRESULT hr) { return (hr >> 16) & 0x1FFF; }
// Severity 1, facility 7 and code 5 give 0x80070005. The parts are joined without masking, so sev
// must be 0 or 1 and code at most 0xFFFF; a larger code would run into the facility. Unsigned
// arguments keep the shift by 31 well defined.
constexpr HRESULT MAKE_HRESULT(unsigned sev, unsigned fac, unsigned code) {
  return MakeHresult((sev << 31) | (fac << 16) | code);
}

// Win32 error codes 0 and below pass through unchanged, as on Windows.
constexpr HRESULT HRESULT_FROM_WIN32(DWORD x) {
  // Read as signed, 0 stays S_OK, and a value that is already a failure HRESULT is negative and
  // stays as it is, so converting twice does no harm. Error 5 becomes 0x80070005. A positive value
  // above 0xFFFF loses its upper bits, and a success code such as STG_S_CONVERTED would come out
  // as a failure.
  return static_cast<HRESULT>(x) <= 0
             ? static_cast<HRESULT>(x)
             : MakeHresult((x & 0xFFFF) | (FACILITY_WIN32 << 16) | 0x80000000u);
}

// clang-format off
constexpr HRESULT S_OK                        = 0;
// A success code, for which SUCCEEDED is true and FAILED false. It lets a call say "no" or
// "nothing done" without reporting an error.
constexpr HRESULT S_FALSE                     = 1;

// These codes have facility 0 and belong to no special area: HRESULT_FACILITY(E_FAIL) is 0.
constexpr HRESULT E_NOTIMPL                   = MakeHresult(0x80004001);
constexpr HRESULT E_NOINTERFACE               = MakeHresult(0x80004002);
constexpr HRESULT E_POINTER                   = MakeHresult(0x80004003);
constexpr HRESULT E_ABORT                     = MakeHresult(0x80004004);
constexpr HRESULT E_FAIL                      = MakeHresult(0x80004005);
constexpr HRESULT E_UNEXPECTED                = MakeHresult(0x8000FFFF);
constexpr HRESULT E_PENDING                   = MakeHresult(0x8000000A);
constexpr HRESULT E_BOUNDS                    = MakeHresult(0x8000000B);
// Facility 1, the RPC area, which sets it apart from the general codes around it.
constexpr HRESULT RPC_E_DISCONNECTED          = MakeHresult(0x80010108);
// This and the next three are Win32 errors 5, 6, 14 and 87 in HRESULT form. HRESULT_FROM_WIN32
// gives the same values, so a converted system error compares equal to the constant.
constexpr HRESULT E_ACCESSDENIED              = MakeHresult(0x80070005);
constexpr HRESULT E_HANDLE                    = MakeHresult(0x80070006);
constexpr HRESULT E_OUTOFMEMORY               = MakeHresult(0x8007000E);
constexpr HRESULT E_INVALIDARG                = MakeHresult(0x80070057);

// Facility 2, for automation: calls through IDispatch and conversions of variants. The numbers are
// not continuous, so a code cannot be derived from its neighbour.
constexpr HRESULT DISP_E_UNKNOWNINTERFACE     = MakeHresult(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND       = MakeHresult(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND        = MakeHresult(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH         = MakeHresult(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME          = MakeHresult(0x80020006);
constexpr HRESULT DISP_E_NONAMEDARGS          = MakeHresult(0x80020007);
constexpr HRESULT DISP_E_BADVARTYPE           = MakeHresult(0x80020008);
constexpr HRESULT DISP_E_EXCEPTION            = MakeHresult(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW             = MakeHresult(0x8002000A);
constexpr HRESULT DISP_E_BADINDEX             = MakeHresult(0x8002000B);
constexpr HRESULT DISP_E_UNKNOWNLCID          = MakeHresult(0x8002000C);
constexpr HRESULT DISP_E_ARRAYISLOCKED        = MakeHresult(0x8002000D);
constexpr HRESULT DISP_E_BADPARAMCOUNT        = MakeHresult(0x8002000E);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL     = MakeHresult(0x8002000F);
constexpr HRESULT DISP_E_BADCALLEE            = MakeHresult(0x80020010);
constexpr HRESULT DISP_E_NOTACOLLECTION       = MakeHresult(0x80020011);
constexpr HRESULT DISP_E_DIVBYZERO            = MakeHresult(0x80020012);
// The type library codes share facility 2 with the group above but have codes from 0x8000 up, so
// the two ranges do not meet.
constexpr HRESULT TYPE_E_LIBNOTREGISTERED     = MakeHresult(0x8002801D);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND      = MakeHresult(0x8002802B);

// Connection point codes in facility 4, starting at code 0x200.
constexpr HRESULT CONNECT_E_NOCONNECTION      = MakeHresult(0x80040200);
constexpr HRESULT CONNECT_E_ADVISELIMIT       = MakeHresult(0x80040201);
constexpr HRESULT CONNECT_E_CANNOTCONNECT     = MakeHresult(0x80040202);
constexpr HRESULT CONNECT_E_OVERRIDDEN        = MakeHresult(0x80040203);

// Class, registration and category codes, also in facility 4 but below 0x200, so they do not
// collide with the connection codes.
constexpr HRESULT CLASS_E_NOAGGREGATION       = MakeHresult(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE   = MakeHresult(0x80040111);
constexpr HRESULT REGDB_E_READREGDB           = MakeHresult(0x80040150);
constexpr HRESULT REGDB_E_WRITEREGDB          = MakeHresult(0x80040151);
constexpr HRESULT REGDB_E_KEYMISSING          = MakeHresult(0x80040152);
constexpr HRESULT REGDB_E_INVALIDVALUE        = MakeHresult(0x80040153);
constexpr HRESULT REGDB_E_CLASSNOTREG         = MakeHresult(0x80040154);
constexpr HRESULT REGDB_E_IIDNOTREG           = MakeHresult(0x80040155);
constexpr HRESULT CAT_E_CATIDNOEXIST          = MakeHresult(0x80040160);
constexpr HRESULT CAT_E_NODESCRIPTION         = MakeHresult(0x80040161);
// Codes for COM start-up and for loading servers. They stay in facility 4, apart from the last
// one.
constexpr HRESULT CO_E_NOTINITIALIZED         = MakeHresult(0x800401F0);
constexpr HRESULT CO_E_CLASSSTRING            = MakeHresult(0x800401F3);
constexpr HRESULT CO_E_APPNOTFOUND            = MakeHresult(0x800401F5);
constexpr HRESULT CO_E_DLLNOTFOUND            = MakeHresult(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL             = MakeHresult(0x800401F9);
// The facility here is 8, for which there is no constant above; a switch over the FACILITY_ names
// would not catch it.
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE    = MakeHresult(0x80080005);

// Storage codes, facility 3. Many low parts repeat Win32 error numbers, such as 2 for a missing
// file, 3 for a missing path and 5 for denied access. The values still differ from the 0x8007
// forms: 0x80030005 is not E_ACCESSDENIED, so a caller that handles both has to test both.
constexpr HRESULT STG_E_INVALIDFUNCTION       = MakeHresult(0x80030001);
constexpr HRESULT STG_E_FILENOTFOUND          = MakeHresult(0x80030002);
constexpr HRESULT STG_E_PATHNOTFOUND          = MakeHresult(0x80030003);
constexpr HRESULT STG_E_TOOMANYOPENFILES      = MakeHresult(0x80030004);
constexpr HRESULT STG_E_ACCESSDENIED          = MakeHresult(0x80030005);
constexpr HRESULT STG_E_INVALIDHANDLE         = MakeHresult(0x80030006);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY    = MakeHresult(0x80030008);
constexpr HRESULT STG_E_INVALIDPOINTER        = MakeHresult(0x80030009);
constexpr HRESULT STG_E_NOMOREFILES           = MakeHresult(0x80030012);
constexpr HRESULT STG_E_DISKISWRITEPROTECTED  = MakeHresult(0x80030013);
constexpr HRESULT STG_E_SEEKERROR             = MakeHresult(0x80030019);
constexpr HRESULT STG_E_WRITEFAULT            = MakeHresult(0x8003001D);
constexpr HRESULT STG_E_READFAULT             = MakeHresult(0x8003001E);
constexpr HRESULT STG_E_SHAREVIOLATION        = MakeHresult(0x80030020);
constexpr HRESULT STG_E_LOCKVIOLATION         = MakeHresult(0x80030021);
constexpr HRESULT STG_E_FILEALREADYEXISTS     = MakeHresult(0x80030050);
constexpr HRESULT STG_E_INVALIDPARAMETER      = MakeHresult(0x80030057);
constexpr HRESULT STG_E_MEDIUMFULL            = MakeHresult(0x80030070);
constexpr HRESULT STG_E_PROPSETMISMATCHED     = MakeHresult(0x800300F0);
constexpr HRESULT STG_E_ABNORMALAPIEXIT       = MakeHresult(0x800300FA);
constexpr HRESULT STG_E_INVALIDHEADER         = MakeHresult(0x800300FB);
constexpr HRESULT STG_E_INVALIDNAME           = MakeHresult(0x800300FC);
constexpr HRESULT STG_E_UNKNOWN               = MakeHresult(0x800300FD);
constexpr HRESULT STG_E_UNIMPLEMENTEDFUNCTION = MakeHresult(0x800300FE);
constexpr HRESULT STG_E_INVALIDFLAG           = MakeHresult(0x800300FF);
// From code 0x100 on the errors describe the state of the storage or its file, and no longer
// follow the Win32 numbers.
constexpr HRESULT STG_E_INUSE                 = MakeHresult(0x80030100);
constexpr HRESULT STG_E_NOTCURRENT            = MakeHresult(0x80030101);
constexpr HRESULT STG_E_REVERTED              = MakeHresult(0x80030102);
constexpr HRESULT STG_E_CANTSAVE              = MakeHresult(0x80030103);
constexpr HRESULT STG_E_OLDFORMAT             = MakeHresult(0x80030104);
constexpr HRESULT STG_E_OLDDLL                = MakeHresult(0x80030105);
constexpr HRESULT STG_E_SHAREREQUIRED         = MakeHresult(0x80030106);
constexpr HRESULT STG_E_NOTFILEBASEDSTORAGE   = MakeHresult(0x80030107);
constexpr HRESULT STG_E_EXTANTMARSHALLINGS    = MakeHresult(0x80030108);
constexpr HRESULT STG_E_DOCFILECORRUPT        = MakeHresult(0x80030109);
constexpr HRESULT STG_E_BADBASEADDRESS        = MakeHresult(0x80030110);
constexpr HRESULT STG_E_DOCFILETOOLARGE       = MakeHresult(0x80030111);
constexpr HRESULT STG_E_NOTSIMPLEFORMAT       = MakeHresult(0x80030112);
constexpr HRESULT STG_E_INCOMPLETE            = MakeHresult(0x80030201);
constexpr HRESULT STG_E_TERMINATED            = MakeHresult(0x80030202);
// The severity bit is clear, so this is a success although it stands among the errors: SUCCEEDED
// is true for it, while a comparison with S_OK fails.
constexpr HRESULT STG_S_CONVERTED             = MakeHresult(0x00030200);

// Codes of cryptographic providers, facility 9, which has no constant above either.
constexpr HRESULT NTE_BAD_HASH                = MakeHresult(0x80090002);
constexpr HRESULT NTE_BAD_KEY                 = MakeHresult(0x80090003);
constexpr HRESULT NTE_BAD_LEN                 = MakeHresult(0x80090004);
constexpr HRESULT NTE_BAD_DATA                = MakeHresult(0x80090005);
constexpr HRESULT NTE_BAD_SIGNATURE           = MakeHresult(0x80090006);
constexpr HRESULT NTE_BAD_ALGID               = MakeHresult(0x80090008);
constexpr HRESULT NTE_BAD_FLAGS               = MakeHresult(0x80090009);
constexpr HRESULT NTE_BAD_TYPE                = MakeHresult(0x8009000A);
constexpr HRESULT NTE_BAD_KEY_STATE           = MakeHresult(0x8009000B);
constexpr HRESULT NTE_BAD_HASH_STATE          = MakeHresult(0x8009000C);
constexpr HRESULT NTE_NO_KEY                  = MakeHresult(0x8009000D);
constexpr HRESULT NTE_NO_MEMORY               = MakeHresult(0x8009000E);
constexpr HRESULT NTE_EXISTS                  = MakeHresult(0x8009000F);
constexpr HRESULT NTE_PERM                    = MakeHresult(0x80090010);
constexpr HRESULT NTE_BAD_PROV_TYPE           = MakeHresult(0x80090014);
constexpr HRESULT NTE_BAD_KEYSET              = MakeHresult(0x80090016);
constexpr HRESULT NTE_PROV_TYPE_NOT_DEF       = MakeHresult(0x80090017);
constexpr HRESULT NTE_KEYSET_NOT_DEF          = MakeHresult(0x80090019);
constexpr HRESULT NTE_FAIL                    = MakeHresult(0x80090020);
constexpr HRESULT NTE_NOT_SUPPORTED           = MakeHresult(0x80090029);
// Certificate and message codes share facility 9 with the group above. Their low parts begin at
// 0x2000, so HRESULT_CODE still tells the groups apart.
constexpr HRESULT CRYPT_E_BAD_ENCODE          = MakeHresult(0x80092002);
constexpr HRESULT CRYPT_E_NOT_FOUND           = MakeHresult(0x80092004);
constexpr HRESULT CRYPT_E_NO_KEY_PROPERTY     = MakeHresult(0x8009200B);
// Errors from decoding ASN.1 data, in the range from 0x3100 of the same facility.
constexpr HRESULT CRYPT_E_ASN1_EOD            = MakeHresult(0x80093102);
constexpr HRESULT CRYPT_E_ASN1_CORRUPT        = MakeHresult(0x80093103);
constexpr HRESULT CRYPT_E_ASN1_LARGE          = MakeHresult(0x80093104);
constexpr HRESULT CRYPT_E_ASN1_BADTAG         = MakeHresult(0x8009310B);
// clang-format on
