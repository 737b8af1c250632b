// The shader programs kept between runs: what is kept comes back in the next run, binaries no run asks for
// drop out of the file, and a damaged file is set aside (the programs are then compiled again) without a crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/program_binaries.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test treats one ProgramBinaries object as one run: it opens the file, asks with find, adds
// with keep and writes with save, and the next object on the same path shows what survived. The
// fixture names its folder after the process id, so parallel test processes do not share files,
// and clears it before and after each test. It also reads and writes the raw file, which lets
// tests compare or damage bytes without going through the class.
struct ProgramBinariesTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("street-programs-" + std::to_string(::getpid()));
    fs::path file = dir / "cache" / "programs.bin";
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }

    std::string bytes() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // ofstream makes no folders, so they are created first. The temporary stream closes at the end
    // of its statement, so the data is on file before a ProgramBinaries opens it.
    void write(const std::string& data) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << data;
    }
};

}  // namespace

TEST_F(ProgramBinariesTest, KeptBinariesComeBackAndUnaskedOnesDropOut) {
    {
        ProgramBinaries kept(file);
        EXPECT_EQ(kept.size(), 0u) << "no file yet";
        kept.keep(1, {7, "mesh"});
        kept.keep(2, {7, "sprite"});
        kept.keep(3, {7, ""});  // a driver that gave no binary: nothing kept
        kept.save();
    }
    {
        ProgramBinaries kept(file);
        ASSERT_EQ(kept.size(), 2u);
        const ProgramBinaries::Binary* mesh = kept.find(1);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->format, 7u);
        EXPECT_EQ(mesh->bytes, "mesh");
        EXPECT_EQ(kept.find(3), nullptr);
        // The explicit length keeps the zero byte: 4 + 1 + 4 = 9 characters, where a plain literal
        // would stop after "with".
        kept.keep(4, {9, std::string("with\0zero", 9)});  // an edited shader; program 2 is not asked for
        kept.save();
    }
    ProgramBinaries kept(file);
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_NE(kept.find(1), nullptr);
    EXPECT_EQ(kept.find(2), nullptr) << "a binary no run asked for is dropped";
    ASSERT_NE(kept.find(4), nullptr);
    EXPECT_EQ(kept.find(4)->bytes, std::string("with\0zero", 9));
}

TEST_F(ProgramBinariesTest, ARunThatLinksEverythingFromTheFileLeavesItAlone) {
    {
        ProgramBinaries kept(file);
        kept.keep(1, {7, "mesh"});
        kept.save();
    }
    const std::string before = bytes();
    // Set back an hour, so a rewrite would show even where file times are coarse. The stamp is
    // read back because the file system may round it.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto stamp = fs::last_write_time(file);
    ProgramBinaries kept(file);
    // The find counts as asking for program 1; unasked, it would drop out and the file would
    // change.
    ASSERT_NE(kept.find(1), nullptr);
    kept.save();
    EXPECT_EQ(fs::last_write_time(file), stamp);
    EXPECT_EQ(bytes(), before);
    ProgramBinaries none({});
    none.keep(1, {7, "mesh"});
    none.save();  // no file given: nothing is written anywhere
    EXPECT_EQ(none.find(1)->bytes, "mesh");
}

TEST_F(ProgramBinariesTest, ADamagedFileIsSetAsideAndMadeAgain) {
    std::string good;
    {
        ProgramBinaries kept(file);
        kept.keep(1, {7, "mesh"});
        kept.keep(2, {7, "sprite"});
        kept.save();
        good = bytes();
    }
    std::string hugeLength = good;
    // This is byte 27, the fourth of the length that starts at byte 24. Stored low byte first,
    // 0x7F there makes a length above two billion.
    hugeLength[8 + 4 + 8 + 4 + 3] = char(0x7F);  // the first binary's length, far past the file's end
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"another file", "PNG\r\n and more bytes than a header"},
        {"cut short", good.substr(0, good.size() - 3)},
        {"a length past the end", hugeLength},
        {"bytes after the last binary", good + "x"},
    };
    for (const auto& c : cases) {
        // Clearing the folder stops one case's ".damaged" file from satisfying the next case's
        // check.
        fs::remove_all(dir);
        write(c.data);
        {
            ProgramBinaries kept(file);
            EXPECT_EQ(kept.size(), 0u) << c.what;
            EXPECT_TRUE(fs::exists(fs::path(file) += ".damaged")) << c.what;
            kept.keep(1, {7, "mesh"});
            kept.save();
        }
        ProgramBinaries again(file);
        ASSERT_NE(again.find(1), nullptr) << c.what;
        EXPECT_EQ(again.find(1)->bytes, "mesh") << c.what;
    }
}

TEST(ProgramBinaries, TheKeyTellsSourcesAndDriversApart) {
    const auto k = ProgramBinaries::key("vertex", "fragment", "llvmpipe|4.5");
    EXPECT_EQ(k, ProgramBinaries::key("vertex", "fragment", "llvmpipe|4.5"));
    EXPECT_NE(k, ProgramBinaries::key("vertex", "fragment", "llvmpipe|4.6"));
    EXPECT_NE(k, ProgramBinaries::key("vertex", "fragment2", "llvmpipe|4.5"));
    // Both pairs join to "abc", so hashing the plain concatenation would give them the same key.
    EXPECT_NE(ProgramBinaries::key("ab", "c", ""), ProgramBinaries::key("a", "bc", "")) << "where a source ends counts";
}
