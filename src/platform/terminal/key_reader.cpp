#include "platform/terminal/key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cwchar>

#include "codepage/utf8.h"
#include "platform/pc_keys.h"

namespace quire::platform::terminal {
namespace {

constexpr char kEscape = '\x1b';

// Mouse buttons as reports number them; the oldest form and urxvt's send
// the number plus kMouseButtonBias.
constexpr int kWheelUpButton = 64;
constexpr int kWheelDownButton = 65;
constexpr int kMouseButtonBias = 32;
// Keys a turn of the wheel stands for: the page's own stand-ins for Up and
// Down, which move the text as they do, while no question or field takes
// them (Up and Down would end a half-typed answer).
constexpr int kWheelKeys = 3;
constexpr PcKey kWheelUpKey = pc_keys::AltF(1), kWheelDownKey = pc_keys::AltF(9);

}  // namespace

KeyReader::KeyReader(int fd, KeyTable keys, bool wheelReports, const codepage::CodePage& codePage, bool utf8)
    : fd_(fd), keys_(std::move(keys)), decoder_(keys_.codes, codePage), wheelReports_(wheelReports), utf8_(utf8) {}

KeyReader::Sequence KeyReader::MouseButton(int button) const {
  if (!wheelReports_) return Sequence::kSkipped;
  if (button == kWheelUpButton) return Sequence::kWheelUp;
  if (button == kWheelDownButton) return Sequence::kWheelDown;
  return Sequence::kSkipped;
}

bool KeyReader::Fill(int waitMilliseconds) {
  if (gone_) return false;
  pollfd terminal = {fd_, POLLIN, 0};
  const int ready = poll(&terminal, 1, waitMilliseconds);
  if (ready <= 0) return false;
  if ((terminal.revents & POLLIN) == 0) {
    // Hung up, or not a terminal that can be read.
    gone_ = (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    return false;
  }
  char chunk[256];
  const ssize_t got = read(fd_, chunk, sizeof chunk);
  if (got > 0) {
    if (trace_ != nullptr) trace_->Read({chunk, static_cast<size_t>(got)});
    bytes_.append(chunk, static_cast<size_t>(got));
    return true;
  }
  // Readable with nothing to read is the end of the terminal; so are
  // errors other than a signal's interruption.
  if (got == 0 || (errno != EINTR && errno != EAGAIN)) gone_ = true;
  return false;
}

bool KeyReader::NextByte(uint8_t& byte) {
  if (bytes_.empty() && !Fill(0)) return false;
  byte = static_cast<uint8_t>(bytes_[0]);
  bytes_.erase(0, 1);
  return true;
}

std::optional<int> KeyReader::MatchSequence() {
  for (;;) {
    const KeySequence* complete = nullptr;
    bool begun = false;
    for (const KeySequence& sequence : keys_.sequences) {
      if (bytes_.starts_with(sequence.bytes)) {
        if (complete == nullptr || sequence.bytes.size() > complete->bytes.size()) complete = &sequence;
      } else if (sequence.bytes.starts_with(bytes_)) {
        begun = true;
      }
    }
    // The rest of a sequence begun comes within the Esc delay, or never.
    if (begun && Fill(escapeDelay_)) continue;
    if (complete == nullptr) return std::nullopt;
    bytes_.erase(0, complete->bytes.size());
    return complete->code;
  }
}

std::optional<TerminalInput> KeyReader::TakeCharacter() {
  if (utf8_) {
    const size_t length = codepage::Utf8Length(static_cast<uint8_t>(bytes_[0]));
    for (size_t i = 1; i < length; ++i) {
      if (i == bytes_.size() && !Fill(0)) {
        // A character begun and not ended: the rest is lost.
        bytes_.clear();
        return std::nullopt;
      }
      if ((static_cast<uint8_t>(bytes_[i]) & 0xC0) != 0x80) return std::nullopt;
    }
    const std::optional<codepage::Utf8Char> character =
        length == 0 ? std::nullopt : codepage::DecodeUtf8Char(std::string_view(bytes_).substr(0, length));
    if (!character) return std::nullopt;
    bytes_.erase(0, character->length);
    return TerminalInput::Character(character->code);
  }
  size_t count = 1;
  for (;;) {
    std::mbstate_t state{};
    wchar_t character = 0;
    const size_t result = std::mbrtowc(&character, bytes_.data(), count, &state);
    if (result == static_cast<size_t>(-2) && count < MB_LEN_MAX) {
      if (count < bytes_.size() || Fill(0)) {
        ++count;
        continue;
      }
      // A character begun and not ended: the rest is lost.
      bytes_.clear();
      return std::nullopt;
    }
    if (result <= count) {
      bytes_.erase(0, result == 0 ? 1 : result);
      return TerminalInput::Character(static_cast<char32_t>(character));
    }
    return std::nullopt;
  }
}

// Characters are put together from the bytes here: a byte that does not
// fit the character set is dropped alone and decoding starts again right
// behind it.
std::optional<TerminalInput> KeyReader::Next() {
  if (pending_) {
    std::optional<TerminalInput> input = pending_;
    pending_.reset();
    return input;
  }
  for (;;) {
    if (bytes_.empty() && !Fill(0)) return std::nullopt;
    if (bytes_[0] == kEscape) {
      if (std::optional<int> code = MatchSequence()) return TerminalInput::KeyCode(*code);
    }
    if (std::optional<TerminalInput> character = TakeCharacter()) return character;
    // A character begun and not ended took the bytes with it.
    if (bytes_.empty()) return std::nullopt;
    // Not a character: drop the first byte, read the others again.
    bytes_.erase(0, 1);
  }
}

std::optional<TerminalInput> KeyReader::NextOfSequence() {
  if (!pending_ && bytes_.empty()) Fill(escapeDelay_);
  return Next();
}

KeyReader::Sequence KeyReader::SkipUnnamedSequence(TerminalInput afterEscape) {
  auto isFinal = [](const TerminalInput& input) {
    return input.kind == TerminalInput::Kind::kCharacter && input.value >= 0x40 &&
           input.value <= 0x7E;
  };
  if (afterEscape == TerminalInput::Character('[')) {
    // A mouse report of the oldest form: Esc [ M and three bytes of button
    // and place, which may be any bytes at all.
    if (!bytes_.empty() && bytes_[0] == 'M') {
      bytes_.erase(0, 1);
      uint8_t place[3] = {};
      for (uint8_t& byte : place) {
        if (bytes_.empty()) Fill(escapeDelay_);
        if (!NextByte(byte)) return Sequence::kSkipped;
      }
      return MouseButton(place[0] - kMouseButtonBias);
    }
    // Parameter and intermediate bytes up to the final byte: the other
    // mouse reports (Esc [ < b;x;y M or m, urxvt's Esc [ b;x;y M) end this
    // way too.
    std::string parameters;
    while (std::optional<TerminalInput> input = NextOfSequence()) {
      if (isFinal(*input)) {
        if (input->value != 'M') break;
        // A button pressed: its number is the first parameter.
        const bool sgr = parameters.starts_with('<');
        const size_t digits = parameters.find_first_not_of("0123456789", sgr ? 1 : 0);
        if (digits == (sgr ? 1 : 0) || digits == std::string::npos || parameters[digits] != ';') break;
        // A number too long for an int is no button a terminal sends.
        int button = 0;
        const char* first = parameters.data() + (sgr ? 1 : 0);
        if (std::from_chars(first, parameters.data() + digits, button).ec != std::errc()) break;
        return MouseButton(sgr ? button : button - kMouseButtonBias);
      }
      if (input->kind != TerminalInput::Kind::kCharacter || input->value < 0x20 ||
          input->value > 0x3F) {
        pending_ = input;
        break;
      }
      parameters += static_cast<char>(input->value);
    }
    return Sequence::kSkipped;
  }
  if (afterEscape == TerminalInput::Character('O')) {
    std::optional<TerminalInput> final = NextOfSequence();
    if (final && isFinal(*final)) {
      return final->value == 'M' ? Sequence::kKeypadEnter : Sequence::kSkipped;
    }
    pending_ = final;  // Alt-O, and then a key of its own
  }
  return Sequence::kNone;
}

KeyReader::Outcome KeyReader::ReadAvailable(KeyboardBuffer& buffer) {
  Outcome outcome;
  while (std::optional<TerminalInput> input = Next()) {
    // An Alt key is an Esc with its key right behind it: look once more,
    // without waiting.
    std::optional<TerminalInput> afterEscape;
    if (KeyDecoder::IsEscape(*input)) afterEscape = Next();
    if (afterEscape) {
      const Sequence sequence = SkipUnnamedSequence(*afterEscape);
      if (sequence == Sequence::kKeypadEnter) {
        buffer.Push(pc_keys::Plain(pc_keys::kEnter));
        outcome.gotKey = true;
      }
      if (sequence == Sequence::kWheelUp || sequence == Sequence::kWheelDown) {
        const PcKey key = sequence == Sequence::kWheelUp ? kWheelUpKey : kWheelDownKey;
        for (int i = 0; i < kWheelKeys; ++i) buffer.Push(key);
        outcome.gotKey = true;
      }
      if (sequence != Sequence::kNone) continue;
    }
    const DecodedInput decoded = decoder_.Decode(*input, afterEscape);
    if (afterEscape && !decoded.usedLookahead) pending_ = afterEscape;
    if (decoded.breakRequested) {
      outcome.breakRequested = true;
      break;
    }
    if (decoded.suspend) {
      outcome.suspend = true;
      break;
    }
    outcome.repaint = outcome.repaint || decoded.repaint;
    outcome.refused = outcome.refused || decoded.unshowable;
    if (decoded.key) {
      buffer.Push(*decoded.key);
      outcome.gotKey = true;
    }
  }
  outcome.terminalGone = gone_;
  return outcome;
}

}  // namespace quire::platform::terminal
