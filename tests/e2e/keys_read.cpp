// Tells whether every key sent to a terminal has been read and what reads
// it waits for more: the terminal holds nothing unread, and every process
// on it sleeps in poll (the reader), in a wait for its child (a shell) or
// in a sleep. Exit code 0 when so, 1 when not, 2 on a wrong call:
//   quire-e2e-keys-read /dev/pts/N
// What keys did not do shows on no screen: the whole-program tests look
// for it once this says the keys were read.
#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool NothingUnread(const char* terminal) {
  // O_NOCTTY: the test never takes the terminal for its own.
  const int fd = open(terminal, O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  int unread = -1;
  const bool asked = ioctl(fd, FIONREAD, &unread) == 0;
  close(fd);
  return asked && unread == 0;
}

// The first line of a file of /proc; empty when the process has ended.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The terminal device as /proc/PID/stat numbers it.
unsigned long TerminalNumber(dev_t device) {
  const unsigned long minorNumber = minor(device);
  return (minorNumber & 0xFFU) | (static_cast<unsigned long>(major(device)) << 8U) |
         ((minorNumber & ~0xFFUL) << 12U);
}

bool Waiting(const std::string& wchan) {
  return wchan.find("poll") != std::string::npos || wchan.find("wait") != std::string::npos ||
         wchan.find("nanosleep") != std::string::npos;
}

// Every process whose terminal it is sleeps in a wait for more.
bool AllWaiting(unsigned long terminal) {
  DIR* processes = opendir("/proc");
  if (processes == nullptr) return false;
  bool waiting = true;
  while (const dirent* entry = readdir(processes)) {
    const std::string pid = entry->d_name;
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = FirstLine("/proc/" + pid + "/stat");
    const size_t name = stat.rfind(')');
    if (name == std::string::npos) continue;  // ended meanwhile
    // After the name: state, parent, group, session, terminal.
    std::istringstream fields(stat.substr(name + 1));
    std::string state;
    long parent = 0, group = 0, session = 0;
    unsigned long tty = 0;
    if (!(fields >> state >> parent >> group >> session >> tty) || tty != terminal) continue;
    if (state != "S" || !Waiting(FirstLine("/proc/" + pid + "/wchan"))) waiting = false;
  }
  closedir(processes);
  return waiting;
}

}  // namespace

int main(int argc, char** argv) {
  struct stat terminal {};
  if (argc != 2 || stat(argv[1], &terminal) != 0 || !S_ISCHR(terminal.st_mode)) {
    std::fprintf(stderr, "usage: quire-e2e-keys-read TERMINAL\n");
    return 2;
  }
  return NothingUnread(argv[1]) && AllWaiting(TerminalNumber(terminal.st_rdev)) ? 0 : 1;
}
