// Protects the log line format: "[<build tag>] " then the message as given, nothing added.
#include "ULX/ulx_diagnostic/EH36_devuz_uzazu.h"
#include "ULX/ulx_diagnostic/ULX_diagnostic.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#ifdef _WIN32
#include <io.h>
// Log output is checked by swapping the descriptor behind standard output for a temporary file,
// running a callable and reading the file back as a string. The tests compare that string with the
// exact expected bytes, or with an empty string where logging is off. The aliases here let the
// same capture code build with the Windows names of the descriptor calls.
#define dup _dup
#define dup2 _dup2
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

// Runs `write` with standard output redirected into a temporary file; returns what it wrote.
template <class F>
std::string capture_stdout(F&& write)
{
    // Text still buffered from earlier output must leave before the switch, or it would end up in
    // the captured string.
    std::fflush(stdout);
    FILE* tmp = std::tmpfile();
    const int saved = dup(fileno(stdout));
    dup2(fileno(tmp), fileno(stdout));
    write();
    // Flushing has to come before the descriptor is restored; otherwise the captured text would go
    // to the real output.
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    std::string text;
    // Writing moved the shared file position to the end, so reading must start over from the
    // beginning.
    std::rewind(tmp);
    // c is an int so that EOF stays distinct from a byte of value 255.
    for (int c; (c = std::fgetc(tmp)) != EOF;)
        text.push_back(static_cast<char>(c));
    std::fclose(tmp);
    return text;
}

#ifdef _WIN32
const bool kLogs = false; // the Windows builds write no log lines
#else
const bool kLogs = true;
#endif

TEST(Diagnostic, WritesTagThenMessageVerbatim)
{
    struct Case { std::string written, expected; } cases[] = {
        {capture_stdout([] { diagnostic_msg("VE15:ULX-UI - Shutdown\n"); }),
         "[ORV731EA-VST3] VE15:ULX-UI - Shutdown\n"},
        {capture_stdout([] { diagnostic_msg("Exit\n\n"); }), "[ORV731EA-VST3] Exit\n\n"},
        {capture_stdout([] { diagnostic_msg("PM12:Plugin Editor - %s %d", "open", 3); }),
         "[ORV731EA-VST3] PM12:Plugin Editor - open 3"}, // no newline of its own
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, kLogs ? c.expected : std::string());
}

TEST(Diagnostic, LoggingSingletonLogsItsLifeCycle)
{
    EH36::DevuzUzazu* first = nullptr;
    // A failing expectation inside this lambda prints to standard output too, so its text would
    // also appear in the log compared below.
    const std::string log = capture_stdout([&] {
        EXPECT_EQ(EH36::DevuzUzazu::Instance(false), nullptr);
        first = EH36::DevuzUzazu::Instance(true);
        EXPECT_EQ(EH36::DevuzUzazu::Instance(true), first);
        first->init();
        first->release();
        EXPECT_EQ(EH36::DevuzUzazu::Instance(false), nullptr);
    });
    EXPECT_EQ(log, kLogs ? "[ORV731EA-VST3] EH36:Devuzuzazu - Starting\n"
                           "[ORV731EA-VST3] EH36:Devuzuzazu - Init\n"
                           "[ORV731EA-VST3] EH36:Devuzuzazu - Stopping\n"
                         : "");
}

} // namespace
