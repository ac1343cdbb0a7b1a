/*
 * Reads Java serialization streams byte by byte and raises open, leaf and close events for what
 * they hold. A header matcher starts each stream; then an explicit stack of frames follows the
 * grammar. The top frame asks for bytes, finds them in a shared buffer, and pushes a child or ends
 * with an outcome that its parent reads in its next step. Objects and arrays also keep their
 * events under their handle, so that a later reference can raise them again. Faults are only noted
 * where found; the run loop ends the stream, and the reader looks for the next header.
 */
#include "parsers/java_stream/java_stream_reader.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "parsers/java_stream/java_handles.h"

namespace kelo::parsers::java_stream {
namespace {

// AC stands only in the first place. That is why the matcher, after a mismatch, never has to fall
// back to more than one matched byte.
constexpr std::uint8_t kHeader[] = {0xAC, 0xED, 0x00, 0x05};
constexpr const char* kRefusedLine = "Java object stream refused: ";

// Content type codes.
constexpr std::uint8_t kTcNull = 0x70;
constexpr std::uint8_t kTcReference = 0x71;
constexpr std::uint8_t kTcClassDesc = 0x72;
constexpr std::uint8_t kTcObject = 0x73;
constexpr std::uint8_t kTcString = 0x74;
constexpr std::uint8_t kTcArray = 0x75;
constexpr std::uint8_t kTcClass = 0x76;
constexpr std::uint8_t kTcBlockData = 0x77;
constexpr std::uint8_t kTcEndBlockData = 0x78;
constexpr std::uint8_t kTcReset = 0x79;
constexpr std::uint8_t kTcBlockDataLong = 0x7A;
// The protocol's code 0x7B, an exception during writing, has no constant here: StartContent
// refuses it like an unknown code.
constexpr std::uint8_t kTcLongString = 0x7C;
constexpr std::uint8_t kTcProxyClassDesc = 0x7D;
constexpr std::uint8_t kTcEnum = 0x7E;

// Where the reader stands between streams.
enum class Mode {
  kFresh,    // after construction or Reset: one leading byte may come first
  kHeader,   // matching the rest of a header; a mismatch refuses
  kHunting,  // after a stream: passing bytes over until a header
  kStream,   // reading a stream
};

// Step sends each kind to its own function, so a new kind needs a case there as well.
enum class FrameKind {
  kTop,             // the stream's contents
  kAnnotation,      // content elements up to an end of block data
  kContent,         // one content element
  kDescSelector,    // a class descriptor, a reference to one, or null
  kClassDesc,
  kProxyDesc,
  kObject,
  kClassData,       // the data of one class of an object
  kArray,
  kEnum,
  kStringSelector,  // a string or a reference to one
};

// One level of the parse. All state that must outlive a wait for bytes lives here and not on the
// call stack, so the input may break off after any byte and go on later. The frame before it on
// the stack is its parent.
struct Frame {
  FrameKind kind;
  // The place to go on at in the kind's Step function; the numbers have a meaning only within that
  // function.
  int step = 0;
  bool in_list = false;        // kContent: an end of block data may end the list
  bool top = false;            // kContent: at the stream's top level
  std::uint8_t type = 0;       // kContent: type code; kArray: element type; field type being read
  std::int64_t handle = kNoHandle;
  std::int64_t desc = kNoHandle;
  // The number of fields, interfaces or elements the stream announced, with index counting those
  // done. Objects and class data use index alone and compare it with the size of their list.
  std::uint64_t count = 0;
  std::uint64_t index = 0;
  std::vector<std::int64_t> classes;  // kObject
  std::string name;                   // kClassDesc: field name being read
};

// What a frame hands its parent when it ends.
struct Outcome {
  // kNoHandle for a null, for block data and for a reference that did not resolve. The next Pop
  // overwrites the outcome, so a parent has to take what it needs in the step right after its
  // child ends.
  std::int64_t handle = kNoHandle;
  bool end_block = false;
  bool next_header = false;
};

}  // namespace

class CJavaStreamReader::Engine {
 public:
  Engine(JavaStreamListener& listener, LogSink log, const JavaStreamLimits& limits)
      : listener_(listener), log_(std::move(log)), limits_(limits) {}

  // Takes one byte according to the mode. In a stream, Run comes back only when the top frame
  // waits for more bytes or the stream is over, so each byte put here belongs to the leaf last
  // asked for.
  void Put(std::uint8_t byte) {
    switch (mode_) {
      case Mode::kFresh:
        header_at_ = 0;
        mode_ = Mode::kHeader;
        // A first byte other than AC is dropped and the header must start with the next one. An AC
        // falls through and counts as the first header byte itself.
        if (byte != kHeader[0]) return;  // the leading byte
        [[fallthrough]];
      case Mode::kHeader:
        if (byte != kHeader[header_at_]) {
          mode_ = Mode::kHunting;
          header_at_ = 0;
          Log(kRefusedLine + std::string("no stream header (AC ED 00 05) at the start"));
          return;
        }
        if (++header_at_ == sizeof kHeader) BeginStream();
        return;
      case Mode::kHunting:
        if (byte == kHeader[header_at_]) {
          if (++header_at_ == sizeof kHeader) BeginStream();
          return;
        }
        // The byte that broke the match may itself start a header. With AC AC ED 00 05 the second
        // AC fails against ED but sets the position to 1, and ED 00 05 then completes the header.
        header_at_ = byte == kHeader[0] ? 1 : 0;
        if (report_passed_over_) {
          // Cleared at once, so a long run of foreign bytes gives one log line and not one for
          // each byte.
          report_passed_over_ = false;
          Log("bytes after the end of a stream are passed over up to the next stream header");
        }
        return;
      case Mode::kStream:
        leaf_.push_back(static_cast<char>(byte));
        Run();
        return;
    }
  }

