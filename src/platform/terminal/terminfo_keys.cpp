#include "platform/terminal/terminfo_keys.h"

#include <curses.h>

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

KeyCodeMap BuildKeyCodeMap() {
  // Codes curses reports on its own, whatever the description says.
  KeyCodeMap map = {{KEY_ENTER, Plain(kEnter)}, {KEY_BACKSPACE, Plain(kBackspace)}};
  for (const CapabilityKey& entry : CapabilityKeys(SchemeOf(terminfo::String("kf13")))) {
    const std::string sequence = terminfo::String(entry.capability);
    if (sequence.empty()) continue;
    const int code = key_defined(sequence.c_str());
    if (code > 0) map[code] = entry.key;
  }
  return map;
}

}  // namespace quire::platform::terminal
