/*
 * Runs the server and its clients mostly inside one test process, over sockets in temporary
 * folders, and checks both what a client is answered and what the server still holds afterwards. A
 * small echo object stands behind most tests, and its instances are counted globally so that a
 * leaked reference shows when a test is torn down. The later tests add an event source with sinks,
 * where calls travel from the server back to the clients. Server work happens on other threads, so
 * effects with no answer to mark them are polled up to a bound, while effects that come before an
 * answer are checked directly.
 */
#include "platform/com/remote/server.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <cerrno>
#include <gtest/gtest.h>

#include "platform/com/com_object.h"
#include "platform/com/remote/testing/dispatch_stub.h"
#include "platform/com/connection_point.h"
#include "platform/com/remote/client.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::com::remote {
namespace {

constexpr GUID kEchoClass = {0x6b1f0a01, 0x1c2d, 0x4e3f, {0x9a, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}};
constexpr GUID kOtherClass = {0x6b1f0a02, 0x1c2d, 0x4e3f, {0x9a, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}};

enum Member : DISPID { kEcho = 1, kAnswerByReference = 2, kChild = 3, kFail = 4 };

// Atomic because objects are made and destroyed on the server's threads while the test thread
// reads the count.
std::atomic<int> g_echo_objects{0};

// Answers its argument, a new object, or an error with a description.
class CEcho : public testing::DispatchStub<> {
 public:
  CEcho() { ++g_echo_objects; }
  // Looks up each name by itself: one unknown name fails the whole call, yet the others keep their
  // ids. Asking for "Echo" and "X" fills 1 and DISPID_UNKNOWN and returns DISP_E_UNKNOWNNAME. The
  // comparison is case-sensitive.
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    static const std::pair<std::u16string_view, DISPID> members[] = {
        {u"Echo", kEcho}, {u"AnswerByReference", kAnswerByReference}, {u"Child", kChild}, {u"Fail", kFail}};
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      for (auto [name, id] : members) ids[i] = name == names[i] ? id : ids[i];
      if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO* error,
                 UINT*) override {
    switch (id) {
      case kEcho:
        // The count is tested first, so rgvarg[0] is read only when it exists. VariantCopy gives
        // the result its own string, array or reference, so argument and result can be cleared
        // independently.
        return params->cArgs == 1 ? VariantCopy(result, &params->rgvarg[0]) : DISP_E_BADPARAMCOUNT;
      case kAnswerByReference: {
        VARIANT& slot = params->rgvarg[0];
        // The type must match exactly, because pbstrVal is the valid union member only for a
        // string by reference.
        if (slot.vt != (VT_BYREF | VT_BSTR)) return DISP_E_TYPEMISMATCH;
        // The slot owns its string, so the old one is freed before the pointer is overwritten;
        // otherwise it would leak.
        SysFreeString(*slot.pbstrVal);
        *slot.pbstrVal = SysAllocString(u"answer");
        return S_OK;
      }
      case kChild:
        result->vt = VT_DISPATCH;
        // Detach hands the new object's single reference to the result, and whoever clears the
        // result releases it.
        result->pdispVal = MakeComObject<CEcho>().Detach();
        return S_OK;
      case kFail:
        // The description becomes the caller's to free. The error record counts only together with
        // DISP_E_EXCEPTION, so the access code travels in scode and not as the return value.
        error->bstrDescription = SysAllocString(u"refused on purpose");
        error->scode = E_ACCESSDENIED;
        return DISP_E_EXCEPTION;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

 protected:
  ~CEcho() override { --g_echo_objects; }
};

class RemoteServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(server_.Start(), S_OK); }
  // Stop comes first because it releases what connections still hold; only then does a count above
  // zero mean a leaked reference.
  void TearDown() override {
    server_.Stop();
    EXPECT_EQ(g_echo_objects, 0);
  }

