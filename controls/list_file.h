// The list control's list file: one entry a line, in the system's ANSI code page.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr size_t kListLineChars = 80;
// The most entries the control holds: its count and positions are 16-bit signed numbers.
inline constexpr int kMaxListEntries = 32767;
// The largest list file the control reads: every entry on a line of the longest kind it keeps, 80
// characters of two bytes each in the ANSI code page, and CR LF.
inline constexpr size_t kListFileMaxBytes = static_cast<size_t>(kMaxListEntries) * (kListLineChars * 2 + 2);

// Takes the file's text apart line by line (`FileBuffer` is what is left of it).
class ListFileReader {
 public:
  explicit ListFileReader(std::string text) : buffer_(std::move(text)) {}
  // The next line, or false (and an empty line) once the buffer is used up. CR LF, CR and LF each end
  // a line; the text after the last line end is a line too. A comment comes back as ";" alone; a line
  // is at most 80 characters.
  [[nodiscard]] bool ReadLine(std::string& line);
  [[nodiscard]] std::string_view FileBuffer() const { return std::string_view(buffer_).substr(taken_); }

 private:
  std::string buffer_;
  size_t taken_ = 0;  // what the lines read so far have used up
  bool done_ = false;
};

// Blank: nothing but blanks, or nothing at all.
[[nodiscard]] bool IsBlankListLine(std::string_view line);

// The path of the list file: `fileName`, or, when that is blank, the program's folder, "\", the class
// name and ".Txt".
[[nodiscard]] std::string ListFilePathFor(std::string_view fileName, std::string_view programFolder);

// The written form (UTF-8): one line per entry ending in CR LF; with tag mode on the entries at
// positions 0 to 99 carry their tag and "=".
[[nodiscard]] std::string ListFileText(const std::vector<std::string>& entries,
                                       const std::array<std::string, 100>& tags, bool tagMode);

// Whole-file access by a UTF-8 path. Reading fails for a file that cannot be opened or read, and for
// one of more than `maxBytes` bytes (what it keeps never passes the bound).
[[nodiscard]] bool ReadListFileBytes(const std::string& path, size_t maxBytes, std::string& bytes);
// Creates or empties the file and writes `bytes`; what was written before an error stays.
[[nodiscard]] bool WriteListFileBytes(const std::string& path, std::string_view bytes);

}  // namespace corvane
