#pragma once

namespace quire::reader {

// The commands of the command loop that belong to other subsystems (search,
// information, chapter menu, sending and printing, going to a place, help). The program that
// assembles a reader supplies them, so the reader does not depend on the
// subsystems built on top of it.
class Commands {
 public:
  virtual void TextSearch() = 0;
  // R runs only when a search text has been given.
  virtual bool HasSearchText() const = 0;
  virtual void RepeatSearch() = 0;
  virtual void ShowInfoScreen() = 0;
  virtual void ChapterMenu() = 0;
  virtual void SendToFile() = 0;
  virtual void PrintRange() = 0;
  // Search from here (/, ?, N), the list of places (L), go to a line (G),
  // bookmarks (B), help (F1, H).
  virtual void SearchForward() = 0;
  virtual void SearchBackward() = 0;
  virtual void SearchNext() = 0;
  virtual void ListPlaces() = 0;
  virtual void GoToLine() = 0;
  virtual void ShowBookmarks() = 0;
  virtual void ShowHelp() = 0;

 protected:
  ~Commands() = default;
};

}  // namespace quire::reader