  // A stream being read is ended first, so that the listener gets its OnStreamEnd. EndStream
  // leaves the reader hunting; the lines after it put it back to the fresh state, where a leading
  // byte is allowed again.
  void Reset() {
    if (mode_ == Mode::kStream) EndStream(JavaStreamEnd::kReset);
    mode_ = Mode::kFresh;
    header_at_ = 0;
  }

  bool InStream() const { return mode_ == Mode::kStream; }
  // Counts the capacity of the leaf buffer, not its length, since that is the memory really held.
  std::size_t KeptBytes() const { return kept_bytes_ + leaf_.capacity(); }
  std::size_t Depth() const { return frames_.size(); }

 private:
  // --- the stream and its end --------------------------------------------

  void BeginStream() {
    ClearStream();
    mode_ = Mode::kStream;
    listener_.OnStreamBegin();
    Push(Frame{FrameKind::kTop});
    // Runs at once, without a stream byte: the top frame pushes its first content frame, which
    // asks for the type byte. Without this, need_ would be unset when the next byte arrives.
    Run();
  }

  void EndStream(JavaStreamEnd end) {
    // Taken before ClearStream sets the counter to zero. The mode too is changed before the
    // listener is called, so InStream is already false inside OnStreamEnd.
    const std::size_t open = open_events_;
    ClearStream();
    mode_ = Mode::kHunting;
    header_at_ = 0;
    // A stream that ended whole leaves nothing behind; what follows it
    // and is no stream would be lost without a word.
    report_passed_over_ = end == JavaStreamEnd::kComplete || end == JavaStreamEnd::kNextHeader;
    listener_.OnStreamEnd(end, open);
  }

  // Drops everything that belongs to one stream. Handles, kept events and counters have to go
  // together, because kept events name their class and value by index into the handle table.
  void ClearStream() {
    frames_.clear();
    handles_.clear();
    recording_.clear();
    leaf_.clear();
    leaf_.shrink_to_fit();
    need_.reset();
    refusal_.reset();
    open_events_ = 0;
    kept_bytes_ = 0;
    kept_parts_ = 0;
    replayed_ = 0;
  }

  // Marks the stream refused; the run loop ends it once the frame that
  // found the fault has returned.
  void Refuse(std::string reason) {
    // The first reason stays; a later fault in the same step does not replace it.
    if (!refusal_) refusal_ = std::move(reason);
  }

  bool Refused() const { return refusal_.has_value(); }

  void Log(const std::string& text) const {
    if (log_) log_(text);
  }

  // --- the run loop ------------------------------------------------------

  // Steps the top frame until it waits for bytes, the stream ends or a
  // fault is found.
  void Run() {
    while (!frames_.empty()) {
      // A need of zero bytes is met at once, so an empty string or an empty block goes on without
      // waiting for the next byte. With no need set, the top frame is simply stepped again, which
      // lets a step just change its number and return.
      if (need_ && leaf_.size() < *need_) return;
      need_.reset();
      Step(frames_.back());
      if (Refused()) {
        // Logged before EndStream, which clears the reason.
        Log(kRefusedLine + *refusal_);
        EndStream(JavaStreamEnd::kRefused);
        return;
      }
      if (ended_) {
        const bool next_header = ended_ == JavaStreamEnd::kNextHeader;
        EndStream(*ended_);
        ended_.reset();
        // EndStream has set the position to 0, so this must come after it. The AC is already
        // consumed, and ED 00 05 alone completes the header.
        if (next_header) header_at_ = 1;  // its first byte was the type byte
        return;
      }
    }
  }

  // Asks for count bytes; the frame's next step finds them in leaf_.
  void Need(std::uint64_t count, std::uint64_t cap, const char* what) {
    // Checked before any memory is reserved, so a huge announced length costs nothing. The cap
    // comes first: once count is known to be within it, the sum with the kept bytes is formed.
    if (count > cap || kept_bytes_ + count > limits_.max_kept_bytes) {
      Refuse(std::string(what) + " of " + std::to_string(count) + " bytes is past the reader's bound");
      return;
    }
    const auto length = static_cast<std::size_t>(count);
    leaf_.clear();
    // Lets go of a buffer much larger than the next leaf. After a string of a megabyte, a request
    // for 1 byte finds a capacity over 66 and asks for the memory back; small differences keep the
    // buffer and save the allocation.
    if (leaf_.capacity() > 2 * length + 64) leaf_.shrink_to_fit();
    leaf_.reserve(length);
    need_ = length;
  }
  // For the fixed widths of the format: the count is its own cap, so only the bound on kept bytes
  // can refuse it.
  void Need(std::size_t count) { Need(count, count, "a value"); }

