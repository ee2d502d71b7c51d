#include "controls/list_file.h"

#include <cstdio>
#include <memory>

#include "controls/tag_items.h"

#ifdef _WIN32
#include "base/ansi.h"
#endif

namespace corvane {

bool ListFileReader::ReadLine(std::string& line) {
  if (!started_) {
    started_ = true;
    std::string kept;
    kept.reserve(buffer_.size() + 1);
    for (const char c : buffer_) {
      if (c != '\n') kept.push_back(c);
    }
    if (kept.empty() || kept.back() != '\r') kept.push_back('\r');
    buffer_ = std::move(kept);
  }
  const size_t cr = buffer_.find('\r', taken_);
  if (cr == std::string::npos) {
    line.clear();
    taken_ = buffer_.size();
    return false;
  }
  line = buffer_.substr(taken_, cr - taken_);
  taken_ = cr + 1;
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

bool ReadListFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  File f = Open(path, false);
  if (!f) return false;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) bytes.append(buf, n);
  return std::ferror(f.get()) == 0;
}

bool WriteListFileBytes(const std::string& path, std::string_view bytes) {
  File f = Open(path, true);
  if (!f) return false;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
  return std::fflush(f.get()) == 0;
}

}  // namespace corvane
