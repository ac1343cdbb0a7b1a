// A client program of the automation server for the program's tests: it
// connects to the socket it is given, does what its mode says and prints
// one line per answer.
//
//   automation_client <socket> walk <filter>...     the files each filter gives
//   automation_client <socket> refusals <released record> <outside file>
//   automation_client <socket> hold                 holds a server until killed
//   automation_client <socket> listen <collections> <events>
//       hears that many record events on that many collections of one
//       server, and ends
//   automation_client <socket> record <collections>
//       hears a record's start and end on that many collections of one
//       server, and ends; tells each with the record's file
//   automation_client <socket> release <password>
//       asks for the release of the first record that starts, answers the
//       password question with the password, waits for the release and the
//       record's end, then tries the record's setters and tells the file
//   automation_client <socket> alarm <count>
//       hears that many alarm changes on a server, tells each as
//       "alarm on" or "alarm off", and ends
//   automation_client <socket> hang                 never answers an event
//   automation_client <socket> hang-xml             never answers an event of
//       its XML host
//   automation_client <socket> pdf <record>         asks for the record's PDF
//       and tells how the request ended
//   automation_client <socket> orders <folder>      sends XML orders to two
//       hosts and tells which host heard which answer; each answer is
//       left in the folder as answer<n>.xml
//   automation_client <socket> ask <folder> <order>...
//       sends each order to one XML host and tells, per answer, the Id and
//       result of each Response and how many storages it names, then the
//       type of each notification heard meanwhile; each answer is left in
//       the folder as answer<n>.xml, each notification as note<n>.xml
//   automation_client <socket> notes <folder> <count>
//       hears that many notifications on an XML host, each left in the
//       folder as note<n>.xml
//   automation_client <socket> identify <record>... the identification of
//       each record's device
//   automation_client <socket> start                starts the program its
//       class's LocalServer32 names when nothing listens, holds a server,
//       lets it go and tells how the program ended
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/remote/client.h"
#include "platform/registry/registry.h"

namespace {

using kelo::com::remote::RemoteClient;
using kelo::com::remote::Reply;
using kelo::com::remote::WireValue;

constexpr GUID kServerClass = {0xA6BE6575, 0x6B04, 0x4F84, {0xA4, 0x33, 0x8A, 0x5C, 0xF3, 0x37, 0x12, 0x1F}};
constexpr GUID kRecordsClass = {0x174D26A2, 0x2856, 0x4AB3, {0xB8, 0xC1, 0xF4, 0x61, 0x71, 0x4B, 0x61, 0x57}};
constexpr WORD kMethod = 1;  // DISPATCH_METHOD

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string Hex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(hr));
  return text;
}

WireValue Integer(std::int64_t value) { return {.type = 3 /* VT_I4 */, .integer = value}; }
WireValue Text(const std::string& text) { return {.type = 8 /* VT_BSTR */, .text = text}; }

// The object an answered call hands out, 0 for none.
std::uint32_t Object(const std::optional<Reply>& reply) { return reply && reply->hr == 0 ? reply->result.handle : 0; }

std::uint32_t Records(RemoteClient& client) {
  std::optional<Reply> created = client.Create(kServerClass);
  if (!created || created->hr != 0) return 0;
  return Object(client.Invoke(created->handle, 0x11, kMethod, {WireValue{}}));
}

std::string FileName(RemoteClient& client, std::uint32_t record) {
  std::optional<Reply> path = client.Invoke(record, 0x31, kMethod, {});
  return path ? std::filesystem::path(path->result.text).filename().string() : "?";
}

int Walk(RemoteClient& client, const std::vector<std::string>& filters) {
  const std::uint32_t records = Records(client);
  if (!records) return 1;
  for (const std::string& filter : filters) {
    std::string line = "filter " + filter + ":";
    for (std::uint32_t record = Object(client.Invoke(records, 1, kMethod, {Integer(std::atoi(filter.c_str()))}));
         record; record = Object(client.Invoke(records, 2, kMethod, {}))) {
      line += " " + FileName(client, record);
      client.Release(record);
    }
    Print(line);
  }
  return 0;
}

