// Protects the installer's safety rules that need no window: unique names, the temporary
// folder and its files, tool lookup, free space, the desktop entry, write failures, and the
// argument vectors that carry paths to tar and pkexec without any shell parsing them.
#include "installer/HM88_uuid.h"
#include "installer/installer_commands.h"
#include "installer/installer_files.h"
#include "installer/installer_system.h"
#include "tests/installer/installer_test_files.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace orvt::installer;

using installer_test::Scratch;

void write_script(const std::string& path, const std::string& body)
{
    std::ofstream(path) << "#!/bin/bash\n" << body;
    chmod(path.c_str(), 0755);
}

std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(InstallerUuid, VersionFourTextAndNoRepeatsOverTenThousandDraws)
{
    HM88::UUID* u = HM88::UUID::Instance(true);
    const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-a[0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 10000; ++i) {
        char text[HM88::UUID::kTextSize];
        u->make(text);
        ASSERT_TRUE(std::regex_match(text, shape)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 10000u);
    u->release();
    EXPECT_EQ(HM88::UUID::Instance(false), nullptr);
}

TEST(InstallerUuid, MarksOverwriteTheVersionAndVariantBits)
{
    unsigned short w[8] = {0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff};
    char text[HM88::UUID::kTextSize];
    HM88::UUID::format(w, text);
    EXPECT_STREQ(text, "ffffffff-ffff-4fff-afff-ffffffffffff");
}

// Ids handed out in order by the folder rules' seam.
std::vector<std::string> g_ids;
size_t g_next_id = 0;
void scripted_id(char* text)
{
    std::snprintf(text, HM88::UUID::kTextSize, "%s", g_ids[g_next_id++ % g_ids.size()].c_str());
}
// The mode the rules refuse, whatever the caller's umask would have made of it.
int mkdir_0755(const char* p, mode_t) { return ::mkdir(p, 0755) == 0 ? ::chmod(p, 0755) : -1; }
int mkdir_denied(const char*, mode_t)
{
    errno = EACCES;
    return -1;
}
int lstat_foreign_owner(const char* p, struct stat* st)
{
    const int rc = ::lstat(p, st);
    st->st_uid = geteuid() + 1;
    return rc;
}

TEST(InstallerTempFolder, RulesForTheNameTheModeAndTheOwner)
{
    const std::string a = "11111111-1111-4111-a111-111111111111", b = "22222222-2222-4222-a222-222222222222";
    struct Case {
        const char* trace;
        int (*make_dir)(const char*, mode_t);
        int (*read_status)(const char*, struct stat*);
        bool plant_link_at_first; // a link an attacker left at the first name
        bool plant_folder_at_first;
        int result;
        const char* id; // made on success
    } cases[] = {
        {"fresh name", ::mkdir, ::lstat, false, false, 0, a.c_str()},
        {"a symlink at the name: another name, the link untouched", ::mkdir, ::lstat, true, false, 0, b.c_str()},
        {"someone's folder at the name: another name", ::mkdir, ::lstat, false, true, 0, b.c_str()},
        {"made with the wrong mode", mkdir_0755, ::lstat, false, false, -EPERM, nullptr},
        {"owned by someone else", ::mkdir, lstat_foreign_owner, false, false, -EPERM, nullptr},
        {"any other error stops at once", mkdir_denied, ::lstat, false, false, -EACCES, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        Scratch s;
        const std::string first = s / ("orvt-" + a + "-install");
        const std::string victim = s / "victim";
        if (c.plant_link_at_first) {
            // Its mode shows whether it was touched: set whatever the caller's umask.
            ASSERT_EQ(::mkdir(victim.c_str(), 0755), 0);
            ASSERT_EQ(::chmod(victim.c_str(), 0755), 0);
            ASSERT_EQ(symlink(victim.c_str(), first.c_str()), 0);
        }
        if (c.plant_folder_at_first)
            ::mkdir(first.c_str(), 0777);
        g_ids = {a, b};
        g_next_id = 0;
        char id[64] = {}, path[512] = {};
        FolderCalls calls;
        calls.make_dir = c.make_dir;
        calls.read_status = c.read_status;
        calls.make_id = scripted_id;
        EXPECT_EQ(make_temp_folder(s.path.c_str(), id, sizeof id, path, sizeof path, calls), c.result);
        if (c.id) {
            EXPECT_STREQ(id, c.id);
            EXPECT_EQ(std::string(path), s / ("orvt-" + std::string(c.id) + "-install"));
            struct stat st {};
            ASSERT_EQ(lstat(path, &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, 0700u);
        } else {
            EXPECT_STREQ(path, "");
        }
        if (c.plant_link_at_first) {
            struct stat st {};
            ASSERT_EQ(stat(victim.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0755u); // the link's target was not touched
        }
    }
}

TEST(InstallerTempFolder, EndlessCollisionsGiveUp)
{
    Scratch s;
    const std::string a = "33333333-3333-4333-a333-333333333333";
    ::mkdir((s / ("orvt-" + a + "-install")).c_str(), 0700);
    g_ids = {a};
    g_next_id = 0;
    char id[64] = {}, path[512] = {};
    FolderCalls calls;
    calls.make_id = scripted_id;
    EXPECT_EQ(make_temp_folder(s.path.c_str(), id, sizeof id, path, sizeof path, calls), -EEXIST);
    EXPECT_EQ(g_next_id, size_t(kMaxFolderAttempts));
}

TEST(InstallerTempFolder, FilesAreMadeAnewAndNeverThroughALink)
{
    Scratch s;
    const std::string outside = s / "outside";
    std::ofstream(outside) << "keep";
    ASSERT_EQ(symlink(outside.c_str(), (s / "link").c_str()), 0);
    std::ofstream(s / "taken") << "x";
    EXPECT_EQ(create_file_in(s.path.c_str(), "link"), nullptr);
    EXPECT_EQ(read_text(outside), "keep");
    EXPECT_EQ(create_file_in(s.path.c_str(), "taken"), nullptr);
    EXPECT_EQ(create_file_in(s.path.c_str(), "../escape"), nullptr);
    // The mode asked for, whatever the umask.
    const mode_t old = umask(077);
    for (const mode_t mode : {mode_t(0600), mode_t(0644)}) {
        const std::string name = "new" + std::to_string(mode);
        FILE* f = create_file_in(s.path.c_str(), name.c_str(), mode);
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        struct stat st {};
        ASSERT_EQ(lstat((s / name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
    umask(old);
    // The removal takes the named files and the folder, and a missing name is no error.
    const std::string folder = s / "tmpdir";
    ::mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/a") << "1";
    const char* names[] = {"a", "missing"};
    remove_folder_with(folder.c_str(), names, 2);
    EXPECT_NE(access(folder.c_str(), F_OK), 0);
}

TEST(InstallerFiles, WriteErrorsFailTheStep)
{
    const uint8_t bytes[5000] = {};
    FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(write_all(full, bytes, sizeof bytes, 0, [](size_t) { return true; }), -2);
    EXPECT_EQ(write_all(nullptr, bytes, sizeof bytes, 0, [](size_t) { return true; }), -2);
    Scratch s;
    std::vector<size_t> steps;
    FILE* f = std::fopen((s / "out").c_str(), "wb");
    EXPECT_EQ(write_all(f, bytes, sizeof bytes, 2048, [&](size_t i) {
                  steps.push_back(i);
                  return i < 4096;
              }),
              -1);
    EXPECT_EQ(steps, (std::vector<size_t>{0, 2048, 4096}));
    EXPECT_EQ(read_text(s / "out").size(), 4096u); // cancelled at the step, nothing after it
}

TEST(InstallerSystem, ToolsAreFoundInTheGivenOrder)
{
    Scratch s;
    const std::string one = s / "one/", two = s / "two/", three = s / "three/";
    for (const std::string& d : {one, two, three})
        ::mkdir(d.c_str(), 0755);
    write_script(two + "tool", "exit 0\n");
    write_script(three + "tool", "exit 0\n");
    std::ofstream(one + "data") << "not a program";
    ::mkdir((one + "folder").c_str(), 0755);
    const char* folders[] = {one.c_str(), two.c_str(), three.c_str()};
    EXPECT_STREQ(find_executable("tool", folders, 3), two.c_str());
    EXPECT_STREQ(find_executable("data", folders, 3), nullptr);   // not executable
    EXPECT_STREQ(find_executable("folder", folders, 3), nullptr); // a folder is no tool
    EXPECT_EQ(find_executable("absent", folders, 3), nullptr);
    EXPECT_EQ(find_executable("", folders, 3), nullptr);
}

uint64_t g_frsize, g_bavail;
int fake_statvfs(const char*, struct statvfs* v)
{
    *v = {};
    v->f_frsize = g_frsize;
    v->f_bavail = g_bavail;
    v->f_bsize = 512; // the preferred size is not what counts
    return 0;
}
int failing_statvfs(const char*, struct statvfs*) { return -1; }

TEST(InstallerSystem, FreeSpaceCountsFragmentsInSixtyFourBits)
{
    struct Case {
        uint64_t frsize, bavail, kib;
    } cases[] = {
        {4096, 32768, 131072},
        {1024, 131071, 131071},
        {65536, 1ull << 40, 1ull << 46}, // 64 PiB: would wrap in 32 bits
    };
    for (const Case& c : cases) {
        g_frsize = c.frsize;
        g_bavail = c.bavail;
        EXPECT_EQ(free_space_kib("/tmp", fake_statvfs), c.kib);
    }
    EXPECT_EQ(free_space_kib("/tmp", failing_statvfs), 0u);
    EXPECT_GE(kMinFreeKiB, 131072u);
}

TEST(InstallerSystem, WritableMeansReadWriteAndEnter)
{
    Scratch s;
    EXPECT_TRUE(folder_writable(s.path.c_str()));
    EXPECT_FALSE(folder_writable((s / "missing").c_str()));
    std::ofstream(s / "file") << "x";
    EXPECT_FALSE(folder_writable((s / "file").c_str()));
}

TEST(InstallerSystem, DesktopEntryOfThePlateReverb)
{
    EXPECT_EQ(desktop_entry("ORV764R1", "/opt/orvtsoftware", "ORV764R1-amd64", "Plate Reverb"),
              "[Desktop Entry]\nEncoding=UTF-8\nVersion=1.0\nType=Application\nTerminal=false\n"
              "Exec=/opt/orvtsoftware/ORV764R1-amd64\nName=ORV764R1\nIcon=orvt-ORV764R1.png\n"
              "Comment=Plate Reverb\nCategories=AudioVideo;AudioEditing;Audio;Recorder;\n");
}

// One argument a line, NULs kept apart: the recorder's file is the argv it got.
constexpr const char* kRecorder = "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$ORVT_TEST_ARGV\"\n";

std::vector<std::string> recorded(const std::string& file)
{
    std::vector<std::string> out;
    std::string all = read_text(file), cur;
    for (char c : all) {
        if (c == 0) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    return out;
}

// The system's programs of the copy step, with tar as given.
ScriptTools script_tools(const std::string& tar)
{
    ScriptTools t;
    EXPECT_EQ(find_script_tools(kToolFolders, int(std::size(kToolFolders)), &t), nullptr);
    t.tar = tar;
    return t;
}

// Every folder on the way to path, as mkdir -p makes them.
void make_folders(const std::string& path)
{
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        ::mkdir(path.substr(0, at).c_str(), 0755);
    ::mkdir(path.c_str(), 0755);
}

int entries_of(const std::string& folder)
{
    int n = 0;
    DIR* d = opendir(folder.c_str());
    while (const dirent* e = d ? readdir(d) : nullptr)
        n += std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..");
    if (d)
        closedir(d);
    return n;
}

TEST(InstallerCommands, HostilePathsArriveAsOneArgumentEach)
{
    Scratch s;
    const std::string tar = s / "tar", pkexec = s / "pkexec", argv_file = s / "argv";
    write_script(tar, kRecorder);
    write_script(pkexec, "exec \"$@\"\n"); // a stand-in that runs its command as given
    const ScriptTools tools = script_tools(tar);
    setenv("ORVT_TEST_ARGV", argv_file.c_str(), 1);
    const std::string canary = s / "canary";
    const std::string hostile[] = {
        s / "with space",
        s / "quote'\"s",
        s / "$(touch " + canary + ")",
        s / "semi;touch " + canary,
        s / "new\nline",
        s / "ends in a line feed\n",
        "-C" + s.path,
        "--to-command=touch " + canary,
        "`touch " + canary + "`",
    };
    for (const std::string& path : hostile) {
        SCOPED_TRACE(path);
        int status = 0;
        // Each script looks for exactly that folder and refuses it (none there, a relative path,
        // or for the application the nearest folder that is lies in /tmp), running nothing.
        for (const bool privileged : {false, true}) {
            const RunResult plugin = privileged
                                         ? run_and_wait(pkexec_plugin_argv(pkexec, tools, path, path), true, &status)
                                         : run_and_wait(user_plugin_argv(tools, path, path), false, &status);
            EXPECT_EQ(script_outcome(plugin, status).what, StepOutcome::What::folder_moved);
        }
        const RunResult app =
            run_and_wait(pkexec_application_argv(pkexec, tools, "", "", path, path, path, path), true, &status);
        const StepOutcome::What what = script_outcome(app, status).what;
        EXPECT_TRUE(what == StepOutcome::What::folder_moved || what == StepOutcome::What::folder_unsafe);
        EXPECT_NE(access(argv_file.c_str(), F_OK), 0);
        EXPECT_NE(access(canary.c_str(), F_OK), 0);
        if (path[0] != '/')
            continue;
        // Once the folder is there, tar gets the payload's path as one argument and writes
        // inside the folder the script made; nothing of it is left afterwards.
        make_folders(path);
        ASSERT_EQ(run_and_wait(user_plugin_argv(tools, path, path), false, &status), RunResult::ok);
        EXPECT_EQ(recorded(argv_file), (std::vector<std::string>{"-x", "-z", "--no-same-owner",
                                                                 "--no-same-permissions", "-f", path, "-C", "new"}));
        EXPECT_EQ(entries_of(path), 0);
        EXPECT_NE(access(canary.c_str(), F_OK), 0);
        unlink(argv_file.c_str());
    }
    unsetenv("ORVT_TEST_ARGV");
}

TEST(InstallerCommands, ArgumentVectorsAreConstantScriptsWithPositionalPaths)
{
    const ScriptTools t{"/usr/bin/bash", "/usr/bin/stat", "/usr/bin/mkdir", "/usr/bin/mktemp",
                        "/usr/bin/mv",   "/usr/bin/rm",   "/usr/bin/tar"};
    const Argv tools = {"/usr/bin/stat", "/usr/bin/mkdir", "/usr/bin/mktemp", "/usr/bin/mv", "/usr/bin/rm",
                        "/usr/bin/tar"};
    auto with = [&](Argv head, const Argv& tail) {
        head.insert(head.end(), tools.begin(), tools.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    EXPECT_EQ(user_plugin_argv(t, "/tmp/p.tar.gz", "/x y"),
              with({"/usr/bin/bash", "-c", user_plugin_script(), "orvt-installer"}, {"/tmp/p.tar.gz", "/x y"}));
    EXPECT_EQ(pkexec_plugin_argv("/usr/bin/pkexec", t, "/tmp/p.tar.gz", "/x y"),
              with({"/usr/bin/pkexec", "/usr/bin/bash", "-c", plugin_script(), "orvt-installer"},
                   {"/tmp/p.tar.gz", "/x y"}));
    const Argv app = pkexec_application_argv("/usr/bin/pkexec", t, "/usr/bin/xdg-icon-resource", "", "/p",
                                             "/opt/orvtsoftware", "/i.png", "/e.desktop");
    // Without both menu tools the script gets empty names and skips the menu entry.
    EXPECT_EQ(app, with({"/usr/bin/pkexec", "/usr/bin/bash", "-c", application_script(), "orvt-installer"},
                        {"/p", "/opt/orvtsoftware", "", "", "/i.png", "/e.desktop"}));
    // No path ever goes into the script text itself, and tar writes only into the folder the
    // script made where it stands.
    for (const std::string& script : {user_plugin_script(), plugin_script(), application_script()}) {
        for (const char* path : {"/opt", "/tmp", "/usr", "/bin"})
            EXPECT_EQ(script.find(path), std::string::npos) << path;
        EXPECT_NE(script.find("-C new"), std::string::npos);
        EXPECT_EQ(script.find("-C \""), std::string::npos);
    }
}

TEST(InstallerCommands, WaitStatusesAreDecoded)
{
    Scratch s;
    struct Case {
        const char* trace;
        const char* body;
        bool pkexec;
        RunResult result;
    } cases[] = {
        {"success", "exit 0\n", false, RunResult::ok},
        {"failure", "exit 2\n", false, RunResult::failed},
        {"pkexec dismissed", "exit 126\n", true, RunResult::dismissed},
        {"pkexec not authorised", "exit 127\n", true, RunResult::dismissed},
        {"127 from a plain tool is a failure", "exit 127\n", false, RunResult::failed},
        {"killed by a signal", "kill -9 $$\n", true, RunResult::failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        write_script(s / "tool", c.body);
        int status = 0;
        EXPECT_EQ(run_and_wait({s / "tool"}, c.pkexec, &status), c.result);
    }
    int status = 0;
    EXPECT_EQ(run_and_wait({s / "absent"}, false, &status), RunResult::not_started);
    EXPECT_EQ(run_and_wait({"relative/tool"}, false, &status), RunResult::not_started);
    EXPECT_EQ(status, -1);
}

// What a step writes to its standard error is what the box shows when the step fails.
TEST(InstallerCommands, StandardErrorIsKeptWithoutWaitingForWhatTheChildLeftRunning)
{
    Scratch s;
    struct Case {
        const char* trace;
        const char* body;
        RunResult result;
        std::string said;
    } cases[] = {
        {"a failure in its own words", "echo 'tar: x: Cannot open' >&2; echo out; exit 2\n", RunResult::failed,
         "tar: x: Cannot open\n"},
        // More than a pipe holds: the child is never stuck writing, and the start is kept.
        {"more than is kept", "head -c 200000 /dev/zero | tr '\\0' e >&2\n", RunResult::ok,
         std::string(kMaxErrorText, 'e')},
        // A program left running in the background keeps the pipe open; the child's end counts.
        {"a program left running", "echo said >&2; sleep 600 & echo $! > \"$0.pid\"; exit 0\n", RunResult::ok,
         "said\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        write_script(s / "tool", c.body);
        int status = 0;
        std::string said = "stale";
        EXPECT_EQ(run_and_wait({s / "tool"}, false, &status, &said), c.result);
        EXPECT_EQ(said, c.said);
        std::ifstream pid_file(s / "tool.pid");
        pid_t pid = 0;
        if (pid_file >> pid && pid > 0)
            kill(pid, SIGKILL);
        unlink((s / "tool.pid").c_str());
    }
}

TEST(InstallerCommands, ChildrenRunUnderUmask022)
{
    Scratch s;
    write_script(s / "tool", "umask > \"$0.out\"\n");
    const mode_t old = umask(0077);
    int status = 0;
    EXPECT_EQ(run_and_wait({s / "tool"}, false, &status), RunResult::ok);
    EXPECT_EQ(umask(old), 0077u); // ours is back
    EXPECT_EQ(read_text(s / "tool.out"), "0022\n");
}

} // namespace
