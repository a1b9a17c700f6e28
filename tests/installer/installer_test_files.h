// Scaffolding of the installer tests: a private scratch folder and whole-file reads.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace installer_test {

// A private folder under base (its name starts with prefix), removed with everything in it.
struct Scratch {
    std::string path;
    explicit Scratch(const char* prefix = "orvt-installer-test-", const std::string& base = "/tmp")
    {
        std::string t = base + "/" + prefix + "XXXXXX";
        const char* made = mkdtemp(t.data());
        path = made ? made : "";
    }
    ~Scratch()
    {
        if (!path.empty())
            std::system(("rm -rf '" + path + "'").c_str());
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

inline std::vector<uint8_t> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace installer_test