  // Static and without captures, so it can be used in the initializer of server_ and by tests that
  // build a second server.
  static RemoteServer::ClassFactory EchoOnly() {
    return [](const GUID& clsid) -> CComPtr<IDispatch> {
      if (clsid != kEchoClass) return nullptr;
      // The returned pointer takes its own reference before the temporary from MakeComObject drops
      // the first one at the end of the statement.
      return CComPtr<IDispatch>(MakeComObject<CEcho>().Get());
    };
  }
  // Throws instead of asserting, since a fatal gtest assertion can only be used in a function that
  // returns void.
  RemoteClient Connect() {
    std::optional<RemoteClient> client = RemoteClient::Connect(socket_path_);
    if (!client) throw std::runtime_error("no server at " + socket_path_);
    return std::move(*client);
  }
  // Answers 0 when the creation failed; the test that receives a child object likewise takes 0 as
  // no handle.
  std::uint32_t CreateEcho(RemoteClient& client) {
    std::optional<Reply> created = client.Create(kEchoClass);
    EXPECT_TRUE(created && created->hr == S_OK);
    return created ? created->handle : 0;
  }

  // The order of these three members matters: the path is built from the folder and the server
  // from the path, and destruction in reverse ends the server before its folder goes.
  kelo::sys::testing::TempFolder folder_{"kelo_remote"};
  std::string socket_path_ = (folder_ / "kelo" / "automation").string();
  RemoteServer server_{socket_path_, ::getuid(), EchoOnly()};
};

TEST_F(RemoteServerTest, EveryValueKindCrossesBothWays) {
  RemoteClient client = Connect();
  std::uint32_t echo = CreateEcho(client);
  // Covers sign and width: -5 must stay negative, 0xFFFFFFFF must not turn into -1, and the error
  // code is cast to 32 bits first so that it is compared as a negative number. The text literal is
  // split after \xBC because the following "f" would otherwise be read as another hex digit.
  const WireValue values[] = {
      {.type = VT_EMPTY},
      {.type = VT_NULL},
      {.type = VT_I4, .integer = -5},
      {.type = VT_UI4, .integer = 0xFFFFFFFF},
      {.type = VT_BOOL, .integer = -1},
      {.type = VT_ERROR, .integer = static_cast<std::int32_t>(DISP_E_PARAMNOTFOUND)},
      {.type = VT_DATE, .date = 45000.75},
      {.type = VT_BSTR, .text = "Pr\xC3\xBC" "fung \xE2\x9C\x93"},
      {.type = VT_BSTR, .text = ""},
      {.type = VT_ARRAY | VT_UI1, .bytes = {0, 1, 255}},
      {.type = VT_DISPATCH, .handle = echo},
  };
  for (const WireValue& value : values) {
    std::optional<Reply> reply = client.Invoke(echo, kEcho, DISPATCH_METHOD, {value});
    ASSERT_TRUE(reply) << value.type;
    EXPECT_EQ(reply->hr, S_OK) << value.type;
    // For the object value this also demands the same handle back, so the server has to recognise
    // an object the connection already holds.
    EXPECT_EQ(reply->result, value) << value.type;
  }
  // Still one after the object went out and came back: the count is of held objects, not of the
  // references a client has to them.
  EXPECT_EQ(server_.LiveObjectCount(), 1u);
}

TEST_F(RemoteServerTest, WhileTheCreationCheckRefusesAClassTheClientGetsItsCodeAndNothingIsMade) {
  const std::string path = (folder_ / "checked" / "automation").string();
  RemoteServer checked(path, ::getuid(), EchoOnly());
  // Read by the check on a server thread while the test changes it, hence atomic.
  std::atomic<bool> off{true};
  checked.SetCreationCheck([&](const GUID& clsid) { return off && clsid == kEchoClass ? E_ABORT : S_OK; });
  ASSERT_EQ(checked.Start(), S_OK);
  std::optional<RemoteClient> client = RemoteClient::Connect(path);
  ASSERT_TRUE(client);
  std::optional<Reply> refused = client->Create(kEchoClass);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->hr, E_ABORT);
  EXPECT_EQ(checked.LiveObjectCount(), 0u);
  EXPECT_EQ(g_echo_objects, 0);
  off = false;
  std::optional<Reply> made = client->Create(kEchoClass);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->hr, S_OK);
  EXPECT_EQ(checked.LiveObjectCount(), 1u);
  client.reset();
  // The check refers to off, which is destroyed before checked is, so the server is stopped while
  // off still exists.
  checked.Stop();
}

