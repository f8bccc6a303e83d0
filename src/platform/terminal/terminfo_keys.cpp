#include "platform/terminal/terminfo_keys.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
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

// Sets of key sequences, looked up in a few instructions: the table asks
// some ten thousand times whether a sequence is known or begins or ends
// another. Every set shares one small table (8 KB): a sequence of Esc and
// at most seven bytes more is one number, with its length and its set; a
// longer one is kept whole and compared in full.
class SequenceSets {
 public:
  enum Set : uint64_t { kNamed = 1, kDescribed = 2, kDescribedBeginnings = 3 };

  void Add(Set set, std::string_view sequence) {
    if (!Short(sequence)) {
      long_.emplace_back(set, sequence);
      return;
    }
    const uint64_t entry = Packed(set, sequence);
    size_t slot = Slot(entry);
    while (slots_[slot] != 0 && slots_[slot] != entry) slot = (slot + 1) % kSlots;
    slots_[slot] = entry;
  }
  bool Holds(Set set, std::string_view sequence) const {
    if (!Short(sequence)) return std::find(long_.begin(), long_.end(), std::pair(set, std::string(sequence))) != long_.end();
    const uint64_t entry = Packed(set, sequence);
    for (size_t slot = Slot(entry); slots_[slot] != 0; slot = (slot + 1) % kSlots) {
      if (slots_[slot] == entry) return true;
    }
    return false;
  }
  // Every beginning of the sequence, the whole of it included.
  void AddBeginnings(Set set, std::string_view sequence) {
    for (size_t size = 1; size <= sequence.size(); ++size) Add(set, sequence.substr(0, size));
  }
  bool HoldsABeginningOf(Set set, std::string_view sequence) const {
    for (size_t size = 1; size <= sequence.size(); ++size)
      if (Holds(set, sequence.substr(0, size))) return true;
    return false;
  }

 private:
  // More than the most a table holds: the 55 capabilities a scheme reads,
  // in two sets and with their beginnings (eight at most each), and the
  // hundred common sequences.
  static constexpr size_t kSlots = 1024;
  static constexpr size_t kShortBytes = 8;

  static bool Short(std::string_view sequence) {
    return !sequence.empty() && sequence.size() <= kShortBytes && sequence[0] == '\x1b';
  }
  // The bytes after Esc, the length and the set: never 0.
  static uint64_t Packed(Set set, std::string_view sequence) {
    uint64_t entry = (set << 60) | (uint64_t{sequence.size()} << 56);
    for (size_t i = 1; i < sequence.size(); ++i) entry |= uint64_t{static_cast<uint8_t>(sequence[i])} << (8 * (i - 1));
    return entry;
  }
  static size_t Slot(uint64_t entry) { return static_cast<size_t>((entry * 0x9E3779B97F4A7C15ULL) >> 54) % kSlots; }

  std::vector<uint64_t> slots_ = std::vector<uint64_t>(kSlots);
  std::vector<std::pair<Set, std::string>> long_;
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
  SequenceSets sets;
  using enum SequenceSets::Set;
  for (const CapabilityKey& entry : CapabilityKeys(SchemeOf(terminfo::String("kf13")))) {
    std::string sequence = terminfo::String(entry.capability);
    if (sequence.size() < 2 || sequence[0] != '\x1b' || sets.Holds(kNamed, sequence)) continue;
    sets.Add(kNamed, sequence);
    sets.Add(kDescribed, sequence);
    sets.AddBeginnings(kDescribedBeginnings, sequence);
    table.sequences.push_back({std::move(sequence), codeOf(entry.key)});
  }
  for (const SequenceKey& entry : CommonSequences()) {
    // A sequence the description names keeps its meaning; one that is the
    // beginning of a named one, or begins with one, would hide it.
    const bool clashes =
        sets.Holds(kDescribedBeginnings, entry.sequence) || sets.HoldsABeginningOf(kDescribed, entry.sequence);
    if (clashes || sets.Holds(kNamed, entry.sequence)) continue;
    sets.Add(kNamed, entry.sequence);
    table.sequences.push_back({entry.sequence, codeOf(entry.key)});
  }
  return table;
}

}  // namespace quire::platform::terminal
