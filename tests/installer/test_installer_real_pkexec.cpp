// Protects the privileged step end to end through the system's own pkexec, run by a test user
// whom a polkit rule allows without a password: root's folder and the user's own are filled, an
// old copy another user owns (a folder of theirs) is replaced by root's, another user's folder
// is refused with PKEXEC_UID as pkexec itself sets it, and the application's menu entry and icon
// come out readable by everyone. Skipped, with the reason, where pkexec, polkit or the system
// bus cannot be had.
#include "installer/installer_commands.h"
#include "installer/installer_files.h"
#include "tests/installer/privileged_scratch.h"
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sstream>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

using namespace installer_test;
using namespace orvt::installer;
using W = StepOutcome::What;

constexpr const char* kPkexec = "/usr/bin/pkexec";
constexpr const char* kBusSocket = "/run/dbus/system_bus_socket";
constexpr const char* kBusPidFile = "/run/dbus/pid";
constexpr const char* kTestUser = "orvt-pkexec-test";
constexpr const char* kRuleFolder = "/etc/polkit-1/rules.d";
constexpr const char* kRuleName = "00-orvt-installer-test.rules";
const std::string kRuleFile = std::string(kRuleFolder) + "/" + kRuleName;
// Worktrees share the machine: one run of this suite at a time owns the user, rule and bus.
constexpr const char* kLockFile = "/tmp/orvt-installer-pkexec-test.lock";

bool system_bus_answers()
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a {};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", kBusSocket);
    const bool ok = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    if (fd >= 0)
        close(fd);
    return ok;
}

std::string output_of(const std::string& command, int* status)
{
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) {
        *status = -1;
        return out;
    }
    char buf[256];
    while (std::fgets(buf, sizeof buf, p))
        out += buf;
    *status = pclose(p);
    return out;
}

// A process is gone once it has no entry or only a zombie's (its parent may never reap it).
bool gone(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all;
    if (!std::getline(in, all))
        return true;
    const size_t close_paren = all.rfind(')');
    return close_paren != std::string::npos && all.size() > close_paren + 2 && all[close_paren + 2] == 'Z';
}