int Refusals(RemoteClient& client, const std::string& released, const std::string& outside) {
  std::optional<Reply> created = client.Create(kServerClass);
  if (!created || created->hr != 0) return 1;
  const std::uint32_t server = created->handle;
  Print("SetMode " + Hex(client.Invoke(server, 1, kMethod, {Integer(1)})->hr));
  const std::uint32_t users = Object(client.Invoke(server, 0x10, kMethod, {WireValue{}}));
  Print("AddCompanyNull " + Hex(client.Invoke(users, 0x10, kMethod, {WireValue{}})->hr));
  Print("AddUser " + Hex(client.Invoke(users, 0x20, kMethod, {Text("A"), Text("B")})->hr));
  const std::uint32_t records = Object(client.Invoke(server, 0x11, kMethod, {WireValue{}}));
  Print("GetOutside " + Hex(client.Invoke(records, 0x10, kMethod, {Text(outside)})->hr));
  const std::uint32_t record = Object(client.Invoke(records, 0x10, kMethod, {Text(released)}));
  Print("ReleasedRecord " + std::string(record ? "yes" : "no"));
  Print("SetChargeReleased " + Hex(client.Invoke(record, 0x11, kMethod, {Text("X-1")})->hr));
  std::optional<Reply> direct = client.Create(kRecordsClass);
  Print("CreateRecords " + Hex(direct ? direct->hr : -1));
  return 0;
}

constexpr GUID kRecordsEvents = {0x14A4A3EF, 0x1156, 0x4724, {0x83, 0x57, 0x5C, 0xFA, 0x46, 0x0F, 0xE7, 0x0A}};

// Sinks on that many collections of one server; 0 when none could be made.
bool AdviseCollections(RemoteClient& client, int collections) {
  std::optional<Reply> created = client.Create(kServerClass);
  if (!created || created->hr != 0) return false;
  for (int i = 0; i < collections; ++i) {
    const std::uint32_t records = Object(client.Invoke(created->handle, 0x11, kMethod, {WireValue{}}));
    std::optional<Reply> advised = client.Advise(records, kRecordsEvents);
    if (!records || !advised || advised->hr != 0) return false;
  }
  return true;
}

// The record of each event is read and let go of once the event has been
// answered: the program waits for the answer before it takes more calls.
int Listen(RemoteClient& client, int collections, int events) {
  if (!AdviseCollections(client, collections)) return 1;
  std::vector<std::pair<std::string, std::uint32_t>> heard;
  client.SetCallbackHandler([&](const kelo::com::remote::Request& callback) {
    if (callback.dispid == 1 && callback.args.size() == 2)
      heard.emplace_back("event " + std::to_string(callback.handle) + " " + std::to_string(callback.args[0].integer),
                         callback.args[1].handle);
    return Reply{};
  });
  Print("listening");
  while (events > 0 && (!heard.empty() || client.ServeCallback())) {
    // A call made here may hear the next event meanwhile.
    std::vector<std::pair<std::string, std::uint32_t>> answered;
    answered.swap(heard);
    for (const auto& [line, record] : answered) {
      Print(line + " " + (record ? FileName(client, record) : "-"));
      if (record) client.Release(record);
      --events;
    }
  }
  return events == 0 ? 0 : 1;
}

std::string RecordFile(RemoteClient& client, std::uint32_t record) {
  std::optional<Reply> path = record ? client.Invoke(record, 0x31, kMethod, {}) : std::nullopt;
  return path && path->hr == 0 ? path->result.text : "-";
}

constexpr std::int64_t kRecordStart = 0;
constexpr std::int64_t kRecordEnd = 1;

