/*
 * Checks how text files are created, written, closed and given up, using real files, links, pipes
 * and devices in a fresh directory. A regular file is normally built under a temporary name and
 * takes the old one's place at Close; one that cannot be replaced unchanged is written where it
 * stands, and pipes and devices are written directly. A test calls Create, may then give a buffer,
 * writes, and ends with Close or Discard. A scripted wait stands in for waiting on a blocked
 * output, so one thread can play both writer and reader.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/files.h"
#include "support/scripted_wait.h"
#include "support/other_user.h"
#include "support/temp_directory.h"
#include "support/unprivileged_user.h"

namespace quire::testing {
namespace {

namespace fs = std::filesystem;
using platform::IoResult;
using platform::TextFile;

// A file system over a fresh directory.
struct FileFixture {
  FileFixture() { files.SetBaseDirectory(dir.Path().string()); }
  IoResult Create(TextFile& file, const std::string& name) {
    // The callback captures the fixture and not the flag's value, so it answers with cancelOnKey
    // as it is when asked, and the fixture must outlive the file.
    return file.Create(name, [this] { return cancelOnKey; });
  }
  // The names in the directory, which shows a temporary file left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  mode_t Mode(const std::string& name) const {
    struct stat facts {};
    stat(dir.PathOf(name).c_str(), &facts);
    // The mask drops the file type bits, leaving permissions and the set-id and sticky bits. stat
    // follows links, so this is the target's mode.
    return facts.st_mode & 07777;
  }

  TempDirectory dir;
  // Must stand before files, which is built on it.
  ScriptedWait wait;
  platform::FileSystem files{wait};
  bool cancelOnKey = true;
};

TEST(FileSystem, ExistsForAnyNameButAFolderWithoutOpeningIt) {
  FileFixture f;
  f.dir.Write("there.txt", "x");
  f.dir.Write("write-only.txt", "x");
  chmod(f.dir.PathOf("write-only.txt").c_str(), 0200);
  fs::create_directory(f.dir.Path() / "folder");
  fs::create_symlink("missing-target", f.dir.Path() / "dangling");
  fs::create_directory_symlink("folder", f.dir.Path() / "folder-link");
  // Opening a pipe that has no partner can block, so a check that opened the name could hang here.
  ASSERT_EQ(mkfifo(f.dir.PathOf("pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    bool exists;
  };
  // A link that points nowhere still counts as a name in use, while a link to a folder counts as
  // the folder.
  const Case cases[] = {{"there.txt", true}, {"write-only.txt", true}, {"dangling", true}, {"pipe", true},
                        {"/dev/null", true},  {"missing.txt", false},   {"folder", false},  {"folder-link", false},
                        {"", false},          {"nodir/there.txt", false}};
  for (const Case& c : cases) EXPECT_EQ(f.files.Exists(c.name), c.exists) << c.name;
}

TEST(TextFile, AnOldFileIsUntouchedUntilCloseThenReplacedWhole) {
  FileFixture f;
  f.dir.Write("out.txt", "old content that is longer");
  // The text is 35 bytes, so an 8-byte buffer has to go out several times before Close. That makes
  // the check on the old content meaningful: the bytes have left the buffer, but for another file.
  std::array<uint8_t, 8> buffer{};
  TextFile file(f.files);
  ASSERT_TRUE(f.Create(file, "out.txt").IsDone());
  file.GiveBuffer(buffer);
  EXPECT_TRUE(file.Write("ab\xB3~ and more than the buffer holds").IsDone());
  EXPECT_TRUE(file.WriteLineEnd().IsDone());
  EXPECT_EQ(f.dir.Read("out.txt"), "old content that is longer");
  EXPECT_EQ(f.Names().size(), 2u) << "the old file and the one in the making";
  EXPECT_TRUE(file.Close().IsDone());
  EXPECT_EQ(f.dir.Read("out.txt"), "ab\xB3~ and more than the buffer holds\r\n");
  EXPECT_EQ(f.Names(), std::vector<std::string>{"out.txt"});
}

TEST(TextFile, DiscardingLeavesWhatWasThere) {
  for (bool existing : {false, true}) {
    FileFixture f;
    if (existing) f.dir.Write("out.txt", "old");
    {
      // The inner block ends the file's life before the checks, so in the second case the
      // destructor has to do what Discard does in the first.
      TextFile file(f.files);
      ASSERT_TRUE(f.Create(file, "out.txt").IsDone());
      EXPECT_TRUE(file.Write(std::string(500, 'x')).IsDone());
      if (existing) file.Discard();  // else the file goes out of scope unclosed
    }
    EXPECT_EQ(f.dir.Read("out.txt"), existing ? "old" : "<absent>") << existing;
    // The one name left is the old file; a forgotten temporary file would make it two, or one
    // where nothing was before.
    EXPECT_EQ(f.Names().size(), existing ? 1u : 0u) << existing;
  }
}

TEST(TextFile, LinksStayLinksAndPermissionsStay) {
  FileFixture f;
  fs::create_directory(f.dir.Path() / "real");
  f.dir.Write("real/target.txt", "old");
  chmod(f.dir.PathOf("real/target.txt").c_str(), 0640);
  // The chain is link-to-link, link, real/target.txt. The new content has to land at the end of
  // the chain, because renaming over the given name would turn the link into a plain file.
  fs::create_symlink("real/target.txt", f.dir.Path() / "link");
  fs::create_symlink("link", f.dir.Path() / "link-to-link");
  fs::create_symlink("real/new.txt", f.dir.Path() / "dangling");
  // The umask belongs to the whole process, so it is fixed for predictable modes and put back
  // after the loop. With 022 a new file gets 0644; the 0640 expected for the target can therefore
  // only come from the old file.
  const mode_t mask = umask(022);
  for (const char* name : {"link-to-link", "dangling", "fresh.txt"}) {
    TextFile file(f.files);
    ASSERT_TRUE(f.Create(file, name).IsDone()) << name;
    EXPECT_TRUE(file.Write(name).IsDone());
    EXPECT_TRUE(file.Close().IsDone()) << name;
  }
  umask(mask);
  EXPECT_TRUE(fs::is_symlink(f.dir.Path() / "link"));
  EXPECT_TRUE(fs::is_symlink(f.dir.Path() / "link-to-link"));
  EXPECT_TRUE(fs::is_symlink(f.dir.Path() / "dangling"));
  EXPECT_EQ(f.dir.Read("real/target.txt"), "link-to-link");
  EXPECT_EQ(f.dir.Read("real/new.txt"), "dangling");
  EXPECT_EQ(f.Mode("real/target.txt"), 0640u) << "the old file's permissions";
  EXPECT_EQ(f.Mode("real/new.txt"), 0644u) << "a new file's, under the umask";
  EXPECT_EQ(f.Mode("fresh.txt"), 0644u);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"dangling", "fresh.txt", "link", "link-to-link", "real"}));
}

TEST(TextFile, WhatCannotBeCreated) {
  // Root passes over permission bits, so locked.txt would not be refused to it.
  AsUnprivilegedUser([] {
    FileFixture f;
    fs::create_directory(f.dir.Path() / "folder");
    // A link to itself never resolves, so following it has to end in an error and not go round
    // forever.
    fs::create_symlink("loop", f.dir.Path() / "loop");
    // Nobody reads this pipe. Create has to fail at once, where a plain blocking open for writing
    // would wait for a reader.
    ASSERT_EQ(mkfifo(f.dir.PathOf("unread-pipe").c_str(), 0600), 0);
    f.dir.Write("locked.txt", "keep");
    // The folder is writable, so a rename could replace this file despite its mode. Create has to
    // respect the file's own permission as well.
    chmod(f.dir.PathOf("locked.txt").c_str(), 0444);
    for (const char* name : {"", "folder", "nodir/out.txt", "loop", "unread-pipe", "locked.txt"}) {
      TextFile file(f.files);
      EXPECT_TRUE(f.Create(file, name).IsFailed()) << name;
      // After a failed Create, the calls that follow report failure too, so a caller that goes on
      // does not take the text for saved.
      EXPECT_TRUE(file.Write("a").IsFailed()) << name << ": not open";
      EXPECT_TRUE(file.Close().IsFailed()) << name << ": not open";
    }
    EXPECT_EQ(f.dir.Read("locked.txt"), "keep");
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"folder", "locked.txt", "loop", "unread-pipe"}));
  });
}

// A link another user planted in a shared folder, to a file or to nowhere,
// is not followed: the file it points at stays as it was, or unmade.
TEST(TextFile, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  FileFixture f;
  f.dir.Write("private", "keep");
  fs::create_directory(f.dir.Path() / "shared");
  // Both links lead out of the shared folder by full path, so following either would show in the
  // top directory: private would change, or made would appear.
  if (!PlantLink(f.dir.PathOf("shared"), "notes.txt", f.dir.PathOf("private"), kNobody) ||
      !PlantLink(f.dir.PathOf("shared"), "dangling", f.dir.PathOf("made"), kNobody)) {
    GTEST_SKIP() << "planting another user's link takes root";
  }
  for (const char* name : {"shared/notes.txt", "shared/dangling"}) {
    TextFile file(f.files);
    EXPECT_TRUE(f.Create(file, name).IsFailed()) << name;
  }
  EXPECT_EQ(f.dir.Read("private"), "keep");
  EXPECT_FALSE(f.dir.Exists("made"));
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"private", "shared"}));
}

// A file size limit stands for a disk that fills up: the write fails once
// the buffer goes out past it.
TEST(TextFile, AFullDiskFailsTheWriteAndLeavesTheOldFile) {
  FileFixture f;
  f.dir.Write("out.txt", "old");
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Passing the size limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write return an error instead.
  auto* disposition = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again. Of 2000 characters the first 1024
  // fill the buffer and go out, and the limit stops them at 1000 bytes.
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  std::array<uint8_t, 1024> buffer{};
  TextFile file(f.files);
  ASSERT_TRUE(f.Create(file, "out.txt").IsDone());
  file.GiveBuffer(buffer);
  const IoResult written = file.Write(std::string(2000, 'x'));
  // Limit and signal are put back before any check, since they hold for the whole process,
  // including the test's own output.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, disposition);
  EXPECT_TRUE(written.IsFailed());
  file.Discard();
  EXPECT_EQ(f.dir.Read("out.txt"), "old");
  EXPECT_EQ(f.Names(), std::vector<std::string>{"out.txt"});
}

// A file a new one cannot replace unchanged is written where it stands:
// its other names, its owner and its permissions stay; a run given up or
// failed puts its old content back.
TEST(TextFile, AFileThatCannotBeReplacedIsWrittenOverKeepingItsLinks) {
  FileFixture f;
  f.dir.Write("out.txt", "old");
  chmod(f.dir.PathOf("out.txt").c_str(), 0640);
  // With a second name on the same file, a rename would give out.txt a new file and leave
  // other-name.txt on the old one. Reading through the other name below shows that both still
  // share one file.
  fs::create_hard_link(f.dir.Path() / "out.txt", f.dir.Path() / "other-name.txt");
  {
    TextFile file(f.files);
    ASSERT_TRUE(f.Create(file, "out.txt").IsDone());
    EXPECT_TRUE(file.Write("new text").IsDone());
    EXPECT_TRUE(file.Close().IsDone());
  }
  EXPECT_EQ(f.dir.Read("other-name.txt"), "new text");
  EXPECT_EQ(f.Mode("out.txt"), 0640u);
  {
    TextFile file(f.files);
    ASSERT_TRUE(f.Create(file, "out.txt").IsDone());
    EXPECT_TRUE(file.Write("given up").IsDone());
    file.Discard();
  }
  // The text was written into the shared file itself, so Discard has to restore the content it had
  // at Create, which is the first block's and not the original "old".
  EXPECT_EQ(f.dir.Read("other-name.txt"), "new text");
  {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto* disposition = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 200 characters cannot fit under 100 bytes, so Write itself fails. The limit is lifted before
    // Discard, which then restores the 8 bytes of "new text" without it.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    TextFile file(f.files);
    ASSERT_TRUE(f.Create(file, "out.txt").IsDone());
    const IoResult written = file.Write(std::string(200, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, disposition);
    EXPECT_TRUE(written.IsFailed());
    file.Discard();  // as T does after a failed write
  }
  EXPECT_EQ(f.dir.Read("other-name.txt"), "new text");
  // Whatever was kept for restoring the old content must not stay behind in the folder.
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"other-name.txt", "out.txt"}));
}

// A writable file in a folder the writer may not write into, and a file of
// another owner's written by root, are written over: the owner stays.
TEST(TextFile, AWritableFileInALockedFolderOrOfAnotherOwnerIsWrittenOver) {
  FileFixture f;
  fs::create_directory(f.dir.Path() / "locked");
  f.dir.Write("locked/out.txt", "old");
  // The other user has to be able to pass through the top directory to reach the locked one.
  chmod(f.dir.Path().c_str(), 0755);
  chmod(f.dir.PathOf("locked/out.txt").c_str(), 0666);
  // Without write permission on the folder no temporary file can be made or renamed there, though
  // the file itself, at 0666, may be written.
  chmod(f.dir.PathOf("locked").c_str(), 0555);
  EXPECT_TRUE(AsUnprivileged([&] {
    TextFile file(f.files);
    // The steps stop at the first failure, and the single result is checked outside, back under
    // the test's own user.
    return f.Create(file, "locked/out.txt").IsDone() && file.Write("new").IsDone() && file.Close().IsDone();
  }));
  EXPECT_EQ(f.dir.Read("locked/out.txt"), "new");
  // Removing the file inside needs write permission on its folder, so that is given back for the
  // cleanup.
  chmod(f.dir.PathOf("locked").c_str(), 0755);

  if (geteuid() != 0) return;  // only root writes another owner's file
  f.dir.Write("theirs.txt", "old");
  ASSERT_EQ(chown(f.dir.PathOf("theirs.txt").c_str(), kNobody, kNobody), 0);
  TextFile file(f.files);
  ASSERT_TRUE(f.Create(file, "theirs.txt").IsDone());
  EXPECT_TRUE(file.Write("new").IsDone());
  EXPECT_TRUE(file.Close().IsDone());
  struct stat facts {};
  ASSERT_EQ(stat(f.dir.PathOf("theirs.txt").c_str(), &facts), 0);
  // The owner tells the two ways apart: a fresh file made by root would belong to root.
  EXPECT_EQ(facts.st_uid, kNobody);
  EXPECT_EQ(f.dir.Read("theirs.txt"), "new");
}

// A new file that cannot take the old one's place fails the close and
// leaves no temporary file.
TEST(TextFile, ARenameThatFailsFailsTheCloseAndLeavesNothing) {
  FileFixture f;
  f.dir.Write("out.txt", "old");
  TextFile file(f.files);
  ASSERT_TRUE(f.Create(file, "out.txt").IsDone());
  EXPECT_TRUE(file.Write("new").IsDone());
  fs::remove(f.dir.Path() / "out.txt");
  // The name is taken by a folder between Create and Close. A file cannot be renamed over a
  // folder, so the failure comes only at the last step, after every write has succeeded.
  fs::create_directories(f.dir.Path() / "out.txt" / "in the way");
  EXPECT_TRUE(file.Close().IsFailed());
  EXPECT_EQ(f.Names(), std::vector<std::string>{"out.txt"});
}

// What is not a regular file is written to as it stands and never removed.
TEST(TextFile, ADeviceIsWrittenToDirectlyAndKept) {
  FileFixture f;
  fs::create_symlink("/dev/full", f.dir.Path() / "full.txt");
  fs::create_symlink("/dev/null", f.dir.Path() / "null.txt");
  // /dev/full refuses every write for lack of space. With 4 bytes, "abc" is only collected, "d"
  // fills the buffer and its writing fails, and "e" starts an empty buffer that fails at Close.
  std::array<uint8_t, 4> small{};
  {
    TextFile file(f.files);
    ASSERT_TRUE(f.Create(file, "full.txt").IsDone());
    file.GiveBuffer(small);
    EXPECT_TRUE(file.Write("abc").IsDone()) << "collected only";
    EXPECT_TRUE(file.Write("d").IsFailed()) << "the full buffer could not be written";
    EXPECT_TRUE(file.Write("e").IsDone()) << "the failed characters were given up";
    EXPECT_TRUE(file.Close().IsFailed()) << "the last character could not be written at close";
  }
  for (const char* name : {"null.txt", "/dev/null"}) {
    TextFile file(f.files);
    ASSERT_TRUE(f.Create(file, name).IsDone());
    EXPECT_TRUE(file.Write("gone").IsDone());
    // Giving up removes a temporary file, but here the name stands for the device itself, which
    // root could really delete.
    file.Discard();
  }
  EXPECT_TRUE(fs::is_symlink(f.dir.Path() / "full.txt"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"full.txt", "null.txt"}));
}

// A pipe that is open but not read: the write waits, and goes on when the
// reader takes the bytes, or is given up by a key that cancels it.
TEST(TextFile, AStalledPipeWaitsAndAKeyMayGiveTheWriteUp) {
  for (bool cancel : {false, true}) {
    FileFixture f;
    ASSERT_EQ(mkfifo(f.dir.PathOf("pipe").c_str(), 0600), 0);
    // The reading end must be open before Create, which fails on a pipe without a reader. Being
    // non-blocking, it also lets the draining loop end when the pipe is empty.
    const int reader = open(f.dir.PathOf("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const long capacity = fcntl(reader, F_GETPIPE_SZ);
    std::string got;
    f.wait.keyArrives = cancel;
    // Runs during each wait and empties the pipe, playing the reader in the same thread.
    f.wait.onWait = [&] {
      char bytes[65536];
      for (ssize_t n; (n = read(reader, bytes, sizeof bytes)) > 0;) got.append(bytes, static_cast<size_t>(n));
    };
    f.cancelOnKey = cancel;
    // Three times what the pipe holds cannot go out in one piece, so the write has to wait at
    // least once, whatever the system's pipe size.
    const std::string text(static_cast<size_t>(capacity) * 3, 'p');
    TextFile file(f.files);
    ASSERT_TRUE(f.Create(file, "pipe").IsDone());
    const IoResult written = file.Write(text);
    EXPECT_GT(f.wait.waits, 0) << cancel << ": the pipe filled up";
    if (cancel) {
      EXPECT_TRUE(written.IsCancelled());
      file.Discard();
      EXPECT_LT(got.size(), text.size());
    } else {
      EXPECT_TRUE(written.IsDone());
      EXPECT_TRUE(file.Close().IsDone());
      // The bytes written after the last wait are still in the pipe, so it is drained once more
      // before the texts are compared.
      f.wait.onWait();
      EXPECT_EQ(got, text);
    }
    close(reader);
    EXPECT_TRUE(fs::is_fifo(f.dir.Path() / "pipe")) << cancel;
  }
}

// A device that says it has room and takes nothing (a driver that cannot
// be polled) is asked again only after a pause, not in a busy loop.
TEST(TextFile, ADeviceThatBreaksItsPromiseOfRoomIsAskedAgainAfterAPause) {
  FileFixture f;
  ASSERT_EQ(mkfifo(f.dir.PathOf("pipe").c_str(), 0600), 0);
  const int reader = open(f.dir.PathOf("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const long capacity = fcntl(reader, F_GETPIPE_SZ);
  size_t got = 0;
  f.wait.onWait = [&] {
    // The first three waits return with the pipe still full, so each following attempt takes
    // nothing and costs one pause. The fourth drains it and the write moves on.
    if (f.wait.waits < 4) return;  // "writable", three times in vain
    char bytes[65536];
    for (ssize_t n; (n = read(reader, bytes, sizeof bytes)) > 0;) got += static_cast<size_t>(n);
  };
  TextFile file(f.files);
  ASSERT_TRUE(f.Create(file, "pipe").IsDone());
  EXPECT_TRUE(file.Write(std::string(static_cast<size_t>(capacity) * 3, 'p')).IsDone());
  EXPECT_EQ(f.wait.pauses, 3);
  // Once bytes have gone out, a full pipe is ordinary again: there are further waits, yet the
  // pauses stay at 3.
  EXPECT_GT(f.wait.waits, 4) << "a pipe that filled again after taking bytes is waited for at once";
  close(reader);
}

TEST(TextFile, ABaseDirectoryDoesNotApplyToAbsoluteNames) {
  FileFixture f;
  TempDirectory other;
  TextFile file(f.files);
  // The name is a full path into a second directory. Joined to the fixture's base it would point
  // below the wrong folder, and the file would not turn up in other.
  ASSERT_TRUE(f.Create(file, other.PathOf("abs.txt")).IsDone());
  EXPECT_TRUE(file.Write("z").IsDone());
  EXPECT_TRUE(file.Close().IsDone());
  EXPECT_EQ(other.Read("abs.txt"), "z");
}

}  // namespace
}  // namespace quire::testing
