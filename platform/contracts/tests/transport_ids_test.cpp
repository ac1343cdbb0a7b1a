// The transports and the channels as a client finds them: their ids tables,
// their registration and the faces of new objects.
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/channel_ids.h"
#include "platform/contracts/tests/registered_class.h"
#include "platform/contracts/transport_ids.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/com/connection_point.h"
#include "platform/com/error_info.h"

namespace kelo::ids_test {

using kelo::channels::DIID__IChannelEvents;
using kelo::channels::IChannel;
using kelo::transports::DIID__ICommunicationEvents;
using kelo::transports::ICommunication;

namespace {

// Pins the ids of the transport and channel classes as literal text, so that a changed digit in a
// header shows up as a failed test. Two tests build tables of expected classes, pass each entry to
// ExpectRegistered, and then compare what RegisteredClassesOf gives for the category with a
// complete list. The last test ties the shared interface and event ids to the header constants.
// The id texts here are written out by hand and not derived from those constants, because a
// derived text would change along with the header and prove nothing.
constexpr const char* kTransport = "{D8463D6D-A45B-4E87-B955-6E301B6F65AB}";
constexpr const char* kChannel = "{295ABDE2-07DE-4A78-864D-1ED9E49B1D91}";
constexpr const char* kEvents = "{464928DE-03F1-4D49-B820-6AA236B885B2}";
constexpr const char* kICommunication = "{66BAE4A0-1FFA-44FC-9C2D-75D872DA1CB9}";
constexpr const char* kIChannel = "{46F2F722-260A-4B1C-8481-210CE839C227}";

// Fills in what the transports have in common: both categories, the ICommunication, IDispatch and
// connection point faces, and the one event interface. A caller supplies only what differs. A null
// library stands for a transport whose identity row names no type library, as with File, Trace,
// Dot and the two socket classes.
ExpectedClass Transport(const ClassIdentity* row, const char* clsid, const char* prog_id, const char* text,
                        const char* library, const char* own_interface) {
  return {row,
          clsid,
          prog_id,
          text,
          library,
          {kComponent, kTransport},
          {Guid(own_interface), Guid(kICommunication), IID_IDispatch,
           IID_IConnectionPointContainer},
          {kEvents}};
}

// Some entries share their own interface on purpose: File and Trace both expect the 8E8C1D5A face,
// Socket and SocketSerial both the 5D0C3B8E one. The class text of Dot says iDot while its ProgID
// says Dot, so neither can be derived from the other.
TEST(TransportIds, TransportClasses) {
  const ExpectedClass classes[] = {
      Transport(&transports::kCommunicationSerial, "{F317311E-CBDC-46D0-A646-18FD81DB509B}",
                "Quorvane.Kelo.Communication.Serial", "Quorvane Kelo Communication Serial Class",
                "{362BC0A0-50D1-4096-AC26-9473F6BD1331}", "{2E34C3C7-9F36-4ED2-B662-5122DEDD328E}"),
      Transport(&transports::kCommunicationFile, "{465FCEFB-65C5-486D-9E75-0FF7BD1B1EF9}",
                "Quorvane.Kelo.Communication.File", "Quorvane Kelo Communication File Class", nullptr,
                "{8E8C1D5A-9E4B-464B-9157-1D5DDA7A6BDB}"),
      Transport(&transports::kCommunicationTrace, "{08D15FBB-8E99-4EDF-9579-153B22BDDDF0}",
                "Quorvane.Kelo.Communication.Trace", "Quorvane Kelo Communication Trace Class", nullptr,
                "{8E8C1D5A-9E4B-464B-9157-1D5DDA7A6BDB}"),
      Transport(&transports::kCommunicationFtpClient, "{454E11EF-CC00-43F2-B406-CCD6EDD5A5C1}",
                "Quorvane.Kelo.Communication.FtpClient", "Quorvane Kelo Communication Ftp Client Class",
                "{CB39A590-2541-4CB3-A795-7D35F5F1456A}", "{B1639FCF-C068-47CC-8260-152927F37237}"),
      Transport(&transports::kCommunicationDot, "{78B95BA9-0001-4F94-A429-54A4B2A4CB88}",
                "Quorvane.Kelo.Communication.Dot", "Quorvane Kelo Communication iDot Class", nullptr,
                "{292393BA-D45D-4196-88C5-E210E7D7B569}"),
      Transport(&transports::kCommunicationSocket, "{F25CA57E-469C-4252-9FAA-5ADFADF8AB79}",
                "Quorvane.Kelo.Communication.Socket", "Quorvane Kelo Communication Socket Class", nullptr,
                "{5D0C3B8E-2A71-4F6B-9C13-7E44B10A6D52}"),
      Transport(&transports::kCommunicationSocketSerial, "{94871349-1EC9-4C60-8D74-887D700BFFE7}",
                "Quorvane.Kelo.Communication.SocketSerial", "Quorvane Kelo Communication Socket Serial Class",
                nullptr, "{5D0C3B8E-2A71-4F6B-9C13-7E44B10A6D52}"),
  };
  for (const ExpectedClass& c : classes) ExpectRegistered(c);
  // The comparison covers length and order, so the list must stay in ascending text order:
  // 08D15FBB, 454E11EF, 465FCEFB and so on, unlike the table above. A further class registered
  // under the transport category fails here until it is added, and that includes
  // CLSID_ComCommunicationSocketEarlier, which has no identity row.
  const std::vector<std::string> registered = {
      "{08D15FBB-8E99-4EDF-9579-153B22BDDDF0}", "{454E11EF-CC00-43F2-B406-CCD6EDD5A5C1}",
      "{465FCEFB-65C5-486D-9E75-0FF7BD1B1EF9}", "{78B95BA9-0001-4F94-A429-54A4B2A4CB88}",
      "{94871349-1EC9-4C60-8D74-887D700BFFE7}", "{F25CA57E-469C-4252-9FAA-5ADFADF8AB79}",
      "{F317311E-CBDC-46D0-A646-18FD81DB509B}",
  };
  EXPECT_EQ(RegisteredClassesOf(kTransport), registered);
}

TEST(TransportIds, ChannelClasses) {
  // These entries end after the faces, so their event list is left empty and no event interface is
  // expected of a channel here.
  const ExpectedClass classes[] = {
      {&channels::kChannelSensor, "{7B7A5953-53FF-4547-AFE9-8E799370AC24}", "Quorvane.Kelo.Channel.Sensor",
       "Quorvane Kelo Channel Sensor Class", nullptr, {kComponent, kChannel},
       {Guid("{4BF6E80E-191D-463E-A8FC-0B70EAD793BA}"), Guid(kIChannel), IID_IDispatch,
        IID_IConnectionPointContainer}},
      {&channels::kChannelSaturatedSteam, "{C6542697-CB42-44D0-8C93-9AAEE1EDCC16}",
       "Quorvane.Kelo.Channel.SaturatedSteam", "Quorvane Kelo Channel Saturated Steam Class", nullptr,
       {kComponent, kChannel},
       {Guid("{4DD3442A-85F9-4069-818A-7E48156AC850}"), Guid(kIChannel), IID_IDispatch,
        IID_IConnectionPointContainer}},
  };
  for (const ExpectedClass& c : classes) ExpectRegistered(c);
  const std::vector<std::string> registered = {"{7B7A5953-53FF-4547-AFE9-8E799370AC24}",
                                               "{C6542697-CB42-44D0-8C93-9AAEE1EDCC16}"};
  EXPECT_EQ(RegisteredClassesOf(kChannel), registered);
}

// Text gives the braced upper-case form. The first two of the eight trailing bytes make the fourth
// group: 0x464928DE, 0x03F1, 0x4D49, {0xB8, 0x20, 0x6A, ...} reads
// {464928DE-03F1-4D49-B820-6AA236B885B2}. Since kEvents and kICommunication also feed the
// transport table, a match here ties that table to the header.
TEST(TransportIds, ContractIds) {
  EXPECT_EQ(Text(ICommunication::kIid), kICommunication);
  EXPECT_EQ(Text(DIID__ICommunicationEvents), kEvents);
  EXPECT_EQ(Text(IChannel::kIid), kIChannel);
  EXPECT_EQ(Text(DIID__IChannelEvents), "{CEA41217-96D0-4683-9773-9B76D4B43FB0}");
  // The record layout a channel reads is pinned with the record format.
}

}  // namespace
}  // namespace kelo::ids_test