// The record's other events (its state shown, its outputs written) come in
// between, as many as the device's cycle makes: only its start and its end
// are told, with the file once the end has been heard.
int Record(RemoteClient& client, int collections) {
  if (!AdviseCollections(client, collections)) return 1;
  std::vector<std::pair<std::string, std::uint32_t>> heard;
  int ends = 0;
  client.SetCallbackHandler([&](const kelo::com::remote::Request& callback) {
    if (callback.dispid != 1 || callback.args.size() != 2) return Reply{};
    const std::int64_t type = callback.args[0].integer;
    if (type != kRecordStart && type != kRecordEnd) return Reply{};
    heard.emplace_back((type == kRecordStart ? "start " : "end ") + std::to_string(callback.handle),
                       callback.args[1].handle);
    if (type == kRecordEnd) ++ends;
    return Reply{};
  });
  Print("listening");
  while (ends < collections && client.ServeCallback()) {
  }
  for (const auto& [line, record] : heard) {
    Print(line + " " + RecordFile(client, record));
    if (record) client.Release(record);
  }
  return ends == collections ? 0 : 1;
}

constexpr GUID kServerEvents = {0x74C6E057, 0xC50C, 0x4680, {0xB3, 0xA6, 0x71, 0xF9, 0x5C, 0x6A, 0x7B, 0xA4}};
constexpr LONG kOnAlarm = 1;

// A late client hears no alarm already raised: this one is told
// "listening" once its sink is in place.
int Alarm(RemoteClient& client, int count) {
  std::optional<Reply> created = client.Create(kServerClass);
  if (!created || created->hr != 0) return 1;
  std::optional<Reply> advised = client.Advise(created->handle, kServerEvents);
  if (!advised || advised->hr != 0) return 1;
  int heard = 0;
  client.SetCallbackHandler([&](const kelo::com::remote::Request& callback) {
    if (callback.dispid != kOnAlarm || callback.args.size() != 1) return Reply{};
    Print(callback.args[0].integer != 0 ? "alarm on" : "alarm off");
    ++heard;
    return Reply{};
  });
  Print("listening");
  while (heard < count && client.ServeCallback()) {
  }
  return heard == count ? 0 : 1;
}

constexpr std::int64_t kReleaseWritten = 3;
constexpr std::int64_t kReleaseFailed = 6;
constexpr LONG kCompanyPassword = 0x10;
constexpr LONG kUserPassword = 0x11;

int Release(RemoteClient& client, const std::string& password) {
  if (!AdviseCollections(client, 1)) return 1;
  std::uint32_t record = 0;
  bool ended = false;
  std::int64_t outcome = -1;
  int questions = 0;
  // The program waits for an event's answer before it takes more calls:
  // the records of the other events are let go of afterwards.
  std::vector<std::uint32_t> others;
  client.SetCallbackHandler([&](const kelo::com::remote::Request& callback) {
    Reply reply;
    if ((callback.dispid == kCompanyPassword || callback.dispid == kUserPassword) && !callback.args.empty()) {
      ++questions;
      // Only the last of the in-out arguments, the password, is answered.
      reply.byref.resize(callback.args.size());
      reply.byref.back() = Text(password);
      return reply;
    }
    if (callback.dispid != 1 || callback.args.size() != 2) return reply;
    const std::int64_t type = callback.args[0].integer;
    const std::uint32_t object = callback.args[1].handle;
    if (type == kRecordStart && !record) {
      record = object;
      return reply;
    }
    if (object != 0 && object != record) others.push_back(object);
    if (type == kReleaseWritten || type == kReleaseFailed) outcome = type;
    if (type == kRecordEnd) ended = true;
    return reply;
  });
  Print("listening");
  while (!record && client.ServeCallback()) {
  }
  std::optional<Reply> asked =
      client.Invoke(record, 0x50, kMethod, {Integer(1), {.type = 0x4003 /* VT_BYREF | VT_I4 */, .integer = 0x0201}});
  Print("Request " + Hex(asked ? asked->hr : -1));
  while ((outcome < 0 || !ended) && client.ServeCallback()) {
  }
  Print("questions " + std::to_string(questions));
  Print("outcome " + std::to_string(outcome));
  const struct {
    const char* name;
    LONG dispid;
    std::vector<WireValue> args;
  } setters[] = {
      {"SetChargeNumber", 0x11, {Text("X-1")}},
      {"SetCycleCounter", 0x13, {Integer(7)}},
      {"SetProgramName", 0x21, {Text("Other")}},
      {"SetProperty", 0x70, {Text(""), Text("Field"), Text("Value")}},
  };
  for (const auto& setter : setters) {
    std::optional<Reply> answered = client.Invoke(record, setter.dispid, kMethod, setter.args);
    Print(std::string(setter.name) + " " + Hex(answered ? answered->hr : -1));
  }
  Print("file " + RecordFile(client, record));
  for (std::uint32_t object : others) client.Release(object);
  return 0;
}

