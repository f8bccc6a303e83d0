#pragma once
#include <ostream>
#include <streambuf>
#include <string>

namespace quire::host {

// An output stream's buffer that passes text on to another stream a line
// at a time, through VisibleText: a program's messages, whatever names they
// quote, reach the terminal harmless. A line not ended yet goes on when
// the stream is flushed or the buffer goes.
class VisibleLines final : public std::streambuf {
 public:
  explicit VisibleLines(std::ostream& to) : to_(to) {}
  ~VisibleLines() override { PassOn(); }
  VisibleLines(const VisibleLines&) = delete;
  VisibleLines& operator=(const VisibleLines&) = delete;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  void PassOn();

  std::ostream& to_;
  std::string line_;
};

}  // namespace quire::host
