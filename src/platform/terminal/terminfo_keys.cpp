#include "platform/terminal/terminfo_keys.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/pc_keys.h"
#include "platform/terminal/terminfo.h"

namespace quire::platform::terminal {
namespace {

using namespace pc_keys;

// Keys every scheme shares.
constexpr CapabilityKey kCommonKeys[] = {
    {"kcuu1", Extended(kUp)},    {"kcud1", Extended(kDown)},
    {"kcub1", Extended(kLeft)},  {"kcuf1", Extended(kRight)},
    {"khome", Extended(kHome)},  {"kend", Extended(kEnd)},
    {"kpp", Extended(kPgUp)},    {"knp", Extended(kPgDn)},
    {"kich1", Extended(kIns)},   {"kdch1", Extended(kDel)},
    {"kcbt", Extended(kShiftTab)},
    {"kPRV5", Extended(kCtrlPgUp)}, {"kNXT5", Extended(kCtrlPgDn)},
    {"kent", Plain(kEnter)},     {"kbs", Plain(kBackspace)},
    {"kf1", F(1)}, {"kf2", F(2)}, {"kf3", F(3)}, {"kf4", F(4)}, {"kf5", F(5)},
    {"kf6", F(6)}, {"kf7", F(7)}, {"kf8", F(8)}, {"kf9", F(9)}, {"kf10", F(10)},
};

constexpr CapabilityKey kXtermFunctionKeys[] = {
    {"kf13", ShiftF(1)}, {"kf14", ShiftF(2)}, {"kf15", ShiftF(3)}, {"kf16", ShiftF(4)},
    {"kf17", ShiftF(5)}, {"kf18", ShiftF(6)}, {"kf19", ShiftF(7)}, {"kf20", ShiftF(8)},
    {"kf21", ShiftF(9)}, {"kf22", ShiftF(10)},
    {"kf25", CtrlF(1)},  {"kf26", CtrlF(2)},  {"kf27", CtrlF(3)},  {"kf28", CtrlF(4)},
    {"kf29", CtrlF(5)},  {"kf30", CtrlF(6)},  {"kf31", CtrlF(7)},  {"kf32", CtrlF(8)},
    {"kf33", CtrlF(9)},  {"kf34", CtrlF(10)},
    {"kf49", AltF(1)},   {"kf50", AltF(2)},   {"kf51", AltF(3)},   {"kf52", AltF(4)},
    {"kf53", AltF(5)},   {"kf54", AltF(6)},   {"kf55", AltF(7)},   {"kf56", AltF(8)},
    {"kf57", AltF(9)},   {"kf58", AltF(10)},
};

constexpr CapabilityKey kVt220FunctionKeys[] = {
    {"kf11", ShiftF(1)}, {"kf12", ShiftF(2)}, {"kf13", ShiftF(3)}, {"kf14", ShiftF(4)},
    {"kf15", ShiftF(5)}, {"kf16", ShiftF(6)}, {"kf17", ShiftF(7)}, {"kf18", ShiftF(8)},
    {"kf19", ShiftF(9)}, {"kf20", ShiftF(10)},
};

// Home and End in every form in use, the cursor keys in both modes, F1..F5
// as xterm and rxvt send them, the editing keys and F6..F10 as every
// terminal since the VT220 sends them (entries of older terminals, such as
// vt100, do not name them), Shift-Tab, Ctrl-PgUp and Ctrl-PgDn, and the
// keypad's keys in application mode, which type their characters (entries
// name them by their place on a keypad, not by what they type).
const SequenceKey kPlainSequences[] = {
    {"\x1bOP", F(1)},   {"\x1bOQ", F(2)},   {"\x1bOR", F(3)},   {"\x1bOS", F(4)},
    {"\x1b[11~", F(1)}, {"\x1b[12~", F(2)}, {"\x1b[13~", F(3)}, {"\x1b[14~", F(4)},
    {"\x1b[15~", F(5)}, {"\x1b[17~", F(6)}, {"\x1b[18~", F(7)}, {"\x1b[19~", F(8)},
    {"\x1b[20~", F(9)}, {"\x1b[21~", F(10)},
    {"\x1b[2~", Extended(kIns)}, {"\x1b[3~", Extended(kDel)},
    {"\x1b[5~", Extended(kPgUp)}, {"\x1b[6~", Extended(kPgDn)},
    {"\x1b[1~", Extended(kHome)}, {"\x1b[7~", Extended(kHome)}, {"\x1b[H", Extended(kHome)},
    {"\x1bOH", Extended(kHome)},  {"\x1b[4~", Extended(kEnd)},  {"\x1b[8~", Extended(kEnd)},
    {"\x1b[F", Extended(kEnd)},   {"\x1bOF", Extended(kEnd)},   {"\x1b[A", Extended(kUp)},
    {"\x1bOA", Extended(kUp)},    {"\x1b[B", Extended(kDown)},  {"\x1bOB", Extended(kDown)},
    {"\x1b[C", Extended(kRight)}, {"\x1bOC", Extended(kRight)}, {"\x1b[D", Extended(kLeft)},
    {"\x1bOD", Extended(kLeft)},  {"\x1b[Z", Extended(kShiftTab)},
    {"\x1b[5;5~", Extended(kCtrlPgUp)}, {"\x1b[6;5~", Extended(kCtrlPgDn)},
    {"\x1b[5^", Extended(kCtrlPgUp)},   {"\x1b[6^", Extended(kCtrlPgDn)},
    {"\x1bOp", Plain('0')}, {"\x1bOq", Plain('1')}, {"\x1bOr", Plain('2')}, {"\x1bOs", Plain('3')},
    {"\x1bOt", Plain('4')}, {"\x1bOu", Plain('5')}, {"\x1bOv", Plain('6')}, {"\x1bOw", Plain('7')},
    {"\x1bOx", Plain('8')}, {"\x1bOy", Plain('9')}, {"\x1bOj", Plain('*')}, {"\x1bOk", Plain('+')},
    {"\x1bOl", Plain(',')}, {"\x1bOm", Plain('-')}, {"\x1bOn", Plain('.')}, {"\x1bOo", Plain('/')},
    {"\x1bOX", Plain('=')}, {"\x1bOM", Plain(kEnter)},
};

// F1..F10 with a modifier as xterm sends them: CSI 1 ; m P..S for F1..F4,
// CSI n ; m ~ for F5..F10, where m is 2 for Shift, 5 for Ctrl, 3 for Alt.
struct XtermForm {
  const char* number;
  char final;
};
constexpr XtermForm kXtermFunctionForms[10] = {{"1", 'P'},  {"1", 'Q'},  {"1", 'R'},  {"1", 'S'},
                                               {"15", '~'}, {"17", '~'}, {"18", '~'}, {"19", '~'},
                                               {"20", '~'}, {"21", '~'}};
struct Modifier {
  int parameter;
  PcKey (*key)(int);
};
constexpr Modifier kXtermModifiers[] = {{2, ShiftF}, {5, CtrlF}, {3, AltF}};

// Ctrl-F1..F10 as rxvt sends them.
constexpr const char* kRxvtCtrlFunctionKeys[10] = {"11^", "12^", "13^", "14^", "15^",
                                                   "17^", "18^", "19^", "20^", "21^"};

// Sequences by their bytes, looked up in a few instructions: the table
// asks some ten thousand times whether a sequence is known or begins or
// ends another. A sequence of at most eight bytes is one number and its
// length; the rare longer one is kept whole and compared in full.
class SequenceSet {
 public:
  static constexpr size_t kShort = 8;

