// A binary file read whole, with bounds-checked access. The readers of ELF, Mach-O and PE files
// take every field and string through it, so that a truncated or malformed file is an error
// naming its format, never a read past the end.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class FileBytes {
public:
  FileBytes(std::vector<char> bytes, std::string format)
      : bytes_(std::move(bytes)), format_(std::move(format)) {}

  // The whole file at `path`.
  static FileBytes load(const std::string& path, std::string format) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::vector<char>((std::istreambuf_iterator<char>(in)), {}), std::move(format)};
  }

  size_t size() const { return bytes_.size(); }

  // The `size` bytes from `offset` on, all of which must lie in the file.
  const uint8_t* at(size_t offset, size_t size) const {
    if (offset > bytes_.size() || size > bytes_.size() - offset)
      throw std::runtime_error(format_ + " file truncated or malformed");
    return reinterpret_cast<const uint8_t*>(bytes_.data()) + offset;
  }

  template <class T> T read(size_t offset) const {
    T value;
    std::memcpy(&value, at(offset, sizeof value), sizeof value);
    return value;
  }

  // The NUL-terminated string from `offset` on, ending before `end` (a table's end; the file's
  // end if that comes first).
  std::string string(size_t offset, size_t end) const {
    if (end > bytes_.size()) end = bytes_.size();
    if (offset > end) throw std::runtime_error("string outside its " + format_ + " table");
    const char* begin = reinterpret_cast<const char*>(at(offset, 0));
    const void* nul = std::memchr(begin, 0, end - offset);
    if (!nul) throw std::runtime_error("unterminated string in " + format_ + " file");
    return std::string(begin, static_cast<const char*>(nul));
  }

private:
  std::vector<char> bytes_;
  std::string format_;
};

} // namespace testing_support
