#include "cgen/textbuffer.h"

#include <cstdlib>

#include "model/space.h"

namespace cgen {

TextBuffer::TextBuffer() : file_(open_memstream(&data_, &size_))
{
    if (!file_) out_of_space("makec");
}

TextBuffer::~TextBuffer()
{
    if (file_) std::fclose(file_);
    std::free(data_);
}

void TextBuffer::copy_to(std::FILE* out)
{
    std::fflush(file_);
    std::fwrite(data_, 1, size_, out);
}

}  // namespace cgen