  void Push(Frame frame) {
    if (frames_.size() >= limits_.max_depth) {
      Refuse("nesting deeper than " + std::to_string(limits_.max_depth) + " frames");
      return;
    }
    // May move the whole stack, which leaves the caller's Frame reference dangling. Callers
    // therefore set step and index before they push and do not touch the frame afterwards.
    frames_.push_back(std::move(frame));
  }

  // Destroys the frame that is running, so the caller must return right away. The outcome is taken
  // by value and may be built from that frame or from outcome_ itself.
  void Pop(Outcome outcome = {}) {
    outcome_ = outcome;
    frames_.pop_back();
  }

  void Step(Frame& frame) {
    switch (frame.kind) {
      case FrameKind::kTop: return StepTop(frame);
      case FrameKind::kAnnotation: return StepAnnotation(frame);
      case FrameKind::kContent: return StepContent(frame);
      case FrameKind::kDescSelector: return StepDescSelector(frame);
      case FrameKind::kClassDesc: return StepClassDesc(frame);
      case FrameKind::kProxyDesc: return StepProxyDesc(frame);
      case FrameKind::kObject: return StepObject(frame);
      case FrameKind::kClassData: return StepClassData(frame);
      case FrameKind::kArray: return StepArray(frame);
      case FrameKind::kEnum: return StepEnum(frame);
      case FrameKind::kStringSelector: return StepStringSelector(frame);
    }
  }

  // --- events --------------------------------------------------------------

  void Deliver(const JavaStreamEvent& event) {
    // Leaf events leave the count alone. What is still open when the stream ends goes to
    // OnStreamEnd, so the listener learns how many opens had no close.
    if (event.flags == kJavaEventOpen) ++open_events_;
    if (event.flags == kJavaEventClose && open_events_ > 0) --open_events_;
    listener_.OnEvent(event);
  }

  // Hands the event out and keeps it with the object or array being read,
  // for a later reference's replay.
  void Emit(const JavaStreamEvent& event, const JavaEventSource& source = {}) {
    if (Refused()) return;
    Deliver(event);
    // Outside any object or array nothing is kept: no handle would own the event, and a reference
    // replays only what lies under its own handle.
    if (recording_.empty()) return;
    JavaKeptEvent kept;
    kept.flags = static_cast<std::uint8_t>(event.flags);
    kept.has_element_type = event.element_type.has_value();
    kept.element_type = event.element_type.value_or(0);
    kept.has_field_type = event.field_type.has_value();
    kept.field_type = event.field_type.value_or(0);
    kept.has_name = event.class_name.has_value() || event.field_name.has_value();
    kept.desc = source.desc;
    // -1 marks a class name, any other number the field within the class. The kept event holds
    // these indexes instead of the text, which is stored once in the class descriptor.
    kept.field = event.field_name ? source.field : -1;
    if (event.value) {
      kept.has_value = true;
      kept.kind = event.value->kind;
      kept.value_handle = source.value_handle;
      // The four raw bytes of a reference that did not resolve are packed into the number: 00 7E
      // 00 09 is kept as 0x007E0009, and Rebuild takes it apart again from the highest byte down.
      kept.number = kept.kind == JavaValueKind::kBytes ? BigEndian(event.value->bytes, 4) : event.value->number;
      kept.real = event.value->real;
    }
    Keep(kept);
  }

  // The reverse of Emit: names and handle values are looked up again by index. Those indexes hold
  // because a reset empties the handle table together with the events stored in it.
  JavaStreamEvent Rebuild(const JavaKeptEvent& kept) const {
    JavaStreamEvent event;
    event.flags = kept.flags;
    if (kept.has_element_type) event.element_type = kept.element_type;
    if (kept.has_field_type) event.field_type = kept.field_type;
    if (kept.has_name) {
      const JavaClassDesc& desc = handles_[static_cast<std::size_t>(kept.desc)].desc;
      if (kept.field < 0) event.class_name = desc.name;
      else event.field_name = desc.fields[static_cast<std::size_t>(kept.field)].name;
    }
    if (kept.has_value) {
      JavaValue value;
      // A value that belongs to a handle, such as a string, is stored only there. Replaying it
      // copies it into the event but keeps no second copy in the reader.
      if (kept.value_handle != kNoHandle) {
        value = handles_[static_cast<std::size_t>(kept.value_handle)].value;
      } else {
        value.kind = kept.kind;
        value.number = kept.number;
        value.real = kept.real;
        if (kept.kind == JavaValueKind::kBytes) {
          for (int shift = 24; shift >= 0; shift -= 8) value.bytes += static_cast<char>((kept.number >> shift) & 0xFF);
        }
      }
      event.value = std::move(value);
    }
    event.replayed = true;
    return event;
  }

  void Keep(const JavaKeptEvent& kept) {
    if (recording_.empty() || !Count(1, sizeof kept)) return;
    handles_[static_cast<std::size_t>(recording_.back())].events.push_back(kept);
  }