  void Add(std::string_view sequence) {
    if (sequence.size() > kShort) {
      long_.emplace_back(sequence);
      return;
    }
    size_t slot = Slot(Packed(sequence), sequence.size());
    while (slots_[slot].size != 0 && !Same(slots_[slot], Packed(sequence), sequence.size())) slot = (slot + 1) % kSlots;
    slots_[slot] = {Packed(sequence), sequence.size()};
  }
  bool Holds(std::string_view sequence) const {
    if (sequence.size() > kShort) return std::find(long_.begin(), long_.end(), sequence) != long_.end();
    const uint64_t bytes = Packed(sequence);
    for (size_t slot = Slot(bytes, sequence.size()); slots_[slot].size != 0; slot = (slot + 1) % kSlots) {
      if (Same(slots_[slot], bytes, sequence.size())) return true;
    }
    return false;
  }
  // Every beginning of the sequence, the whole of it included.
  void AddBeginnings(std::string_view sequence) {
    for (size_t size = 1; size <= sequence.size(); ++size) Add(sequence.substr(0, size));
  }
  bool HoldsABeginningOf(std::string_view sequence) const {
    for (size_t size = 1; size <= sequence.size(); ++size)
      if (Holds(sequence.substr(0, size))) return true;
    return false;
  }

 private:
  // More than twice the most a table holds: the beginnings of the 55
  // capabilities a scheme reads, eight at most each.
  static constexpr size_t kSlots = 1024;
  struct Entry {
    uint64_t bytes = 0;
    size_t size = 0;  // 0: free
  };
  static uint64_t Packed(std::string_view sequence) {
    uint64_t bytes = 0;
    for (size_t i = 0; i < sequence.size(); ++i) bytes |= uint64_t{static_cast<uint8_t>(sequence[i])} << (8 * i);
    return bytes;
  }
  static bool Same(const Entry& entry, uint64_t bytes, size_t size) { return entry.size == size && entry.bytes == bytes; }
  static size_t Slot(uint64_t bytes, size_t size) {
    return static_cast<size_t>(((bytes + size) * 0x9E3779B97F4A7C15ULL) >> 53) % kSlots;
  }
  std::vector<Entry> slots_ = std::vector<Entry>(kSlots);
  std::vector<std::string> long_;
};

std::vector<CapabilityKey> Concatenate(std::span<const CapabilityKey> a,
                                       std::span<const CapabilityKey> b) {
  std::vector<CapabilityKey> all(a.begin(), a.end());
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

}  // namespace

FunctionKeyScheme SchemeOf(std::string_view kf13) {
  return kf13.find(";2") != std::string_view::npos ? FunctionKeyScheme::kXterm
                                                   : FunctionKeyScheme::kVt220;
}

std::span<const CapabilityKey> CapabilityKeys(FunctionKeyScheme scheme) {
  static const std::vector<CapabilityKey> kXterm = Concatenate(kCommonKeys, kXtermFunctionKeys);
  static const std::vector<CapabilityKey> kVt220 = Concatenate(kCommonKeys, kVt220FunctionKeys);
  return scheme == FunctionKeyScheme::kXterm ? kXterm : kVt220;
}

const std::vector<SequenceKey>& CommonSequences() {
  static const std::vector<SequenceKey> kSequences = [] {
    std::vector<SequenceKey> all(std::begin(kPlainSequences), std::end(kPlainSequences));
    for (const Modifier& modifier : kXtermModifiers) {
      for (int n = 0; n < 10; ++n) {
        const XtermForm& form = kXtermFunctionForms[n];
        all.push_back({std::string("\x1b[") + form.number + ";" +
                           std::to_string(modifier.parameter) + form.final,
                       modifier.key(n + 1)});
      }
    }
    for (int n = 0; n < 10; ++n) {
      all.push_back({std::string("\x1b[") + kRxvtCtrlFunctionKeys[n], CtrlF(n + 1)});
    }
    return all;
  }();
  return kSequences;
}

KeyTable BuildKeyTable() {
  KeyTable table;
  auto codeOf = [&table](PcKey key) {
    for (const auto& [code, known] : table.codes) {
      if (known == key) return code;
    }
    const int code = KeyTable::kFirstCode + static_cast<int>(table.codes.size());
    table.codes.emplace(code, key);
    return code;
  };
  // Keys of one byte (Backspace as DEL or Ctrl-H) are characters to the
  // decoder; the table holds the sequences that begin with Esc.
  SequenceSet named, describedBeginnings, described;
  for (const CapabilityKey& entry : CapabilityKeys(SchemeOf(terminfo::String("kf13")))) {
    std::string sequence = terminfo::String(entry.capability);
    if (sequence.size() < 2 || sequence[0] != '\x1b' || named.Holds(sequence)) continue;
    named.Add(sequence);
    described.Add(sequence);
    describedBeginnings.AddBeginnings(sequence);
    table.sequences.push_back({std::move(sequence), codeOf(entry.key)});
  }
  for (const SequenceKey& entry : CommonSequences()) {
    // A sequence the description names keeps its meaning; one that is the
    // beginning of a named one, or begins with one, would hide it.
    const bool clashes = describedBeginnings.Holds(entry.sequence) || described.HoldsABeginningOf(entry.sequence);
    if (clashes || named.Holds(entry.sequence)) continue;
    named.Add(entry.sequence);
    table.sequences.push_back({entry.sequence, codeOf(entry.key)});
  }
  return table;
}

}  // namespace quire::platform::terminal
