// Generated text kept in memory behind a stdio stream, for text whose
// place in the output follows something only known after it is written.
#pragma once

#include <cstddef>
#include <cstdio>

namespace cgen {

class TextBuffer {
public:
    TextBuffer();  // stops with "Out of space in makec" when it cannot open
    ~TextBuffer();
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    std::FILE* file() const { return file_; }
    // Writes the text so far to `out`.
    void copy_to(std::FILE* out);

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

}  // namespace cgen