  // Adds first and compares afterwards, so exactly the limit is still allowed. Going past it
  // refuses the stream, and the counters start from zero with the next one.
  bool Count(std::size_t parts, std::size_t bytes) {
    kept_parts_ += parts;
    kept_bytes_ += bytes;
    if (kept_parts_ > limits_.max_parts) {
      Refuse("more than " + std::to_string(limits_.max_parts) + " kept parts");
      return false;
    }
    if (kept_bytes_ > limits_.max_kept_bytes) {
      Refuse("more than " + std::to_string(limits_.max_kept_bytes) + " kept bytes");
      return false;
    }
    return true;
  }

  static JavaStreamEvent OpenElement(std::uint8_t type) {
    JavaStreamEvent event;
    event.flags = kJavaEventOpen;
    event.element_type = type;
    return event;
  }

  static JavaStreamEvent CloseWith(JavaValue value) {
    JavaStreamEvent event;
    event.flags = kJavaEventClose;
    event.value = std::move(value);
    return event;
  }

  // --- handles -------------------------------------------------------------

  std::int64_t AddHandle(JavaHandleKind kind) {
    if (handles_.size() >= limits_.max_handles) {
      Refuse("more than " + std::to_string(limits_.max_handles) + " handles");
      return kNoHandle;
    }
    // Counted before the entry is made. Callers that go on to use the index have to look at
    // Refused first, because kNoHandle is no valid index.
    if (!Count(1, sizeof(JavaHandle))) return kNoHandle;
    handles_.push_back(JavaHandle{kind, {}, {}, {}});
    return static_cast<std::int64_t>(handles_.size() - 1);
  }

  // Handles on the wire count up from kBaseHandle: that value gives index 0, and with two handles
  // in the table kBaseHandle + 2 gives kNoHandle. This works only if the reader adds its handles
  // in the same order as the writer, including those for strings it has no use for.
  std::int64_t Resolve(const std::string& bytes) const {
    const std::uint64_t wire = BigEndian(bytes, 4);
    if (wire < kBaseHandle || wire - kBaseHandle >= handles_.size()) return kNoHandle;
    return static_cast<std::int64_t>(wire - kBaseHandle);
  }

  JavaHandle* HandleAt(std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= handles_.size()) return nullptr;
    return &handles_[static_cast<std::size_t>(index)];
  }

  // Opens the kept events of an object or array being read; the enclosing
  // one keeps the place where they belong.
  void StartKeeping(std::int64_t handle) {
    if (handle == kNoHandle) return;
    JavaKeptEvent place;
    place.expand = handle;
    // The place must be kept before the handle is pushed, so that it lands with the enclosing
    // object. Take A with a field holding object B: A keeps open class, open field, open element,
    // the place of B, close element, close field, close class, and what B raises lies only under
    // B.
    Keep(place);
    recording_.push_back(handle);
  }

  void StopKeeping(std::int64_t handle) {
    if (!recording_.empty() && recording_.back() == handle) recording_.pop_back();
  }

  // --- replay --------------------------------------------------------------

  // Raises the kept events of the handle again, and of the handles they
  // name, each at most once per path: an object being read, or one already
  // on the replay's path, is a cycle and is not replayed. The budget bounds
  // the whole stream's replays. False when the handle itself is on the
  // path.
  bool Replay(std::int64_t root) {
    struct Cursor {
      std::int64_t handle;
      std::size_t next;
    };
    std::vector<Cursor> path;
    // Objects still being read count as on the path too, as their kept events are not complete
    // yet.
    auto on_path = [&](std::int64_t handle) {
      if (std::find(recording_.begin(), recording_.end(), handle) != recording_.end()) return true;
      return std::any_of(path.begin(), path.end(), [&](const Cursor& c) { return c.handle == handle; });
    };
    if (on_path(root)) return false;
    path.push_back({root, 0});
    while (!path.empty()) {
      const std::vector<JavaKeptEvent>& events = handles_[static_cast<std::size_t>(path.back().handle)].events;
      if (path.back().next == events.size()) {
        path.pop_back();
        continue;
      }
      // The cursor moves on before a nested handle is pushed, so the outer events continue behind
      // the place once the inner ones are done. Skipping a cycle also depends on it.
      const JavaKeptEvent& kept = events[path.back().next++];
      if (kept.expand != kNoHandle) {
        if (on_path(kept.expand)) continue;
        if (path.size() >= limits_.max_depth) {
          Refuse("a replay nested deeper than the reader's bound");
          return true;
        }
        path.push_back({kept.expand, 0});
        continue;
      }
      if (++replayed_ > limits_.replay_budget) {
        Refuse("references replay more than " + std::to_string(limits_.replay_budget) + " events");
        return true;
      }
      // Deliver and not Emit: replayed events must not be kept a second time. The caller keeps
      // just a place for the whole replay.
      Deliver(Rebuild(kept));
    }
    return true;
  }

  // --- the grammar ---------------------------------------------------------