TEST_F(RemoteServerTest, NamesInOutArgumentsAndErrorsReachTheClient) {
  RemoteClient client = Connect();
  std::uint32_t echo = CreateEcho(client);
  // The ids must come back in the order asked, here 2 and then 4.
  std::optional<Reply> ids = client.GetIDsOfNames(echo, {"AnswerByReference", "Fail"});
  ASSERT_TRUE(ids);
  EXPECT_EQ(ids->dispids, (std::vector<LONG>{kAnswerByReference, kFail}));
  EXPECT_EQ(client.GetIDsOfNames(echo, {"Nothing"})->hr, DISP_E_UNKNOWNNAME);

  std::optional<Reply> answered =
      client.Invoke(echo, kAnswerByReference, DISPATCH_METHOD, {{.type = VT_BYREF | VT_BSTR, .text = "question"}});
  // One by-reference argument went in, so one value comes back, and it carries the plain string
  // type without VT_BYREF.
  ASSERT_TRUE(answered && answered->byref.size() == 1);
  EXPECT_EQ(answered->byref[0], (WireValue{.type = VT_BSTR, .text = "answer"}));

  std::optional<Reply> failed = client.Invoke(echo, kFail, DISPATCH_METHOD, {});
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->hr, DISP_E_EXCEPTION);
  EXPECT_EQ(failed->description, "refused on purpose");
}

TEST_F(RemoteServerTest, ObjectsAnsweredAreHeldUntilReleasedThenCallsAreDisconnected) {
  RemoteClient client = Connect();
  std::uint32_t echo = CreateEcho(client);
  std::optional<Reply> child = client.Invoke(echo, kChild, DISPATCH_METHOD, {});
  ASSERT_TRUE(child && child->result.type == VT_DISPATCH && child->result.handle != 0);
  std::uint32_t handle = child->result.handle;
  // Two objects are held, the echo and its child, and the next line confirms that two instances
  // really exist.
  EXPECT_EQ(server_.LiveObjectCount(), 2u);
  EXPECT_EQ(g_echo_objects, 2);

  EXPECT_EQ(client.Release(handle)->hr, S_OK);
  // No waiting is needed: the release is answered only after the object has left the table, and
  // the instance count has dropped by then too.
  EXPECT_EQ(server_.LiveObjectCount(), 1u);
  EXPECT_EQ(g_echo_objects, 1);
  // A released handle is an ordinary failed answer, not a broken connection: the release below
  // still gets a reply.
  EXPECT_EQ(client.Invoke(handle, kEcho, DISPATCH_METHOD, {{.type = VT_I4}})->hr, RPC_E_DISCONNECTED);
  EXPECT_EQ(client.Release(handle)->hr, RPC_E_DISCONNECTED);
  // A handle is this connection's own: another client cannot reach it.
  RemoteClient other = Connect();
  EXPECT_EQ(other.Invoke(echo, kEcho, DISPATCH_METHOD, {{.type = VT_I4}})->hr, RPC_E_DISCONNECTED);
}

TEST_F(RemoteServerTest, OnlyClassesWithAClassObjectAreCreated) {
  RemoteClient client = Connect();
  std::optional<Reply> created = client.Create(kOtherClass);
  ASSERT_TRUE(created);
  // The factory returned null for this class, which the client sees as a class that is not
  // registered.
  EXPECT_EQ(created->hr, REGDB_E_CLASSNOTREG);
  EXPECT_EQ(server_.LiveObjectCount(), 0u);
}

