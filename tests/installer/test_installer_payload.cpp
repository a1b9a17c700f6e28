// Protects the payload every installer carries: the gzip member's fixed header, the tar
// entries with their owners and modes, the checked blob (a cut or altered one is refused), and
// that each built installer's archive unpacks to exactly the deliverable in dist/.
#include "installer/installer_payload.h"
#include "tests/installer/installer_test_files.h"
#include "tools/installer_payload/installer_archive.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <zlib.h>

namespace {

using namespace orvt::installer_archive;
using orvt::installer::PayloadView;
using orvt::installer::read_payload;
using installer_test::read_bytes;

// Decodes one gzip member with zlib. Errors are recorded as test failures while the bytes produced
// so far still come back, so a caller's comparison with the tar fails as well.
std::vector<uint8_t> gunzip(const std::vector<uint8_t>& gz)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect the gzip header and trailer; 15 is its
    // largest window.
    EXPECT_EQ(inflateInit2(&z, 16 + 15), Z_OK);
    std::vector<uint8_t> out(1 << 20);
    z.next_in = const_cast<Bytef*>(gz.data());
    z.avail_in = uInt(gz.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (z.total_out == out.size())
            out.resize(out.size() * 2);
        // Computed anew each turn from total_out, because the resize above may have moved the
        // buffer.
        z.next_out = out.data() + z.total_out;
        z.avail_out = uInt(out.size() - z.total_out);
        rc = inflate(&z, Z_FINISH);
        // With Z_FINISH, running out of output space before the stream's end is Z_BUF_ERROR and
        // must not stop the loop: a tar over 1 MiB fills the first buffer and goes on in one of 2
        // MiB.
        if (rc == Z_BUF_ERROR)
            rc = Z_OK;
    }
    EXPECT_EQ(rc, Z_STREAM_END);
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// One tar header reduced to the fields compared here. The defaulted equality lets whole lists of
// rows be compared, order included.
struct TarRow {
    std::string name;
    unsigned mode, uid, gid;
    char type;
    std::string owner;
    size_t size;
    bool operator==(const TarRow&) const = default;
};

// Walks the archive header by header, checking each checksum and magic. It stops at the first
// block with an empty name, which is how the zero blocks at the end of a tar look.
std::vector<TarRow> tar_rows(const std::vector<uint8_t>& tar)
{
    std::vector<TarRow> rows;
    for (size_t at = 0; at + 512 <= tar.size();) {
        const char* h = reinterpret_cast<const char*>(tar.data() + at);
        if (!h[0])
            break;
        unsigned sum = 0;
        // The checksum field, bytes 148 to 155, counts as blanks in its own sum. The bytes are
        // added as unsigned, since a signed char would spoil the sum for values above 127.
        for (int i = 0; i < 512; ++i)
            sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(h[i]);
        EXPECT_EQ(std::strtoul(h + 148, nullptr, 8), sum) << h;
        // GNU tar's form of the magic: two blanks and a NUL after the word. The explicit length of
        // 8 keeps the NUL in the comparison.
        EXPECT_EQ(std::string(h + 257, 8), std::string("ustar  \0", 8));
        // The numeric header fields are octal text, hence base 8 throughout.
        TarRow r{h, unsigned(std::strtoul(h + 100, nullptr, 8)), unsigned(std::strtoul(h + 108, nullptr, 8)),
                 unsigned(std::strtoul(h + 116, nullptr, 8)), h[156], std::string(h + 265) + ":" + (h + 297),
                 size_t(std::strtoull(h + 124, nullptr, 8))};
        rows.push_back(r);
        // Steps over the header and the data rounded up to whole blocks: 3003 bytes take 6 blocks,
        // so the next header is 512 + 3072 = 3584 bytes on. A folder has size 0 and takes its
        // header alone.
        at += 512 + (r.size + 511) / 512 * 512;
    }
    return rows;
}

class PayloadFixture : public ::testing::Test {
protected:
    // 3003 bytes, deliberately no multiple of 512, so the last data block needs padding.
    void SetUp() override { std::ofstream(module, std::ios::binary) << std::string(3000, 'm') << "end"; }
    installer_test::Scratch scratch{"orvt-payload-test-"};
    // Both are initialised from scratch, which therefore has to be declared before them.
    std::string dir = scratch.path, module = scratch / "module.so";
};

TEST_F(PayloadFixture, EntriesOwnersAndModesPerKind)
{
    const size_t n = 3003;
    struct Case {
        Kind kind;
        std::vector<TarRow> rows;
    } cases[] = {
        {Kind::application, {{"ORV764R1-amd64", 0755, 0, 0, '0', "root:root", n}}},
        {Kind::clap, {{"ORV764R1.clap", 0644, 0, 0, '0', "root:root", n}}},
        {Kind::vst2, {{"ORV764R1.so", 0644, 0, 0, '0', "root:root", n}}},
        {Kind::vst3,
         {{"ORV764R1.vst3/", 0755, 0, 0, '5', "root:root", 0},
          {"ORV764R1.vst3/Contents/", 0755, 0, 0, '5', "root:root", 0},
          {"ORV764R1.vst3/Contents/Resources/", 0755, 0, 0, '5', "root:root", 0},
          {"ORV764R1.vst3/Contents/x86_64-linux/", 0755, 0, 0, '5', "root:root", 0},
          {"ORV764R1.vst3/Contents/x86_64-linux/ORV764R1.so", 0644, 0, 0, '0', "root:root", n}}},
    };
    for (const Case& c : cases) {
        std::vector<Entry> entries;
        ASSERT_TRUE(entries_for(c.kind, "ORV764R1", module, &entries));
        const std::vector<uint8_t> tar = tar_of(entries);
        // Tar archives are padded to records of 20 blocks, 20 * 512 = 10240 bytes.
        EXPECT_EQ(tar.size() % 10240, 0u);
        EXPECT_EQ(tar_rows(tar), c.rows);
        const std::vector<uint8_t> gz = gzip_of(tar);
        // No name, time 0, extra flags 0, system 3 (Unix).
        ASSERT_GE(gz.size(), 18u);
        EXPECT_EQ(std::vector<uint8_t>(gz.begin(), gz.begin() + 10),
                  (std::vector<uint8_t>{0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3}));
        EXPECT_EQ(gunzip(gz), tar);
    }
    std::vector<Entry> none;
    // A module that cannot be read makes entries_for fail.
    EXPECT_FALSE(entries_for(Kind::clap, "X", dir + "/missing", &none));
}

TEST_F(PayloadFixture, CutOrAlteredBlobsAreRefused)
{
    std::vector<Entry> entries;
    ASSERT_TRUE(entries_for(Kind::clap, "ORV731EA", module, &entries));
    const std::vector<uint8_t> seed = read_bytes(ORVT_TEST_SEED_BLOB);
    PayloadView seed_view;
    ASSERT_TRUE(read_payload(seed.data(), seed.size(), &seed_view));
    // A real icon is taken out of the seed blob, because read_payload also checks the icon's
    // format.
    const std::vector<uint8_t> icon(seed_view.icon, seed_view.icon + seed_view.icon_size);
    const std::vector<uint8_t> gz = gzip_of(tar_of(entries));
    const std::vector<uint8_t> blob = orvt::installer::make_payload_blob(gz, icon);
    PayloadView v;
    ASSERT_TRUE(read_payload(blob.data(), blob.size(), &v));
    EXPECT_EQ(std::vector<uint8_t>(v.gz, v.gz + v.gz_size), gz);
    EXPECT_EQ(std::vector<uint8_t>(v.icon, v.icon + v.icon_size), icon);
    for (size_t n = 0; n < blob.size(); ++n)
        ASSERT_FALSE(read_payload(blob.data(), n, &v)) << "cut to " << n;
    std::vector<uint8_t> longer = blob;
    // One byte too many is refused too, so the blob's length has to match exactly.
    longer.push_back(0);
    EXPECT_FALSE(read_payload(longer.data(), longer.size(), &v));
    for (size_t i = 0; i < blob.size(); ++i) {
        // A fresh copy each turn, so exactly one bit of one byte differs from the good blob.
        std::vector<uint8_t> bent = blob;
        bent[i] ^= 0x10;
        ASSERT_FALSE(read_payload(bent.data(), bent.size(), &v)) << "byte " << i;
    }
    // An icon that is not 64 x 64 RGBA is refused even with matching checksums.
    std::vector<uint8_t> wide = icon;
    // In a PNG the width follows the 8 signature bytes and the 8 bytes of chunk length and type,
    // high byte first. Its low byte is at offset 19, so 64 becomes 65.
    wide[8 + 8 + 3] = 65;
    const std::vector<uint8_t> other = orvt::installer::make_payload_blob(gz, wide);
    EXPECT_FALSE(read_payload(other.data(), other.size(), &v));
    EXPECT_FALSE(read_payload(nullptr, 0, &v));
}

// Every installer this build made: its archive, extracted by the system's tar, equals dist/.
TEST_F(PayloadFixture, EachInstallersArchiveUnpacksToDist)
{
    std::istringstream list(ORVT_TEST_INSTALLERS);
    std::string row;
    // Counted so that an empty list of installers fails the test instead of passing it.
    int seen = 0;
    while (std::getline(list, row, '|')) {
        if (row.empty())
            continue;
        SCOPED_TRACE(row);
        // code:kind:archive
        const size_t a = row.find(':'), b = row.find(':', a + 1);
        // Only the first two colons split the row; the archive's path may hold more.
        const std::string code = row.substr(0, a), kind = row.substr(a + 1, b - a - 1), gz = row.substr(b + 1);
        const std::string out = dir + "/" + code + "_" + kind;
        ASSERT_EQ(std::system(("mkdir -p '" + out + "' && tar -xzf '" + gz + "' -C '" + out + "'").c_str()), 0);
        std::string inside, in_dist;
        const std::string dist = ORVT_TEST_DIST;
        if (kind == "vst3") {
            inside = code + ".vst3/Contents/x86_64-linux/" + code + ".so";
            in_dist = inside;
            // Resources is empty in the bundle, so comparing the module would not show that it is
            // missing.
            EXPECT_EQ(access((out + "/" + code + ".vst3/Contents/Resources").c_str(), F_OK), 0);
        } else if (kind == "clap") {
            inside = in_dist = code + ".clap";
        } else if (kind == "vst2") {
            inside = in_dist = code + ".so";
        } else {
            inside = in_dist = code + "-amd64";
        }
        const std::vector<uint8_t> got = read_bytes(out + "/" + inside);
        // Two empty results would compare equal, so that is ruled out first.
        ASSERT_FALSE(got.empty());
        EXPECT_TRUE(got == read_bytes(dist + "/" + in_dist));
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

} // namespace
