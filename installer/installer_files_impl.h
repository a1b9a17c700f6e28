// The byte writer of installer_files.h (a template: the step is the caller's lambda).
#pragma once

namespace orvt::installer {

template <class Step>
int write_all(FILE* f, const uint8_t* data, size_t size, size_t every, Step&& step)
{
    if (!f)
        return -2;
    for (size_t i = 0; i < size; ++i) {
        if (every && i % every == 0 && !step(i)) {
            std::fclose(f);
            return -1;
        }
        if (std::fputc(data[i], f) == EOF) {
            std::fclose(f);
            return -2;
        }
    }
    const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
    const bool closed = std::fclose(f) == 0;
    return flushed && closed ? 0 : -2;
}

} // namespace orvt::installer
