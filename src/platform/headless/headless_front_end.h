#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/front_end.h"

namespace quire::platform::headless {

// Thrown when the program waits for a key and the script has none left:
// it ends a scripted run where the test wants to look at the screen.
struct KeysExhausted {};

// The front end of tests: a script of keys and checkpoints, a virtual
// clock (delays take no time), captured standard output and error, and the
// last view presented. Keys typed into the script are at once waiting in
// the keyboard (type-ahead); a checkpoint runs when the program waits for a
// key and every key before it has been read.
class HeadlessFrontEnd : public FrontEnd {
 public:
  explicit HeadlessFrontEnd(DisplayFacts facts = {}) : facts_(facts) {}

  void Type(PcKey key) { script_.emplace_back(key); }
  void Type(std::initializer_list<PcKey> keys) {
    for (PcKey key : keys) Type(key);
  }
  // Each byte of the text as a plain key.
  void TypeText(std::string_view text) {
    for (char c : text) Type(PcKey{static_cast<uint8_t>(c), 0});
  }
  void Then(std::function<void()> checkpoint) { script_.emplace_back(std::move(checkpoint)); }
  // A checkpoint runs when the program waits for a key or for a device to
  // take more bytes, and every key before it has been read.
  // A break is requested once every scripted key before it has been read.
  void ThenBreak() {
    Then([this] { breakRequested_ = true; });
  }
  // A break is requested at the given key-waiting test from now on (1 for
  // the next), as a signal that comes in the middle of long work.
  void BreakAtKeyTest(int n) { breakAtKeyTest_ = n; }
  // The display gets the given number of rows once every scripted key
  // before it has been read, as a terminal window resized by its user; the
  // program's wait for a key ends there, as it does on a terminal.
  void Resize(int rows) {
    Then([this, rows] { newRows_ = rows; });
  }

  uint64_t Clock() const { return clock_; }
  const std::string& StandardOutput() const { return stdout_; }
  const std::string& StandardError() const { return stderr_; }
  int Bells() const { return bells_; }
  int Presents() const { return presents_; }
  int Restores() const { return restores_; }
  // Row moves the machine reported with its presentations, added up.
  int ScrolledRows() const { return scrolledRows_; }
  const ScreenView& LastView() const { return lastView_; }
  bool ScriptDone() const { return script_.empty(); }
  // How often a write waited for its device.
  int OutputWaits() const { return outputWaits_; }

  DisplayFacts Display() override { return facts_; }
  void Present(const ScreenView& view) override;
  void CollectKeys(KeyboardBuffer& buffer, bool wait) override;
  // The device is asked without waiting; while it takes nothing, the script
  // goes on (a checkpoint can read from it, or press keys) until it does.
  OutputWaitEnd WaitToWrite(int fd, KeyboardBuffer& buffer) override;
  void Sleep(unsigned milliseconds) override {
    if (sleepWatch_) sleepWatch_(milliseconds);
    clock_ += milliseconds;
  }
  // Runs at the start of every delay, while the screen shows what the
  // delay is for (a message that stands for a moment).
  void WatchSleeps(std::function<void(unsigned milliseconds)> watch) { sleepWatch_ = std::move(watch); }
  uint64_t NowMilliseconds() override { return clock_; }
  void Bell() override { ++bells_; }
  // Keys to name as the front end's own, as a terminal has them.
  void AnswerOwnKeys(std::span<const OwnKey> keys) { ownKeys_ = keys; }
  std::span<const OwnKey> OwnKeys() const override { return ownKeys_; }
  // Keys to name as kept from the program, as a browser keeps some.
  void AnswerKeptKeys(std::span<const std::string_view> keys) { keptKeys_ = keys; }
  std::span<const std::string_view> KeptKeys() const override { return keptKeys_; }
  void ShowChoices(std::span<const ChoiceArea> entries, int highlighted) override {
    choices_.assign(entries.begin(), entries.end());
    highlightedChoice_ = highlighted;
  }
  const std::vector<ChoiceArea>& Choices() const { return choices_; }
  int HighlightedChoice() const { return highlightedChoice_; }
  bool BreakRequested() override { return breakRequested_; }
  int NewRows() override { return std::exchange(newRows_, 0); }
  void Restore() override { ++restores_; }
  void WriteStandardOutput(std::string_view text) override { stdout_ += text; }
  void WriteStandardError(std::string_view text) override { stderr_ += text; }

 private:
  using Step = std::variant<PcKey, std::function<void()>>;

  void TakeTypedKeys(KeyboardBuffer& buffer);
  // The next checkpoint; KeysExhausted when the script is done.
  void RunCheckpoint();

  DisplayFacts facts_;
  std::deque<Step> script_;
  uint64_t clock_ = 0;
  std::function<void(unsigned)> sleepWatch_;
  std::string stdout_, stderr_;
  int bells_ = 0, presents_ = 0, restores_ = 0, scrolledRows_ = 0;
  int newRows_ = 0;
  int outputWaits_ = 0;
  int breakAtKeyTest_ = 0;  // 0: none coming
  bool breakRequested_ = false;
  ScreenView lastView_;
  std::span<const OwnKey> ownKeys_;
  std::span<const std::string_view> keptKeys_;
  std::vector<ChoiceArea> choices_;
  int highlightedChoice_ = 0;
};

}  // namespace quire::platform::headless
