// Class ids of the test transport and the test parser that the device
// framework's tests create through the build registry, and what each
// understands.
//
// The transport reads a text file on its own thread, one line per PutData.
// The file is property 6 of its file parameter section, or "data.txt" in
// the folder its host answers for folder type 1. Every Start adds one to
// property 100 of that section and every Stop to property 101.
//
// The parser understands "START <n>" (asks for a record and writes n as
// property 4 of the record's process data, with the thread it ran on as
// property 5), "VALUE <text>" (property 6) and "END" (lets the record go).
#pragma once

#include "platform/base/guid.h"

inline constexpr CLSID CLSID_DeviceTestTransport = {
    0x5D0B8C41, 0x2E7A, 0x4F4B, {0x9C, 0x21, 0x7A, 0x10, 0x3E, 0x55, 0x61, 0x01}};
inline constexpr CLSID CLSID_DeviceTestParser = {
    0x5D0B8C41, 0x2E7A, 0x4F4B, {0x9C, 0x21, 0x7A, 0x10, 0x3E, 0x55, 0x61, 0x02}};

inline constexpr const char* kTestTransportText = "{5D0B8C41-2E7A-4F4B-9C21-7A103E556101}";
inline constexpr const char* kTestParserText = "{5D0B8C41-2E7A-4F4B-9C21-7A103E556102}";

inline constexpr unsigned long kTestPropStarts = 100;
inline constexpr unsigned long kTestPropStops = 101;
inline constexpr unsigned long kTestPropRecordNumber = 4;
inline constexpr unsigned long kTestPropRecordThread = 5;
inline constexpr unsigned long kTestPropRecordValue = 6;