TEST_F(RemoteServerTest, TheSocketAndItsFolderAreTheUsersAlone) {
  struct stat folder {}, socket {};
  ASSERT_EQ(::stat((folder_ / "kelo").c_str(), &folder), 0);
  ASSERT_EQ(::stat(socket_path_.c_str(), &socket), 0);
  // The mask strips the file type bits, leaving only the permissions to compare.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(socket.st_mode & 0777, 0600u);

  std::filesystem::create_directory(folder_ / "open");
  // Set explicitly because the process umask may have narrowed the mode when the folder was
  // created. An existing folder that others can enter makes Start fail; it is not tightened.
  std::filesystem::permissions(folder_ / "open", std::filesystem::perms(0755));
  RemoteServer exposed((folder_ / "open" / "automation").string(), ::getuid(), EchoOnly());
  EXPECT_EQ(exposed.Start(), E_ACCESSDENIED);
}

TEST_F(RemoteServerTest, APeerOfAnotherUserIsClosedBeforeItCreatesAnything) {
  std::string path = (folder_ / "kelo" / "other").string();
  // Expecting a uid one above our own makes this same process count as another user's peer, so no
  // second account is needed.
  RemoteServer guarded(path, ::getuid() + 1, EchoOnly());
  ASSERT_EQ(guarded.Start(), S_OK);
  std::optional<RemoteClient> client = RemoteClient::Connect(path);
  // Connecting itself succeeds, as the uid is compared only after the connection is accepted. The
  // refusal shows at the first request, which gets no reply at all.
  ASSERT_TRUE(client);
  EXPECT_FALSE(client->Create(kEchoClass));
  EXPECT_EQ(guarded.LiveObjectCount(), 0u);
  EXPECT_EQ(g_echo_objects, 0);
}