int Pdf(RemoteClient& client, const std::string& path) {
  std::optional<Reply> created = client.Create(kServerClass);
  if (!created || created->hr != 0) return 1;
  const std::uint32_t records = Object(client.Invoke(created->handle, 0x11, kMethod, {WireValue{}}));
  std::optional<Reply> advised = client.Advise(records, kRecordsEvents);
  const std::uint32_t record = Object(client.Invoke(records, 0x10, kMethod, {Text(path)}));
  if (!advised || advised->hr != 0 || !record) return 1;
  std::int64_t outcome = -1;
  client.SetCallbackHandler([&](const kelo::com::remote::Request& callback) {
    if (callback.dispid == 1 && callback.args.size() == 2 && (callback.args[0].integer == 2 || callback.args[0].integer == 7))
      outcome = callback.args[0].integer;
    return Reply{};
  });
  std::optional<Reply> asked = client.Invoke(record, 0x50, kMethod, {Integer(0), {.type = 0x4003 /* VT_BYREF | VT_I4 */}});
  Print("Request " + Hex(asked ? asked->hr : -1));
  while (outcome < 0 && client.ServeCallback()) {
  }
  Print("outcome " + std::to_string(outcome));
  std::optional<Reply> pdf = client.Invoke(record, 0x30, kMethod, {});
  Print("pdf " + (pdf ? pdf->result.text : std::string()));
  return 0;
}

constexpr GUID kXmlHostClass = {0xB91515D0, 0xEEE1, 0x4A2C, {0xB7, 0xEC, 0xC6, 0xB9, 0x4B, 0x5A, 0x22, 0x58}};
constexpr GUID kXmlHostEvents = {0xE48E55DE, 0x1513, 0x4752, {0x90, 0xE8, 0x92, 0xB9, 0xCE, 0xC6, 0xE9, 0xDC}};

// The host and its sink's number in the callbacks; 0s when none was made.
std::pair<std::uint32_t, std::uint32_t> XmlHost(RemoteClient& client) {
  std::optional<Reply> created = client.Create(kXmlHostClass);
  if (!created || created->hr != 0) return {0, 0};
  std::optional<Reply> advised = client.Advise(created->handle, kXmlHostEvents);
  if (!advised || advised->hr != 0) return {0, 0};
  return {created->handle, advised->handle};
}

// The value of the first attribute of that name in the text, or "-".
std::string Attribute(const std::string& text, const std::string& name) {
  const std::size_t at = text.find(" " + name + "=\"");
  if (at == std::string::npos) return "-";
  const std::size_t from = at + name.size() + 3;
  return text.substr(from, text.find('"', from) - from);
}

