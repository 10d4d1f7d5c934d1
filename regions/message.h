// The text of the exceptions RegionF raises, assembled without the C library's formatting.
#pragma once

#include "../bridge/platform.h"

namespace regions {

// A message assembled from text and counts, cut short at its capacity.
class Message {
public:
  Message& operator<<(const char* text) {
    while (*text && length_ + 1 < sizeof(text_)) text_[length_++] = *text++;
    text_[length_] = '\0';
    return *this;
  }
  Message& operator<<(int64_t n) {
    char digits[24];
    int count = 0;
    uint64_t v = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    do {
      digits[count++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v);
    if (n < 0) *this << "-";
    char text[24];
    for (int i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
    text[count] = '\0';
    return *this << text;
  }
  const char* text() const { return text_; }

private:
  char text_[160] = {};
  size_t length_ = 0;
};

} // namespace regions