  void StepTop(Frame& frame) {
    if (frame.step == 0) {
      frame.step = 1;
      Frame content{FrameKind::kContent};
      content.in_list = true;
      content.top = true;
      return Push(std::move(content));
    }
    // Back to step 0, so the next content element follows unless this one ended the stream. The
    // top frame never pops itself; EndStream clears it away.
    frame.step = 0;
    if (outcome_.end_block) ended_ = JavaStreamEnd::kComplete;
    if (outcome_.next_header) ended_ = JavaStreamEnd::kNextHeader;
  }

  void StepAnnotation(Frame& frame) {
    if (frame.step == 0) {
      frame.step = 1;
      Frame content{FrameKind::kContent};
      content.in_list = true;
      return Push(std::move(content));
    }
    frame.step = 0;
    // The end mark is used up here. This Pop hands on an empty outcome, so an outer list does not
    // end along with the inner one.
    if (outcome_.end_block) Pop();
  }

  void PushAnnotation(Frame& frame, int next_step) {
    frame.step = next_step;
    Push(Frame{FrameKind::kAnnotation});
  }

  // Reads one element: a type byte, then the steps that belong to the type. Block data uses 2 and
  // 3, a reference 4, strings 6 and 7; step 5 waits for a child frame.
  void StepContent(Frame& frame) {
    switch (frame.step) {
      case 0:
        frame.step = 1;
        return Need(1);
      case 1: return StartContent(frame, static_cast<std::uint8_t>(leaf_[0]));
      case 2: {  // block data length read
        // The buffer holds 1 or 4 bytes depending on the type code, and its size tells which, so
        // one step serves both forms. String lengths of 2 or 8 bytes are read the same way below.
        const std::uint64_t length = BigEndian(leaf_, leaf_.size());
        frame.step = 3;
        return Need(length, limits_.max_block_bytes, "block data");
      }
      // Its bytes still had to be read in full, as the next type code stands right behind them.
      case 3: return Pop();  // block data is not interpreted
      case 4: {  // reference
        const std::int64_t handle = Resolve(leaf_);
        JavaValue value;
        if (handle == kNoHandle) {
          value.kind = JavaValueKind::kBytes;
          value.bytes = leaf_;
        } else {
          // A later replay of the enclosing data repeats this one only
          // when it took place: a cycle stays cut where it was cut.
          if (Replay(handle)) {
            JavaKeptEvent place;
            place.expand = handle;
            Keep(place);
          }
          // The replay or the kept place may have gone past a bound; nothing more is raised for
          // this stream then.
          if (Refused()) return;
          value = handles_[static_cast<std::size_t>(handle)].value;
        }
        // Closes the element that StartContent opened, so the replayed events stand between the
        // two. The handle goes along, letting a later replay find the value again.
        Emit(CloseWith(std::move(value)), JavaEventSource{kNoHandle, -1, handle});
        return Pop(Outcome{handle});
      }
      case 5: {  // object, array, class or enum read
        // A class gets its handle only now, after its descriptor, which is the order the protocol
        // numbers them in. Object, array and enum frames have added theirs already.
        const std::int64_t handle = frame.type == kTcClass ? AddHandle(JavaHandleKind::kClass) : outcome_.handle;
        Emit(CloseWith(JavaValue{}));
        return Pop(Outcome{handle});
      }
      case 6: {  // string length read
        frame.step = 7;
        return Need(BigEndian(leaf_, leaf_.size()), limits_.max_string_bytes, "a string");
      }
      case 7: {
        JavaValue value{JavaValueKind::kString, 0, 0, leaf_};
        if (!Count(0, leaf_.size())) return;
        // Stored before the value is moved into the event, so later references to this handle can
        // return the text.
        handles_[static_cast<std::size_t>(frame.handle)].value = value;
        Emit(CloseWith(std::move(value)), JavaEventSource{kNoHandle, -1, frame.handle});
        return Pop(Outcome{frame.handle});
      }
      default: return;
    }
  }

  void StartContent(Frame& frame, std::uint8_t type) {
    frame.type = type;
    // AC is no content type code, so at the top level it can only begin a new header. Inside an
    // object it is refused as an unknown type.
    if (type == kHeader[0] && frame.top) return Pop(Outcome{kNoHandle, false, true});
    switch (type) {
      // A null raises no event of its own: a null field shows as an open followed directly by its
      // close, and a null array element not at all.
      case kTcNull: return Pop();
      case kTcEndBlockData:
        if (!frame.in_list) return Refuse("an end of block data where a value belongs");
        return Pop(Outcome{kNoHandle, true, false});
      case kTcReset:
        if (!frame.top) return Refuse("a reset inside an object");
        // Numbering starts again at 0, as it does on the writer's side. The counts of kept parts
        // and bytes are not lowered, so those bounds still cover the whole stream. No object is
        // being read at the top level, so no index in recording_ is left behind.
        handles_.clear();
        return Pop();
      case kTcBlockData:
        frame.step = 2;
        return Need(1);
      case kTcBlockDataLong:
        frame.step = 2;
        return Need(4);
      default: break;
    }
    if (type != kTcReference && type != kTcObject && type != kTcString && type != kTcLongString && type != kTcArray &&
        type != kTcClass && type != kTcEnum) {
      char text[64];
      std::snprintf(text, sizeof text, "content type 0x%02x is not read", static_cast<unsigned>(type));
      return Refuse(text);
    }
    Emit(OpenElement(type));
    switch (type) {
      case kTcReference:
        frame.step = 4;
        return Need(4);
      case kTcString:
      case kTcLongString:
        // A string's handle is added before its length and text are read; the text is filled in at
        // step 7.
        frame.handle = AddHandle(JavaHandleKind::kString);
        frame.step = 6;
        return Need(type == kTcString ? 2 : 8);
      case kTcObject: frame.step = 5; return Push(Frame{FrameKind::kObject});
      case kTcArray: frame.step = 5; return Push(Frame{FrameKind::kArray});
      case kTcEnum: frame.step = 5; return Push(Frame{FrameKind::kEnum});
      default: frame.step = 5; return Push(Frame{FrameKind::kDescSelector});  // class
    }
  }

