// Unique names from getrandom; the clock-seeded generator only stands in when the kernel has
// no random source to offer, since a predictable name would let another user plant a file or
// link at it ahead of us (the folder rules refuse those, but an unguessable name avoids the
// contest in the first place).
#include "installer/HM88_uuid.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sys/random.h>

namespace HM88 {

namespace {
UUID* g_instance = nullptr;

bool random_words(unsigned short w[8])
{
    unsigned char* p = reinterpret_cast<unsigned char*>(w);
    size_t got = 0;
    while (got < 16) {
        const ssize_t n = getrandom(p + got, 16 - got, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        got += size_t(n);
    }
    return true;
}

void clock_words(unsigned short w[8])
{
    uint64_t a = 971, b = 11113, c = 104322, s = 4181;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ns = uint64_t(ts.tv_nsec);
    s += uint16_t(ns ^ (ns >> 16) ^ (ns >> 32) ^ (ns >> 48));
    for (int i = 0; i < 8; ++i) {
        uint64_t a2 = a + 7, b2 = b + 1907, c2 = c + 73939;
        if (a2 > 9972)
            a2 = a - 9864;
        if (b2 > 99990)
            b2 = b - 88082;
        if (c2 > 224728)
            c2 = c - 22294;
        a = a2, b = b2, c = c2;
        s = a * s + b + c;
        w[i] = uint16_t(s ^ (s >> 16));
    }
}
} // namespace

UUID* UUID::Instance(bool create)
{
    if (!g_instance && create)
        g_instance = new UUID();
    return g_instance;
}

UUID::UUID() { diagnostic_msg("HM88:UUID - Starting\n"); }

UUID::~UUID()
{
    diagnostic_msg("HM88:UUID - Stopping\n");
    if (g_instance == this)
        g_instance = nullptr;
}

void UUID::release()
{
    if (--_ref <= 0)
        delete this;
}

void UUID::init() { diagnostic_msg("HM88:UUID - Init\n"); }

void UUID::format(unsigned short w[8], char* text)
{
    w[3] = uint16_t((w[3] & 0x0fff) | 0x4000);
    w[4] = uint16_t((w[4] & 0x0fff) | 0xa000);
    std::snprintf(text, kTextSize, "%04x%04x-%04x-%04x-%04x-%04x%04x%04x", w[0], w[1], w[2], w[3], w[4], w[5], w[6],
                  w[7]);
}

void UUID::make(char* text)
{
    unsigned short w[8] = {};
    if (!random_words(w))
        clock_words(w);
    format(w, text);
}

} // namespace HM88