void Keep(const std::filesystem::path& file, const std::string& text) {
  if (FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
}

// Collects the texts each sink hears, by sink.
struct Heard {
  std::vector<std::pair<std::uint32_t, std::string>> texts;
  void Listen(RemoteClient& client) {
    client.SetCallbackHandler([this](const kelo::com::remote::Request& callback) {
      texts.emplace_back(callback.handle, callback.args.size() == 1 ? callback.args[0].text : "?");
      return Reply{};
    });
  }
};

int Orders(RemoteClient& client, const std::filesystem::path& folder) {
  const auto [first, first_sink] = XmlHost(client);
  const auto [second, second_sink] = XmlHost(client);
  if (!first || !second) return 1;
  Heard heard;
  heard.Listen(client);
  const std::pair<std::uint32_t, std::string> orders[] = {
      {first, R"(<Pramix><Request Id="a1" Command="Dance"/></Pramix>)"},
      {second, R"(<Pramix><Request Id="b1" Command="Verify" User="Nobody" Password="wrong"/></Pramix>)"},
      {first, R"(<Pramix><Request Id="a2 &quot;&lt;&amp;" Command="Dance"/><Request Id="a3" Command="Dance"/></Pramix>)"},
      {first, R"(<Pramix></Pramix>)"},
  };
  for (const auto& [host, order] : orders) Print("Request " + Hex(client.Invoke(host, 2, kMethod, {Text(order)})->hr));
  Print("NotText " + Hex(client.Invoke(first, 2, kMethod, {Integer(7)})->hr));
  Print("Bytes " + Hex(client.Invoke(first, 2, kMethod, {{.type = 0x2011 /* VT_ARRAY | VT_UI1 */, .bytes = {1, 2}}})->hr));
  std::optional<Reply> state = client.Invoke(first, 1, kMethod, {});
  Print("GetState " + Hex(state->hr) + " " + std::to_string(state->result.integer));
  // The last order is answered last: anything refused before it would
  // have been heard by then.
  while (heard.texts.size() < std::size(orders) && client.ServeCallback()) {
  }
  int number = 0;
  for (const auto& [sink, text] : heard.texts) {
    Keep(folder / ("answer" + std::to_string(++number) + ".xml"), text);
    std::string line = sink == first_sink ? "first" : sink == second_sink ? "second" : "?";
    for (std::size_t at = text.find("<Response"); at != std::string::npos; at = text.find("<Response", at + 1))
      line += " " + Attribute(text.substr(at), "Id");
    if (text.find("<Result") != std::string::npos) line += " " + Attribute(text.substr(text.find("<Result")), "HRESULT");
    Print(line);
  }
  return 0;
}

// "<Id>:<HRESULT or ->:<storages>" for each Response of the answer.
std::string Responses(const std::string& text) {
  std::string line;
  for (std::size_t at = text.find("<Response"); at != std::string::npos; at = text.find("<Response", at + 1)) {
    const std::size_t end = std::min(text.find("</Response>", at), text.size());
    const std::string response = text.substr(at, end - at);
    const std::size_t result = response.find("<Result");
    std::size_t storages = 0;
    for (std::size_t s = response.find("<KeloStorage"); s != std::string::npos; s = response.find("<KeloStorage", s + 1))
      ++storages;
    line += " " + Attribute(response, "Id") + ":" +
            (result == std::string::npos ? "-" : Attribute(response.substr(result), "HRESULT")) + ":" +
            std::to_string(storages);
  }
  return line;
}

bool IsNotification(const std::string& text) { return text.find("<Notification") != std::string::npos; }

int Ask(RemoteClient& client, const std::filesystem::path& folder, const std::vector<std::string>& orders) {
  const std::uint32_t host = XmlHost(client).first;
  if (!host) return 1;
  Heard heard;
  heard.Listen(client);
  for (const std::string& order : orders) {
    std::optional<Reply> asked = client.Invoke(host, 2, kMethod, {Text(order)});
    if (!asked || asked->hr != 0) return 1;
  }
  // The records' notifications come on the same event, between the
  // answers: they are told after them, each by its type.
  const auto answers = [&] {
    return std::count_if(heard.texts.begin(), heard.texts.end(),
                         [](const auto& text) { return !IsNotification(text.second); });
  };
  while (answers() < static_cast<std::ptrdiff_t>(orders.size()) && client.ServeCallback()) {
  }
  int number = 0;
  std::vector<std::string> notes;
  for (const auto& [sink, text] : heard.texts) {
    if (IsNotification(text)) {
      Keep(folder / ("note" + std::to_string(notes.size() + 1) + ".xml"), text);
      notes.push_back("note " + Attribute(text, "Type"));
      continue;
    }
    Keep(folder / ("answer" + std::to_string(++number) + ".xml"), text);
    Print("answer" + Responses(text));
  }
  for (const std::string& note : notes) Print(note);
  return answers() == static_cast<std::ptrdiff_t>(orders.size()) ? 0 : 1;
}

int Notes(RemoteClient& client, const std::filesystem::path& folder, std::size_t count) {
  if (!XmlHost(client).first) return 1;
  Heard heard;
  heard.Listen(client);
  Print("listening");
  while (heard.texts.size() < count && client.ServeCallback()) {
  }
  int number = 0;
  for (const auto& [sink, text] : heard.texts) {
    Keep(folder / ("note" + std::to_string(++number) + ".xml"), text);
    Print("note " + Attribute(text, "Type") + (text.find("Name=\"Device\"") != std::string::npos ? " Device" : ""));
  }
  return heard.texts.size() == count ? 0 : 1;
}

int Identify(RemoteClient& client, const std::vector<std::string>& paths) {
  const std::uint32_t records = Records(client);
  if (!records) return 1;
  for (const std::string& path : paths) {
    const std::uint32_t record = Object(client.Invoke(records, 0x10, kMethod, {Text(path)}));
    const std::uint32_t device = Object(client.Invoke(record, 0x40, kMethod, {}));
    std::optional<Reply> text = client.Invoke(device, 0x12, kMethod, {});
    Print(std::filesystem::path(path).filename().string() + " " + Hex(text ? text->hr : -1) + " [" +
          (text ? text->result.text : std::string()) + "]");
    client.Release(device);
    client.Release(record);
  }
  return 0;
}

// The program the server's class is registered with, or empty.
std::string LocalServer() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{A6BE6575-6B04-4F84-A433-8A5CF337121F}\\LocalServer32", 0, KEY_READ,
                    &key) != ERROR_SUCCESS)
    return std::string();
  char text[4096] = {};
  DWORD size = sizeof text - 1;
  DWORD type = 0;
  const bool read = RegQueryValueExA(key, "", nullptr, &type, reinterpret_cast<BYTE*>(text), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return read && type == REG_SZ ? std::string(text) : std::string();
}