// Raw bytes on a socket of their own; the server's answer is to close it.
bool ClosedAfterSending(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::optional<RemoteClient> raw = RemoteClient::Connect(path);
  // RemoteClient serves only to open the socket. A partial send counts as failure, and
  // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a signal that would end
  // the test program.
  if (!raw || ::send(raw->fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
    return false;
  ::shutdown(raw->fd(), SHUT_WR);
  // Without a receive timeout a server that kept the connection open would hang the test; with it
  // recv fails with another errno and the result is false. The count goes into the seconds field,
  // so kEventBound must be expressed in seconds.
  timeval bound{static_cast<time_t>(kelo::sys::testing::kEventBound.count()), 0};
  ::setsockopt(raw->fd(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
  std::uint8_t any = 0;
  // A close with bytes still unread reaches the peer as a reset.
  ssize_t got = ::recv(raw->fd(), &any, 1, 0);
  // Zero is an orderly close. An answer byte would make got 1, which is not a close and fails the
  // check.
  return got == 0 || (got < 0 && errno == ECONNRESET);
}

TEST_F(RemoteServerTest, ABadFrameEndsItsOwnConnectionOnly) {
  RemoteClient good = Connect();
  std::uint32_t echo = CreateEcho(good);
  // Puts the four-byte little-endian length in front. Only the low byte is filled, so a payload
  // must stay under 256 bytes: {1, 0, 0} becomes 3, 0, 0, 0, 1, 0, 0.
  auto framed = [](std::vector<std::uint8_t> payload) {
    std::vector<std::uint8_t> frame = {static_cast<std::uint8_t>(payload.size()), 0, 0, 0};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
  };
  // One past the limit, split below into length bytes from the lowest up. The top byte is written
  // as 0, so this holds while the limit plus one fits in 24 bits.
  const std::uint32_t oversized = kMaxFrame + 1;
  const std::vector<std::uint8_t> bad_frames[] = {
      framed({0x77, 1, 2}),                                   // no such operation
      framed({1, 0, 0}),                                      // a creation cut short
      {0, 0, 0, 0},                                           // an empty frame
      {static_cast<std::uint8_t>(oversized), static_cast<std::uint8_t>(oversized >> 8),
       static_cast<std::uint8_t>(oversized >> 16), 0, 1},    // above the cap
      {0xFF, 0xFF, 0xFF, 0xFF},                               // a length of 4 GiB
  };
  for (const auto& bytes : bad_frames) {
    EXPECT_TRUE(ClosedAfterSending(socket_path_, bytes));
    // Asked after every bad frame, so a fault that spreads is pinned to the frame that caused it.
    std::optional<Reply> still = good.Invoke(echo, kEcho, DISPATCH_METHOD, {{.type = VT_I4, .integer = 9}});
    ASSERT_TRUE(still);
    EXPECT_EQ(still->result.integer, 9);
  }
  EXPECT_EQ(server_.LiveObjectCount(), 1u);
}

// The same faults as whole streams from another program.
TEST_F(RemoteServerTest, GarbageAndOversizedStreamsFromAnotherProgramEndTheirConnectionOnly) {
  RemoteClient good = Connect();
  std::uint32_t echo = CreateEcho(good);
  // The octal bytes 0, 0, 040, 0 read from the lowest up give 0x200000, that is 2097152, the same
  // number of zero bytes that follow.
  const std::string streams[] = {
      "head -c 65536 /dev/urandom",
      "{ printf '\\000\\000\\040\\000'; head -c 2097152 /dev/zero; }",  // a 2 MiB frame
  };
  for (const std::string& stream : streams) {
    kelo::sys::testing::RunCommand(stream + " | socat -t 30 - UNIX-CONNECT:" +
                                   kelo::sys::testing::Quoted(socket_path_) + " 2>/dev/null");
    // The server drops the connection on a thread of its own, so the test waits until only the
    // good client's connection is left.
    EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return server_.ConnectionCount() == 1; })) << stream;
    std::optional<Reply> still = good.Invoke(echo, kEcho, DISPATCH_METHOD, {{.type = VT_I4, .integer = 3}});
    ASSERT_TRUE(still) << stream;
    EXPECT_EQ(still->result.integer, 3);
  }
}

// The environment variable wins; otherwise the helper program is looked for beside the running
// test binary, found through /proc.
std::string BinFolder() {
  if (const char* bin = std::getenv("KELO_BIN_DIR")) return bin;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

TEST_F(RemoteServerTest, CallsRunWhereTheRunnerPutsThemAndAnswerDisconnectedWhenItDoesNot) {
  // Frees the socket path for the second server, so that Connect, which uses socket_path_, reaches
  // that one.
  server_.Stop();
  std::atomic<int> ran{0};
  std::atomic<bool> refuse{false};
  RemoteServer served{socket_path_, ::getuid(), EchoOnly()};
  served.SetCallRunner([&](const std::function<void()>& call) {
    // Returning before the counter rises keeps ran equal to the calls that were really carried
    // out.
    if (refuse) return false;
    ++ran;
    call();
    return true;
  });
  ASSERT_EQ(served.Start(), S_OK);
  RemoteClient client = Connect();
  std::uint32_t echo = CreateEcho(client);
  // The creation alone has gone through the runner so far.
  EXPECT_EQ(ran, 1);
  refuse = true;
  std::optional<Reply> refused = client.Invoke(echo, kEcho, DISPATCH_METHOD, {{.type = VT_I4, .integer = 1}});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->hr, RPC_E_DISCONNECTED);
  refuse = false;
  std::optional<Reply> echoed = client.Invoke(echo, kEcho, DISPATCH_METHOD, {{.type = VT_I4, .integer = 2}});
  ASSERT_TRUE(echoed);
  EXPECT_EQ(echoed->result.integer, 2);
  // The creation and the second echo; the refused call is not in the count. This is read before
  // Stop, since releasing the connection's objects goes through the runner as well.
  EXPECT_EQ(ran, 2);
  served.Stop();
  // Starting again on the same path shows that the other server gave it up, and leaves the
  // fixture's server running for TearDown as in the other tests.
  ASSERT_EQ(server_.Start(), S_OK);
}

TEST(RemoteActivation, AClientStartsTheProgramWhichEndsAfterTheLastHandle) {
  kelo::sys::testing::TempFolder folder("kelo_remote_start");
  std::string path = (folder / "kelo" / "automation").string();
  pid_t started = 0;
  // The started program is a child of this process, which is why its pid can be handed to waitpid
  // below.
  std::optional<RemoteClient> client = RemoteClient::ConnectOrStart(
      path, {BinFolder() + "/com_remote_test_server", path}, kelo::sys::testing::kEventBound, &started);
  ASSERT_TRUE(client);
  ASSERT_GT(started, 0);
  std::optional<Reply> first = client->Create(kEchoClass);
  // Two handles are needed to tell the release of one object from the release of the last one.
  std::optional<Reply> second = client->Create(kEchoClass);
  ASSERT_TRUE(first && second);
  std::optional<Reply> released = client->Release(first->handle);
  ASSERT_TRUE(released);
  EXPECT_EQ(released->hr, S_OK);
  int status = -1;
  // With WNOHANG, 0 means that the child exists and has not ended.
  EXPECT_EQ(::waitpid(started, &status, WNOHANG), 0) << "ended while a handle was held";
  // The answer to the last release still reaches the client.
  released = client->Release(second->handle);
  ASSERT_TRUE(released);
  EXPECT_EQ(released->hr, S_OK);
  // The poll that returns the pid also reaps the child and fills status, so the exit code is read
  // only after it.
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return ::waitpid(started, &status, WNOHANG) == started; }));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(RemoteServerTest, AClientKilledOutrightLeavesNoObjectBehind) {
  // Everything the child sends is made before the fork: after it the child
  // only uses system calls.
  Request create{.op = Op::kCreate, .clsid = kEchoClass};
  std::vector<std::uint8_t> payload = EncodeRequest(create);
  // Tells the parent when the child really holds an object; killing it earlier could leave nothing
  // to clean up and prove nothing.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    std::optional<RemoteClient> client = RemoteClient::Connect(socket_path_);
    std::vector<std::uint8_t> reply;
    // The byte is written only once the reply has been read, so by then the object is in the
    // server's table.
    if (client && WriteFrame(client->fd(), payload) && ReadFrame(client->fd(), reply)) {
      ssize_t told = ::write(ready[1], "1", 1);
      (void)told;
    }
    // The child must never run on into the parent's test code. The client is still in scope here,
    // so its connection stays open until the kill closes it without any goodbye.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char told = 0;
  EXPECT_EQ(::read(ready[0], &told, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(server_.LiveObjectCount(), 1u);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The table's count and the instances are awaited separately, as an entry gone from the count
  // does not by itself show that the destructor has run.
  EXPECT_TRUE(server_.WaitForLiveObjects(0, kelo::sys::testing::kEventBound));
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return g_echo_objects == 0; }));
}


