// The texts the port engine reports through CSerial::Trace, in one place.
// Every message reads "CSerial::" operation "():" tab text line feed.
#pragma once

namespace kelo::serial::messages {

// A text that already carries its operation is a complete message, in the form taken by the
// CSerial::Failure overload with an error and one message.
inline constexpr char kOpenAlreadyOpened[] = "CSerial::Open():\tPort already Opened\n";
inline constexpr char kOpenUnable[] = "CSerial::Open():\tUnable to open port\n";
inline constexpr char kOpenSetup[] = "CSerial::Open():\tUnable to setup the Serial port\n";
inline constexpr char kOpenEvents[] = "CSerial::Open():\tUnable to create events\n";

// These texts start at the parentheses so that several operations can share them; the operation's
// name has to go in front, the form of the Failure overload with a separate operation and text.
// GetCTS, for example, hands ModemBit "CSerial::GetCTS", which with kModemStatus makes a line in
// the common layout. Alone, such a text names no operation.
inline constexpr char kStateRead[] = "():\tUnable to open COM state information\n";
inline constexpr char kStateWrite[] = "():\tUnable to set COM state information\n";
inline constexpr char kDcbRead[] = "():\tUnable to read DCB information\n";
inline constexpr char kDeviceNotOpen[] = "():\tDevice not open\n";
// Differs from kDeviceNotOpen by the word "is" alone, so swapping the two changes the trace
// output.
inline constexpr char kDeviceIsNotOpen[] = "():\tDevice is not open\n";

// What the platform cannot give is set to the nearest it can, and said.
inline constexpr char kBaudRefused[] = "CSerial::SetBaudRate():\tRate %u refused by the driver, 38400 set\n";
// With eight data bits and a wish of 1, TermiosLine sets CSTOPB and answers 2 as the applied
// count; with five data bits it answers 1.
inline constexpr char kStopBitsMapped[] =
    "CSerial::SetStopBits():\tOne and a half stop bits need five data bits, two set\n";
// The termios line has a single hardware flow flag, CRTSCTS, and keeps the DSR wish only in its
// stored settings.
inline constexpr char kDsrFlowMissing[] =
    "CSerial::SetHandshaking():\tDSR flow control not available, CTS only\n";

inline constexpr char kEventMaskSet[] = "CSerial::SetEventMask():\tUnable to set event mask\n";
inline constexpr char kEventMaskRead[] = "CSerial::GetEventMask():\tUnable to read mask information\n";
inline constexpr char kTimeoutRead[] = "CSerial::SetReadTimeout():\tUnable to read timeout information\n";
inline constexpr char kTimeoutSet[] = "CSerial::SetReadTimeout():\tUnable to set timeout information\n";

// The texts name the Win32 escape functions, although a line raises and drops both signals through
// ISerialLine::SetModemLine.
inline constexpr char kSetDtr[] = "CSerial::SetControlLines():\tEscapeCommFunction( SETDTR ) failed\n";
inline constexpr char kSetRts[] = "CSerial::SetControlLines():\tEscapeCommFunction( SETRTS ) failed\n";
inline constexpr char kClrDtr[] = "CSerial::SetControlLines():\tEscapeCommFunction( CLRDTR ) failed\n";
inline constexpr char kClrRts[] = "CSerial::SetControlLines():\tEscapeCommFunction( CLRRTS ) failed\n";

inline constexpr char kModemStatus[] = "():\tUnable to read modem status\n";
inline constexpr char kPurge[] = "CSerial::Purge():\tPurge failed\n";
inline constexpr char kSerialStatus[] = "CSerial::GetLastSerialError():\tUnable to read Serial status\n";

// Cancelling and timing out have their own texts, just as LineResult keeps kCancelled and kTimeout
// apart from kFailed.
inline constexpr char kWriteCanceled[] = "CSerial::Write():\tCanceled\n";
inline constexpr char kWriteTimeout[] = "CSerial::Write():\tTimeout\n";
inline constexpr char kWriteWait[] = "CSerial::Write():\tUnable to wait for data to be sent\n";
inline constexpr char kWriteUnable[] = "CSerial::Write():\tUnable to write data\n";
inline constexpr char kReadUnable[] = "CSerial::Read():\tUnable to read from device\n";

inline constexpr char kWaitCanceled[] = "CSerial::WaitEvent():\tCanceled\n";
inline constexpr char kWaitTimeout[] = "CSerial::WaitEvent():\tTimeout\n";
inline constexpr char kWaitArrive[] = "CSerial::WaitEvent():\tUnable to wait for Serial event to arrive\n";
inline constexpr char kWaitStart[] = "CSerial::WaitEvent():\tUnable to wait for Serial event\n";

inline constexpr char kClearErrors[] = "CSerial::ThreadProc():\tUnable to clear errors\n";

}  // namespace kelo::serial::messages
