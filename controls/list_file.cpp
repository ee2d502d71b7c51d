#include "controls/list_file.h"

#include <cstdio>
#include <memory>

#include "controls/tag_items.h"

#ifdef _WIN32
#include "base/ansi.h"
#endif

namespace corvane {

bool ListFileReader::ReadLine(std::string& line) {
  line.clear();
  if (done_) return false;
  const size_t end = buffer_.find_first_of("\r\n", taken_);
  if (end == std::string::npos) {
    // What follows the last line end; nothing at all when the text ends in one (an empty text still
    // gives its one empty line).
    done_ = true;
    if (taken_ == buffer_.size() && taken_ > 0) return false;
    line = buffer_.substr(taken_);
    taken_ = buffer_.size();
  } else {
    line = buffer_.substr(taken_, end - taken_);
    taken_ = end + 1;
    if (buffer_[end] == '\r' && taken_ < buffer_.size() && buffer_[taken_] == '\n') ++taken_;
  }
  if (!line.empty() && line[0] == ';') line = ";";
  if (ItemCharCount(line) > kListLineChars) line = std::string(ItemFirstChars(line, kListLineChars));
  return true;
}

bool IsBlankListLine(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

std::string ListFilePathFor(std::string_view fileName, std::string_view programFolder) {
  if (!TrimItemBlanks(fileName).empty()) return std::string(fileName);
  std::string path(programFolder);
  // A folder at the root of a drive already ends in "\".
  if (path.empty() || path.back() != '\\') path += '\\';
  path += "XPCombo";
  path += ".Txt";
  return path;
}

std::string ListFileText(const std::vector<std::string>& entries, const std::array<std::string, 100>& tags,
                         bool tagMode) {
  std::string out;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (tagMode && i < tags.size()) {
      out += tags[i];
      out += '=';
    }
    out += entries[i];
    out += "\r\n";
  }
  return out;
}

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const std::string& path, bool write) {
#ifdef _WIN32
  return File(_wfopen(Widen(path).c_str(), write ? L"wb" : L"rb"));
#else
  return File(std::fopen(path.c_str(), write ? "wb" : "rb"));
#endif
}

}  // namespace

bool ReadListFileBytes(const std::string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  File f = Open(path, false);
  if (!f) return false;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
    if (n > maxBytes - bytes.size()) {
      bytes.clear();
      return false;
    }
    bytes.append(buf, n);
  }
  return std::ferror(f.get()) == 0;
}

bool WriteListFileBytes(const std::string& path, std::string_view bytes) {
  File f = Open(path, true);
  if (!f) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
  return std::fflush(f.get()) == 0;
}

}  // namespace corvane