constexpr GUID kSourceClass = {0x6b1f0a03, 0x1c2d, 0x4e3f, {0x9a, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}};
constexpr GUID kSourceEvents = {0x6b1f0a04, 0x1c2d, 0x4e3f, {0x9a, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}};
constexpr DISPID kRaise = 10;
constexpr DISPID kHappened = 20;

// Raises kHappened with its argument, from whatever thread calls it.
class CSource : public testing::DispatchStub<kelo::com::ConnectionPointContainerImpl> {
 public:
  CSource() { AddConnectionPoint(&events_); }
  HRESULT Raise(LONG value) {
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_I4;
    arg.lVal = value;
    DISPPARAMS params{&arg, nullptr, 1, 0};
    return events_.FireInvoke(kHappened, &params);
  }
  // Raises kHappened with a new object and a text by reference; answers
  // the text the sinks left.
  HRESULT RaiseWithObject(std::u16string* answer) {
    // Arguments lie in reverse order in DISPPARAMS: args[1] is the first one, the object, and
    // args[0] the second, the text. The client's handler sees the object as its args[0].
    VARIANT args[2];
    BSTR text = SysAllocString(u"");
    VariantInit(&args[0]);
    args[0].vt = VT_BYREF | VT_BSTR;
    args[0].pbstrVal = &text;
    VariantInit(&args[1]);
    args[1].vt = VT_DISPATCH;
    args[1].pdispVal = MakeComObject<CEcho>().Detach();
    DISPPARAMS params{args, nullptr, 2, 0};
    // A sink may replace the string through pbstrVal, so the text is read and freed through the
    // variable after the event, whatever it then points to.
    HRESULT hr = events_.FireInvoke(kHappened, &params);
    *answer = std::u16string(text, SysStringLen(text));
    SysFreeString(text);
    // Releases the reference that Detach gave to this argument. The other argument needs no
    // clearing, as it only points at text.
    VariantClear(&args[1]);
    return hr;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    // The count is tested before rgvarg[0] is touched, and lVal is valid only for the type checked
    // here.
    if (id != kRaise || params->cArgs != 1 || params->rgvarg[0].vt != VT_I4) return DISP_E_MEMBERNOTFOUND;
    return Raise(params->rgvarg[0].lVal);
  }

