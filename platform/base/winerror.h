// Win32 error codes as the system reports and compares them.
#pragma once

#include "base/wintypes.h"

// clang-format off
constexpr DWORD ERROR_SUCCESS              = 0;
// Codes stand in ascending order. HRESULT_FROM_WIN32 turns a non-zero code n up to 65535 into
// 0x80070000 + n, so ERROR_FILE_NOT_FOUND (2) becomes 0x80070002.
constexpr DWORD ERROR_INVALID_FUNCTION     = 1;
constexpr DWORD ERROR_FILE_NOT_FOUND       = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND       = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES  = 4;
constexpr DWORD ERROR_ACCESS_DENIED        = 5;
constexpr DWORD ERROR_INVALID_HANDLE       = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY    = 8;
constexpr DWORD ERROR_BAD_FORMAT           = 11;
constexpr DWORD ERROR_INVALID_DATA         = 13;
// As an HRESULT, 14 gives 0x8007000E, which is E_OUTOFMEMORY. ERROR_NOT_ENOUGH_MEMORY (8) gives
// 0x80070008, so a test for E_OUTOFMEMORY alone misses it.
constexpr DWORD ERROR_OUTOFMEMORY          = 14;
// FindNextFile ends a listing with this code, so a loop takes it as normal completion;
// RegEnumKeyEx ends with ERROR_NO_MORE_ITEMS (259) instead.
constexpr DWORD ERROR_NO_MORE_FILES        = 18;
constexpr DWORD ERROR_NOT_READY            = 21;
constexpr DWORD ERROR_CRC                  = 23;
constexpr DWORD ERROR_BAD_LENGTH           = 24;
constexpr DWORD ERROR_WRITE_FAULT          = 29;
constexpr DWORD ERROR_READ_FAULT           = 30;
constexpr DWORD ERROR_GEN_FAILURE          = 31;
constexpr DWORD ERROR_SHARING_VIOLATION    = 32;
constexpr DWORD ERROR_LOCK_VIOLATION       = 33;
constexpr DWORD ERROR_HANDLE_EOF           = 38;
constexpr DWORD ERROR_HANDLE_DISK_FULL     = 39;
constexpr DWORD ERROR_NOT_SUPPORTED        = 50;
constexpr DWORD ERROR_BAD_NETPATH          = 53;
constexpr DWORD ERROR_DEV_NOT_EXIST        = 55;
constexpr DWORD ERROR_FILE_EXISTS          = 80;
// 87 is 0x57, so the HRESULT form is 0x80070057, the same value as E_INVALIDARG.
constexpr DWORD ERROR_INVALID_PARAMETER    = 87;
constexpr DWORD ERROR_BROKEN_PIPE          = 109;
constexpr DWORD ERROR_DISK_FULL            = 112;
constexpr DWORD ERROR_SEM_TIMEOUT          = 121;
// Calls differ in how they report a short buffer: GetTokenInformation uses this code,
// RegQueryValueEx uses ERROR_MORE_DATA (234), so a retry loop must test for the right one.
constexpr DWORD ERROR_INSUFFICIENT_BUFFER  = 122;
constexpr DWORD ERROR_INVALID_NAME         = 123;
constexpr DWORD ERROR_MOD_NOT_FOUND        = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND       = 127;
constexpr DWORD ERROR_BAD_PATHNAME         = 161;
// CreateDirectory reports this for a name already taken, while CreateFile with CREATE_NEW reports
// ERROR_FILE_EXISTS (80).
constexpr DWORD ERROR_ALREADY_EXISTS       = 183;
constexpr DWORD ERROR_ENVVAR_NOT_FOUND     = 203;
constexpr DWORD ERROR_PIPE_BUSY            = 231;
constexpr DWORD ERROR_NO_DATA              = 232;
constexpr DWORD ERROR_MORE_DATA            = 234;
// The wait functions return this value directly. ERROR_SEM_TIMEOUT (121) and ERROR_TIMEOUT (1460)
// are different numbers, so a test for one does not catch the others.
constexpr DWORD WAIT_TIMEOUT               = 258;
constexpr DWORD ERROR_NO_MORE_ITEMS        = 259;
constexpr DWORD ERROR_DIRECTORY            = 267;
constexpr DWORD ERROR_NOT_OWNER            = 288;
constexpr DWORD ERROR_TOO_MANY_POSTS       = 298;
constexpr DWORD ERROR_PARTIAL_COPY         = 299;
constexpr DWORD ERROR_INVALID_ADDRESS      = 487;
constexpr DWORD ERROR_ARITHMETIC_OVERFLOW  = 534;
constexpr DWORD ERROR_OPERATION_ABORTED    = 995;
constexpr DWORD ERROR_IO_INCOMPLETE        = 996;
// An overlapped call that reports this has started, not failed: its buffer and OVERLAPPED must
// stay alive until it completes.
constexpr DWORD ERROR_IO_PENDING           = 997;
constexpr DWORD ERROR_NOACCESS             = 998;
constexpr DWORD ERROR_INVALID_FLAGS        = 1004;
constexpr DWORD ERROR_BADDB                = 1009;
constexpr DWORD ERROR_BADKEY               = 1010;
constexpr DWORD ERROR_CANTOPEN             = 1011;
constexpr DWORD ERROR_CANTREAD             = 1012;
constexpr DWORD ERROR_CANTWRITE            = 1013;
constexpr DWORD ERROR_REGISTRY_CORRUPT     = 1015;
constexpr DWORD ERROR_KEY_DELETED          = 1018;
constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;
constexpr DWORD ERROR_NOT_FOUND            = 1168;
constexpr DWORD ERROR_CANCELLED            = 1223;
constexpr DWORD ERROR_CONNECTION_REFUSED   = 1225;
constexpr DWORD ERROR_INTERNAL_ERROR       = 1359;
constexpr DWORD ERROR_FILE_CORRUPT         = 1392;
constexpr DWORD ERROR_DISK_CORRUPT         = 1393;
constexpr DWORD ERROR_TIMEOUT              = 1460;
constexpr DWORD ERROR_INVALID_STATE        = 5023;
// clang-format on