std::vector<pid_t> children_of(pid_t parent)
{
    std::vector<pid_t> out;
    DIR* d = opendir("/proc");
    while (const dirent* e = d ? readdir(d) : nullptr) {
        const pid_t pid = pid_t(std::atoi(e->d_name));
        if (pid <= 0)
            continue;
        std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
        std::string all;
        if (!std::getline(in, all))
            continue;
        const size_t close_paren = all.rfind(')');
        char state = 0;
        int ppid = 0;
        if (close_paren != std::string::npos &&
            std::sscanf(all.c_str() + close_paren + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
            out.push_back(pid);
    }
    if (d)
        closedir(d);
    return out;
}

void stop_and_wait(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 50 && !gone(pid); ++i)
        usleep(100000);
}

class RealPkexec : public RootScratch {
protected:
    void SetUp() override
    {
        RootScratch::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        struct stat st {};
        if (stat(kPkexec, &st) != 0 || !(st.st_mode & S_ISUID) || st.st_uid != 0)
            GTEST_SKIP() << kPkexec << " is not installed set-user-ID root (Debian package pkexec)";
        if (access("/usr/sbin/useradd", X_OK) != 0 || access("/usr/bin/setpriv", X_OK) != 0)
            GTEST_SKIP() << "useradd or setpriv is missing: no test user can be made";
        if (access(kRuleFolder, W_OK) != 0)
            GTEST_SKIP() << "no polkit rules folder to allow the test user in (Debian package polkitd)";
        _lock = open(kLockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (_lock < 0 || flock(_lock, LOCK_EX) != 0)
            GTEST_SKIP() << "cannot lock " << kLockFile << ": " << std::strerror(errno);
        if (!system_bus_answers()) {
            // No system bus here (a container): run one for this test; it starts polkitd on demand.
            int status = 0;
            const std::string out = output_of("/usr/bin/dbus-daemon --system --fork --print-pid", &status);
            // The pid is the one line of digits among whatever else it says.
            std::istringstream lines(out);
            for (std::string line; std::getline(lines, line);)
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                    _bus = pid_t(std::atoi(line.c_str()));
            if (status != 0 || _bus <= 0 || !system_bus_answers())
                GTEST_SKIP() << "no system bus, and dbus-daemon --system could not start one: " << out;
        }
        if (!getpwnam(kTestUser)) {
            int status = 0;
            const std::string out = output_of(std::string("/usr/sbin/useradd --system --no-create-home --user-group "
                                                          "--shell /usr/sbin/nologin ") + kTestUser, &status);
            if (status != 0)
                GTEST_SKIP() << "useradd failed: " << out;
            _made_user = true;
        }
        const passwd* pw = getpwnam(kTestUser);
        ASSERT_NE(pw, nullptr);
        _uid = pw->pw_uid;
        _gid = pw->pw_gid;
        // pkexec checks that the user may reach the program it is to run: the system's bash.
        const char* folder = find_executable("bash", kToolFolders, int(std::size(kToolFolders)));
        ASSERT_NE(folder, nullptr);
        _bash = std::string(folder) + "bash";
        // polkitd reads the rule as a user of its own: the file's mode is set whatever the umask
        // (a plain write under umask 077 leaves it unreadable to polkitd, which then never lets
        // the user in). A rule left by a run that was cut short goes first.
        unlink(kRuleFile.c_str());
        FILE* rule = create_file_in(kRuleFolder, kRuleName, 0644);
        ASSERT_NE(rule, nullptr) << kRuleFile << ": " << std::strerror(errno);
        std::fprintf(rule,
                     "polkit.addRule(function(action, subject) {\n"
                     "    if (action.id == \"org.freedesktop.policykit.exec\" && subject.user == \"%s\")\n"
                     "        return polkit.Result.YES;\n});\n",
                     kTestUser);
        ASSERT_EQ(std::fclose(rule), 0) << kRuleFile << ": " << std::strerror(errno);
        // polkitd reads a new rule file a moment after it appears.
        int status = -1;
        for (int i = 0; i < 100; ++i) {
            if (run_and_wait(as_user({kPkexec, "/bin/true"}), true, &status) == RunResult::ok)
                return;
            usleep(100000);
        }
        GTEST_SKIP() << "polkit did not let the test user run pkexec within 10 s (wait status " << status << ")";
    }

    void TearDown() override
    {
        unlink(kRuleFile.c_str());
        if (_made_user) {
            int status = 0;
            output_of(std::string("/usr/sbin/userdel ") + kTestUser, &status);
        }
        if (_bus > 0) {
            // Only the bus this test started, and the polkitd that bus started.
            for (pid_t child : children_of(_bus))
                stop_and_wait(child);
            stop_and_wait(_bus);
            // dbus-daemon leaves its pid file and socket behind, and would not start again over them.
            std::ifstream pid_file(kBusPidFile);
            pid_t written = 0;
            if (pid_file >> written && written == _bus) {
                unlink(kBusPidFile);
                if (!system_bus_answers())
                    unlink(kBusSocket);
            }
        }
        if (_lock >= 0)
            close(_lock);
        RootScratch::TearDown();
    }

    // argv run by the test user, with an environment as bare as a login's, from "/": the scratch
    // tree is root's, and the checkout it may lie in can be closed to other users.
    Argv as_user(const Argv& argv) const
    {
        Argv a = {"/usr/bin/setpriv", "--reuid=" + std::to_string(_uid), "--regid=" + std::to_string(_gid),
                  "--clear-groups", "/usr/bin/env", "-i", "-C", "/", "PATH=/usr/bin:/bin"};
        a.insert(a.end(), argv.begin(), argv.end());
        return a;
    }

    // The copy step's programs, bash the system's own, which pkexec checks the user may reach.
    ScriptTools system_tools() const
    {
        ScriptTools t = script_tools;
        t.bash = _bash;
        return t;
    }

    W run(const Argv& argv) const
    {
        int status = -1;
        const RunResult r = run_and_wait(as_user(argv), true, &status);
        return script_outcome(r, status).what;
    }

    std::string _bash;
    int _lock = -1;
    pid_t _bus = 0;
    bool _made_user = false;
    uid_t _uid = 0;
    gid_t _gid = 0;
};

TEST_F(RealPkexec, FillsRootsAndTheUsersFoldersRefusesAnotherUsersAndInstallsReadableMenuFiles)
{
    const std::string program = "/ORV764R1-amd64";
    auto plugin = [&](const std::string& target) {
        return pkexec_plugin_argv(kPkexec, system_tools(), gz_path, target);
    };
    make_dir(root + "/plugins", 0755);
    EXPECT_EQ(run(plugin(root + "/plugins")), W::done);
    EXPECT_EQ(read_bytes(root + "/plugins" + program), program_bytes);
    EXPECT_EQ(owner_of(root + "/plugins" + program), 0u);

    // An old copy another user owns in root's folder, a folder of theirs with their file in it:
    // replaced by root's.
    make_dir(root + "/shared", 0755);
    make_dir(root + "/shared" + program, 0755, kMallory);
    std::ofstream(root + "/shared" + program + "/theirs") << "old";
    ASSERT_EQ(chown((root + "/shared" + program + "/theirs").c_str(), kMallory, 0), 0);
    EXPECT_EQ(run(plugin(root + "/shared")), W::done);
    EXPECT_EQ(read_bytes(root + "/shared" + program), program_bytes);
    EXPECT_EQ(owner_of(root + "/shared" + program), 0u);

    // The user's own folder they cannot write: allowed by the PKEXEC_UID pkexec sets.
    make_dir(root + "/mine", 0555, _uid);
    EXPECT_EQ(run(plugin(root + "/mine")), W::done);
    EXPECT_EQ(read_bytes(root + "/mine" + program), program_bytes);

    make_dir(root + "/carol", 0755, kCarol);
    make_dir(root + "/carol/plugins", 0755, kCarol);
    const std::set<std::string> before = snapshot(root);
    EXPECT_EQ(run(plugin(root + "/carol/plugins")), W::folder_unsafe);
    EXPECT_EQ(snapshot(root), before);

    // The application with its menu entry and icon, written as the unpack writes them.
    const std::string temp = root + "/temp";
    make_dir(temp, 0700, _uid);
    for (const char* name : {"orvt-ORV764R1.desktop", "orvt-ORV764R1.png"}) {
        FILE* f = create_file_in(temp.c_str(), name, 0644);
        ASSERT_NE(f, nullptr);
        std::fputs("x\n", f);
        std::fclose(f);
    }
    make_dir(root + "/opt", 0755);
    EXPECT_EQ(run(pkexec_application_argv(kPkexec, system_tools(), tools + "xdg-icon-resource",
                                          tools + "xdg-desktop-menu", gz_path,
                                          root + "/opt/orvtsoftware", temp + "/orvt-ORV764R1.png",
                                          temp + "/orvt-ORV764R1.desktop")),
              W::done);
    EXPECT_EQ(mode_of(root + "/opt/orvtsoftware" + program), 0755u);
    EXPECT_EQ(mode_of(share + "/applications/orvt-ORV764R1.desktop"), 0644u);
    EXPECT_EQ(mode_of(share + "/icons/hicolor/64x64/apps/orvt-ORV764R1.png"), 0644u);
}

} // namespace
