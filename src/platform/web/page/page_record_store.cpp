/*
 * Keeps one reading record as text in the browser's local storage, with a merge base in memory.
 * Load parses the stored text and makes it the base; Save reads the storage again, merges in what
 * changed since the base, and writes the result. Load belongs before the first Save, since until
 * then the base is a default record and whatever differs from it counts as this tab's change.
 */
#include "platform/web/page/page_record_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/web/record_merge.h"

// clang-format off
// The stored text, in memory the caller frees; null when there is none or
// the storage cannot be read.
EM_JS(char*, PageStorageGet, (const char* key), {
  let text = null;
  try {
    text = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    return 0;
  }
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

EM_JS(int, PageStorageSet, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace quire::platform::web {

namespace {

// A record is a few hundred bytes; a larger text is not one.
constexpr size_t kRecordMax = 64 * 1024;

struct FreeText {
  void operator()(char* text) const { std::free(text); }
};

}  // namespace

PageRecordStore::PageRecordStore(uint64_t bookIdentity, size_t bookmarkLimit)
    : key_("quire-record-" + resume::RecordName(bookIdentity)), bookmarkLimit_(bookmarkLimit) {}

std::optional<resume::ReadingRecord> PageRecordStore::Load() const {
  const std::unique_ptr<char, FreeText> text(PageStorageGet(key_.c_str()));
  if (!text) return std::nullopt;
  const std::string_view stored(text.get());
  if (stored.size() > kRecordMax) return std::nullopt;
  std::optional<resume::ReadingRecord> record = resume::ParseRecord(stored);
  if (record) before_ = *record;
  return record;
}

bool PageRecordStore::Save(const resume::ReadingRecord& record) const {
  if (record == before_) return true;
  const std::unique_ptr<char, FreeText> text(PageStorageGet(key_.c_str()));
  const std::string_view stored = text ? std::string_view(text.get()) : std::string_view();
  // Text too large to be a record counts as none here too, so this tab's record replaces it.
  const std::optional<resume::ReadingRecord> theirs =
      stored.size() > kRecordMax ? std::nullopt : resume::ParseRecord(stored);
  const std::string kept = resume::FormatRecord(theirs ? MergeRecord(before_, record, *theirs, bookmarkLimit_) : record);
  // Identical text needs no write. After a refused write the base stays as it was, so the next
  // Save tries the same changes again.
  if (kept != stored && PageStorageSet(key_.c_str(), kept.c_str()) == 0) return false;
  // The base is this tab's record, not the merged one: another tab's bookmark, absent here, would
  // otherwise look removed by this tab at the next merge.
  before_ = record;
  return true;
}

}  // namespace quire::platform::web