  void StepDescSelector(Frame& frame) {
    switch (frame.step) {
      case 0:
        frame.step = 1;
        return Need(1);
      case 1:
        switch (static_cast<std::uint8_t>(leaf_[0])) {
          case kTcNull: return Pop();
          case kTcReference: frame.step = 2; return Need(4);
          case kTcClassDesc: frame.step = 3; return Push(Frame{FrameKind::kClassDesc});
          case kTcProxyClassDesc: frame.step = 3; return Push(Frame{FrameKind::kProxyDesc});
          default: return Refuse("no class descriptor where one belongs");
        }
      case 2: {
        const std::int64_t handle = Resolve(leaf_);
        const JavaHandle* target = HandleAt(handle);
        // A reference to something other than a class descriptor gives kNoHandle, the same as a
        // null descriptor.
        return Pop(Outcome{target != nullptr && target->kind == JavaHandleKind::kClassDesc ? handle : kNoHandle});
      }
      default: return Pop(outcome_);
    }
  }

  JavaClassDesc& DescOf(const Frame& frame) { return handles_[static_cast<std::size_t>(frame.handle)].desc; }

  void StepClassDesc(Frame& frame) {
    switch (frame.step) {
      case 0: frame.step = 1; return Need(2);
      case 1: frame.step = 2; return Need(BigEndian(leaf_, 2), limits_.max_string_bytes, "a class name");
      // The name waits in the frame because the descriptor has no handle yet: the protocol gives
      // it one only after the serial version number, and the next Need clears leaf_.
      case 2: frame.name = leaf_; frame.step = 3; return Need(8);  // the serial version number, not kept
      case 3:
        frame.handle = AddHandle(JavaHandleKind::kClassDesc);
        if (Refused() || !Count(0, frame.name.size())) return;
        DescOf(frame).name = std::move(frame.name);
        frame.step = 4;
        return Need(1);
      case 4: DescOf(frame).flags = static_cast<std::uint8_t>(leaf_[0]); frame.step = 5; return Need(2);
      case 5:
        frame.count = BigEndian(leaf_, 2);
        if (frame.count > limits_.max_fields) return Refuse("a class of " + std::to_string(frame.count) + " fields");
        frame.step = 6;
        return;
      case 6:
        if (frame.index == frame.count) {
          frame.step = 10;
          return PushAnnotation(frame, 10);
        }
        frame.step = 7;
        return Need(1);
      case 7:
        frame.type = static_cast<std::uint8_t>(leaf_[0]);
        // Below zero is an unknown type code, zero an object or array, and above zero the number
        // of bytes of a primitive. Fields and array elements are told apart by the same three
        // cases.
        if (PrimitiveWidth(frame.type) < 0) return Refuse("a field of unknown type code " + std::to_string(frame.type));
        frame.step = 8;
        return Need(2);
      case 8: frame.step = 9; return Need(BigEndian(leaf_, 2), limits_.max_string_bytes, "a field name");
      case 9:
        if (!Count(1, sizeof(JavaFieldDesc) + leaf_.size())) return;
        DescOf(frame).fields.push_back(JavaFieldDesc{frame.type, leaf_});
        ++frame.index;
        if (PrimitiveWidth(frame.type) == 0) {
          frame.step = 6;
          // Read even so, because a new string here takes a handle; passing it over uncounted
          // would shift every later reference.
          return Push(Frame{FrameKind::kStringSelector});  // the field's class name, not needed
        }
        frame.step = 6;
        return;
      case 10: return PushSuperclass(frame, 11);
      default: return EndDesc(frame);
    }
  }

  void PushSuperclass(Frame& frame, int next_step) {
    frame.step = next_step;
    Push(Frame{FrameKind::kDescSelector});
  }

  // The superclass descriptor has been read.
  void EndDesc(Frame& frame) {
    // For a null superclass this is kNoHandle, which ends the chain.
    DescOf(frame).super = outcome_.handle;
    Pop(Outcome{frame.handle});
  }