int Start(const std::string& socket) {
  const std::string program = LocalServer();
  if (program.empty()) return 1;
  pid_t started = 0;
  std::optional<RemoteClient> client =
      RemoteClient::ConnectOrStart(socket, {program, "-Automation"}, std::chrono::seconds(60), &started);
  if (!client || started <= 0) return 1;
  std::optional<Reply> created = client->Create(kServerClass);
  Print(std::string("started ") + (created && created->hr == 0 ? "served" : "refused"));
  if (created && created->hr == 0) client->Release(created->handle);
  int status = -1;
  if (::waitpid(started, &status, 0) != started) return 1;
  Print("ended " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  if (std::string(argv[2]) == "start") return Start(argv[1]);
  std::optional<RemoteClient> client = RemoteClient::Connect(argv[1]);
  const std::string mode = argv[2];
  if (!client) {
    Print("refused");
    return 3;
  }
  if (mode == "walk") return Walk(*client, std::vector<std::string>(argv + 3, argv + argc));
  if (mode == "refusals" && argc == 5) return Refusals(*client, argv[3], argv[4]);
  if (mode == "pdf" && argc == 4) return Pdf(*client, argv[3]);
  if (mode == "orders" && argc == 4) return Orders(*client, argv[3]);
  if (mode == "ask" && argc >= 5) return Ask(*client, argv[3], std::vector<std::string>(argv + 4, argv + argc));
  if (mode == "notes" && argc == 5) return Notes(*client, argv[3], std::strtoul(argv[4], nullptr, 10));
  if (mode == "identify") return Identify(*client, std::vector<std::string>(argv + 3, argv + argc));
  if (mode == "release" && argc == 4) return Release(*client, argv[3]);
  if (mode == "record" && argc == 4) return Record(*client, std::atoi(argv[3]));
  if (mode == "alarm" && argc == 4) return Alarm(*client, std::atoi(argv[3]));
  if (mode == "listen" && argc == 5) return Listen(*client, std::atoi(argv[3]), std::atoi(argv[4]));
  if (mode == "hang") {
    if (!AdviseCollections(*client, 1)) return 1;
    Print("listening");
    for (;;) ::pause();
  }
  if (mode == "hang-xml") {
    if (!XmlHost(*client).first) return 1;
    Print("listening");
    for (;;) ::pause();
  }
  if (mode == "hold") {
    std::optional<Reply> created = client->Create(kServerClass);
    if (!created || created->hr != 0) {
      Print("refused");
      return 3;
    }
    Print("held");
    for (;;) ::pause();
  }
  return 2;
}