 protected:
  // Runs while events_ still exists, since members are destroyed only after the destructor's body.
  ~CSource() override { events_.DisconnectAll(); }

 private:
  kelo::com::ConnectionPoint events_{this, kSourceEvents};
};

// A client program's sink: what it heard.
class Heard {
 public:
  // The handler keeps a plain pointer to this object, so no event may reach the client once this
  // object is gone.
  RemoteClient::CallbackHandler Handler() {
    return [this](const Request& callback) {
      // Callbacks arrive on whichever thread serves the connection, while the test reads the
      // values from its own.
      kelo::MutexLock hold(lock_);
      if (callback.dispid == kHappened && callback.args.size() == 1) values_.push_back(callback.args[0].integer);
      return Reply{};
    };
  }
  std::vector<std::int64_t> values() {
    kelo::MutexLock hold(lock_);
    return values_;
  }

 private:
  kelo::Mutex lock_;
  std::vector<std::int64_t> values_ KELO_GUARDED_BY(lock_);
};

class RemoteEventsTest : public ::testing::Test {
 protected:
  // Far below the server's default of 5000 ms, so a client that never answers costs the test only
  // about 300 ms.
  static constexpr std::chrono::milliseconds kBound{300};

  void SetUp() override { ASSERT_EQ(server_.Start(), S_OK); }
  void TearDown() override {
    // Stop must precede the joins: a listener leaves its loop only when its connection ends, so
    // joining first would wait forever.
    server_.Stop();
    for (auto& listener : listeners_) listener.join();
  }
  // A connected client whose sink is advised on the one source.
  RemoteClient Advised(Heard* heard) {
    std::optional<RemoteClient> client = RemoteClient::Connect(socket_path_);
    if (!client) throw std::runtime_error("no server");
    std::optional<Reply> created = client->Create(kSourceClass);
    EXPECT_TRUE(created && created->hr == S_OK);
    source_handle_ = created ? created->handle : 0;
    std::optional<Reply> advised = client->Advise(source_handle_, kSourceEvents);
    EXPECT_TRUE(advised && advised->hr == S_OK);
    if (heard) client->SetCallbackHandler(heard->Handler());
    return std::move(*client);
  }
  // Answers the client's callbacks until its connection ends.
  void Listen(RemoteClient client) {
    listeners_.emplace_back([c = std::move(client)]() mutable {
      while (c.ServeCallback()) {
      }
    });
  }

  kelo::sys::testing::TempFolder folder_{"kelo_remote_events"};
  std::string socket_path_ = (folder_ / "kelo" / "automation").string();
  // The factory gives every client this same object, which is how one event reaches all their
  // sinks. Holding it here also lets a test raise events directly.
  CComPtr<CSource> source_ = MakeComObject<CSource>();
  std::uint32_t source_handle_ = 0;
  RemoteServer server_{socket_path_, ::getuid(),
                       [this](const GUID& clsid) -> CComPtr<IDispatch> {
                         return clsid == kSourceClass ? CComPtr<IDispatch>(source_.Get()) : nullptr;
                       },
                       kBound};
  std::vector<std::thread> listeners_;
};