  void StepProxyDesc(Frame& frame) {
    switch (frame.step) {
      case 0:
        // A proxy descriptor gets its handle before anything else is read, unlike an ordinary one.
        // Its name and field list stay empty.
        frame.handle = AddHandle(JavaHandleKind::kClassDesc);
        if (Refused()) return;
        DescOf(frame).flags = kClassSerializable;
        frame.step = 1;
        return Need(4);
      case 1:
        frame.count = BigEndian(leaf_, 4);
        if (frame.count > limits_.max_fields) return Refuse("a proxy of " + std::to_string(frame.count) + " interfaces");
        frame.step = 2;
        return;
      case 2:
        if (frame.index == frame.count) return PushAnnotation(frame, 5);
        frame.step = 3;
        return Need(2);
      case 3: frame.step = 4; return Need(BigEndian(leaf_, 2), limits_.max_string_bytes, "an interface name");
      case 4: ++frame.index; frame.step = 2; return;  // interface names are not needed
      case 5: return PushSuperclass(frame, 6);
      default: return EndDesc(frame);
    }
  }

  void StepObject(Frame& frame) {
    switch (frame.step) {
      case 0: frame.step = 1; return Push(Frame{FrameKind::kDescSelector});
      case 1:
        frame.desc = outcome_.handle;
        // Added after the descriptor, which may itself have added handles, and before the class
        // data, so that a field can refer back to its own object.
        frame.handle = AddHandle(JavaHandleKind::kObject);
        if (Refused()) return;
        // A descriptor can name itself as its superclass by reference, since its handle exists
        // before the superclass is read. Such a chain must be refused before the data is walked.
        if (!ClassesWithData(handles_, frame.desc, frame.classes)) return Refuse("a superclass chain that loops");
        if (frame.desc != kNoHandle && (DescOf(frame.desc).flags & kClassExternalizable) != 0 &&
            (DescOf(frame.desc).flags & kClassBlockData) == 0) {
          // Without block data the external bytes have neither a length nor an end mark, so there
          // is no telling where the object ends.
          return Refuse("external data without block data");
        }
        StartKeeping(frame.handle);
        frame.step = 2;
        return;
      default:
        if (frame.index < frame.classes.size()) {
          Frame data{FrameKind::kClassData};
          data.desc = frame.classes[frame.index++];
          return Push(std::move(data));
        }
        StopKeeping(frame.handle);
        return Pop(Outcome{frame.handle});
    }
  }

  JavaClassDesc& DescOf(std::int64_t handle) { return handles_[static_cast<std::size_t>(handle)].desc; }

  void StepClassData(Frame& frame) {
    // Valid for this step only. Keeping events does not move the handle table, but a child frame
    // that adds a handle can, so the descriptor is looked up anew each time.
    const JavaClassDesc& desc = DescOf(frame.desc);
    switch (frame.step) {
      case 0: {
        JavaStreamEvent open;
        open.flags = kJavaEventOpen;
        open.class_name = desc.name;
        Emit(open, JavaEventSource{frame.desc});
        // External data has no field values; its content runs as one annotation up to the end of
        // block data.
        if ((desc.flags & kClassExternalizable) != 0) return PushAnnotation(frame, 9);
        frame.step = 1;
        return;
      }
      case 1: {
        if (frame.index == desc.fields.size()) {
          // A class with its own write method may add data behind its fields, always closed by an
          // end of block data. Step 9 then closes the class in both cases.
          if ((desc.flags & kClassWriteMethod) != 0) return PushAnnotation(frame, 9);
          frame.step = 9;
          return;
        }
        const JavaFieldDesc& field = desc.fields[frame.index];
        const int width = PrimitiveWidth(field.type);
        if (width > 0) {
          frame.step = 2;
          return Need(static_cast<std::size_t>(width));
        }
        JavaStreamEvent open;
        open.flags = kJavaEventOpen;
        open.field_type = field.type;
        open.field_name = field.name;
        Emit(open, JavaEventSource{frame.desc, static_cast<std::int32_t>(frame.index)});
        frame.step = 3;
        // The frame is not in a list, so an end of block data in place of the field's value is
        // refused.
        return Push(Frame{FrameKind::kContent});
      }
      case 2: {
        const auto index = static_cast<std::int32_t>(frame.index++);
        const JavaFieldDesc& field = desc.fields[static_cast<std::size_t>(index)];
        JavaStreamEvent leaf;
        leaf.flags = kJavaEventLeaf;
        leaf.field_type = field.type;
        leaf.field_name = field.name;
        leaf.value = PrimitiveValue(field.type, leaf_);
        Emit(leaf, JavaEventSource{frame.desc, index});
        frame.step = 1;
        return;
      }
      case 3: {
        ++frame.index;
        JavaStreamEvent close;
        close.flags = kJavaEventClose;
        Emit(close);
        frame.step = 1;
        return;
      }
      default: {
        JavaStreamEvent close;
        close.flags = kJavaEventClose;
        close.class_name = desc.name;
        Emit(close, JavaEventSource{frame.desc});
        return Pop();
      }
    }
  }

  void StepArray(Frame& frame) {
    switch (frame.step) {
      case 0: frame.step = 1; return Push(Frame{FrameKind::kDescSelector});
      case 1:
        frame.desc = outcome_.handle;
        frame.handle = AddHandle(JavaHandleKind::kArray);
        if (Refused()) return;
        StartKeeping(frame.handle);
        frame.step = 2;
        return Need(4);
      case 2: {
        frame.count = BigEndian(leaf_, 4);
        // The size is signed in Java but read here as unsigned: FF FF FF FF becomes 4294967295,
        // which the default limit refuses.
        if (frame.count > limits_.max_array_elements) {
          return Refuse("an array of " + std::to_string(frame.count) + " elements");
        }
        frame.type = frame.desc == kNoHandle ? 0 : ArrayElementType(DescOf(frame.desc));
        // An empty array passes without an element type, since there is no element to read by it.
        if (frame.count > 0 && PrimitiveWidth(frame.type) < 0) return Refuse("an array without an element type");
        frame.step = 3;
        return;
      }
      case 3: {
        if (frame.index == frame.count) {
          StopKeeping(frame.handle);
          return Pop(Outcome{frame.handle});
        }
        const int width = PrimitiveWidth(frame.type);
        if (width > 0) {
          frame.step = 4;
          return Need(static_cast<std::size_t>(width));
        }
        // Raised before the push, as the frame may have moved afterwards. Each object element
        // raises its own open and close; primitives go through step 4 as leaf events.
        ++frame.index;
        return Push(Frame{FrameKind::kContent});
      }
      default: {
        ++frame.index;
        JavaStreamEvent leaf;
        leaf.flags = kJavaEventLeaf;
        leaf.field_type = frame.type;
        leaf.value = PrimitiveValue(frame.type, leaf_);
        Emit(leaf);
        frame.step = 3;
        return;
      }
    }
  }

  void StepEnum(Frame& frame) {
    switch (frame.step) {
      case 0: frame.step = 1; return Push(Frame{FrameKind::kDescSelector});
      case 1:
        // The enum's handle comes before the one its constant's name may take.
        frame.handle = AddHandle(JavaHandleKind::kEnum);
        frame.step = 2;
        return Push(Frame{FrameKind::kStringSelector});  // the constant's name
      default: return Pop(Outcome{frame.handle});
    }
  }

  // Reads a string only for its place in the handle numbering. Both callers ignore the outcome,
  // and no events are raised.
  void StepStringSelector(Frame& frame) {
    switch (frame.step) {
      case 0: frame.step = 1; return Need(1);
      case 1:
        if (static_cast<std::uint8_t>(leaf_[0]) == kTcReference) {
          frame.step = 4;
          return Need(4);
        }
        if (static_cast<std::uint8_t>(leaf_[0]) != kTcString) return Refuse("no string where a class or constant name belongs");
        frame.handle = AddHandle(JavaHandleKind::kString);
        frame.step = 2;
        return Need(2);
      case 2: frame.step = 3; return Need(BigEndian(leaf_, 2), limits_.max_string_bytes, "a name");
      case 3:
        if (!Count(0, leaf_.size())) return;
        handles_[static_cast<std::size_t>(frame.handle)].value = JavaValue{JavaValueKind::kString, 0, 0, leaf_};
        return Pop(Outcome{frame.handle});
      default: return Pop(Outcome{Resolve(leaf_)});
    }
  }

  JavaStreamListener& listener_;
  LogSink log_;
  // A copy, so the caller's limits need not live on. The listener is held by reference and must
  // outlive the reader.
  const JavaStreamLimits limits_;

  Mode mode_ = Mode::kFresh;
  std::size_t header_at_ = 0;  // header bytes matched
  bool report_passed_over_ = false;

  std::vector<Frame> frames_;
  std::vector<JavaHandle> handles_;
  // The last entry receives the kept events; all entries together are the objects Replay must
  // treat as cycles.
  std::vector<std::int64_t> recording_;  // objects and arrays being read, innermost last
  std::string leaf_;                     // the bytes the top frame asked for
  std::optional<std::size_t> need_;
  Outcome outcome_;
  std::optional<std::string> refusal_;
  std::optional<JavaStreamEnd> ended_;
  std::size_t open_events_ = 0;
  std::size_t kept_bytes_ = 0;
  std::size_t kept_parts_ = 0;
  std::uint64_t replayed_ = 0;
};

CJavaStreamReader::CJavaStreamReader(JavaStreamListener& listener, LogSink log, const JavaStreamLimits& limits)
    : engine_(std::make_unique<Engine>(listener, std::move(log), limits)) {}

// Defined here, where Engine is a complete type. Destroying the reader during a stream raises no
// OnStreamEnd; a listener that needs it wants a Reset first.
CJavaStreamReader::~CJavaStreamReader() = default;

// Each byte is handled by itself, so it makes no difference how the input is cut into calls.
// Events are raised before this returns.
void CJavaStreamReader::Put(const std::uint8_t* bytes, std::size_t count) {
  if (bytes == nullptr) return;
  for (std::size_t at = 0; at < count; ++at) engine_->Put(bytes[at]);
}

void CJavaStreamReader::Reset() { engine_->Reset(); }

bool CJavaStreamReader::InStream() const { return engine_->InStream(); }

std::size_t CJavaStreamReader::KeptBytes() const { return engine_->KeptBytes(); }

std::size_t CJavaStreamReader::Depth() const { return engine_->Depth(); }

}  // namespace kelo::parsers::java_stream