TEST_F(RemoteEventsTest, EverySinkHearsTheEventAlsoWhileItsOwnCallRaisesIt) {
  Heard caller_heard, other_heard;
  RemoteClient caller = Advised(&caller_heard);
  // Saved now, because advising the second client overwrites source_handle_.
  std::uint32_t source = source_handle_;
  Listen(Advised(&other_heard));

  // No thread listens for the caller yet, so Invoke itself has to answer the event that arrives
  // while it waits for its reply.
  std::optional<Reply> raised = caller.Invoke(source, kRaise, DISPATCH_METHOD, {{.type = VT_I4, .integer = 5}});
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->hr, S_OK);
  EXPECT_EQ(caller_heard.values(), std::vector<std::int64_t>{5});
  EXPECT_EQ(other_heard.values(), std::vector<std::int64_t>{5});
  // Outside a call nobody would answer the caller's callbacks, so it gets a listening thread
  // before the next event.
  Listen(std::move(caller));
  EXPECT_EQ(source_->Raise(6), S_OK);  // from a thread of the program, not a client's call
  EXPECT_EQ(caller_heard.values(), (std::vector<std::int64_t>{5, 6}));
  EXPECT_EQ(other_heard.values(), (std::vector<std::int64_t>{5, 6}));
}

TEST_F(RemoteEventsTest, AClientThatNeverAnswersIsDisconnectedAfterTheBoundAndTheOthersStillHearIt) {
  // Advised first, so the event meets it before the attentive client.
  RemoteClient hung = Advised(nullptr);
  Heard heard;
  Listen(Advised(&heard));
  ASSERT_EQ(server_.ConnectionCount(), 2u);

  // The hung client's failure is the result of the whole event, although the other sink was still
  // reached.
  EXPECT_EQ(source_->Raise(7), RPC_E_DISCONNECTED);
  EXPECT_EQ(heard.values(), std::vector<std::int64_t>{7});
  EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return server_.ConnectionCount() == 1; }));
  // Each client held the source in its own table, so two entries fall to one when the hung
  // client's table is emptied.
  EXPECT_TRUE(server_.WaitForLiveObjects(1, kelo::sys::testing::kEventBound));

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(source_->Raise(8), S_OK);
  // Finishing within one bound shows that the lost sink is no longer waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, kBound);
  EXPECT_EQ(heard.values(), (std::vector<std::int64_t>{7, 8}));
  // What the hung client sees when it comes back: its connection has ended.
  EXPECT_FALSE(hung.Invoke(source_handle_, kRaise, DISPATCH_METHOD, {{.type = VT_I4}}));
}

TEST_F(RemoteEventsTest, AnEventHandsTheClientAnObjectItCallsAndTakesBackItsTextByReference) {
  RemoteClient client = Advised(nullptr);
  std::int64_t echoed = 0;
  bool released = false;
  RemoteClient* calling = &client;
  client.SetCallbackHandler([&](const Request& callback) {
    Reply reply;
    if (callback.args.size() != 2 || callback.args[0].type != VT_DISPATCH || callback.args[0].handle == 0) {
      reply.hr = E_INVALIDARG;
      return reply;
    }
    // A call from inside the callback: the server must answer it while the event that led here is
    // still waiting for its own reply.
    std::optional<Reply> echo =
        calling->Invoke(callback.args[0].handle, kEcho, DISPATCH_METHOD, {{.type = VT_I4, .integer = 41}});
    // -1 tells a missing reply apart from the initial 0, which would mean the handler never got
    // this far.
    echoed = echo ? echo->result.integer : -1;
    std::optional<Reply> release = calling->Release(callback.args[0].handle);
    released = release && release->hr == S_OK;
    reply.byref.push_back({.type = VT_BSTR, .text = "s3cret"});
    return reply;
  });
  // One round is enough, as the handler's own calls are completed within it.
  std::thread listener([&] { client.ServeCallback(); });
  std::u16string answer;
  EXPECT_EQ(source_->RaiseWithObject(&answer), S_OK);
  // Joining makes the plain variables written by the handler readable here without a lock.
  listener.join();
  EXPECT_EQ(echoed, 41);
  EXPECT_TRUE(released);
  EXPECT_EQ(answer, u"s3cret");
  // Only the source remains, so the object handed over with the event was released in full.
  EXPECT_TRUE(server_.WaitForLiveObjects(1, kelo::sys::testing::kEventBound));
}

}  // namespace
}  // namespace kelo::com::remote
