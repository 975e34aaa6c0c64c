/*
 * Tests the transmission reader against a hand-written ORVEX_SCHOTT.gls in a private temporary
 * folder. SetUp writes one file that holds every case: notes, a repeated glass, an empty block,
 * blanks and CRLF endings, an over-long block, a short entry and a last line with no newline.
 * read() first fills the registers with stale values so the tests can see what the reader clears
 * and what it leaves alone. TearDown deletes the folder after each test.
 */
#include "glass/TransmissionFile.h"
#include "base/Errors.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace orvex;
using namespace orvex::glass;

namespace {

class TransmissionFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep concurrent runs and separate tests from sharing one
        // file.
        m_folder = std::filesystem::temp_directory_path() /
                   ("orvex-transm-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        // Binary mode writes the "\r\n" endings below unchanged on every platform.
        std::ofstream out(m_folder / "ORVEX_SCHOTT.gls", std::ios::binary);
        // The second N-BK7 block further down, with 9 9 9, must be ignored; only the first block
        // of a glass counts.
        out << "FIRST LINE OF NOTES\n"
               "\n"
               "GLASS N-BK7 517642\n"
               "TRANSM 0.31 0.29 25\n"
               "TRANSM 0.4 0.992 25\n"
               "TRANSM 2.5 0.67 10\n"
               "GLASS EMPTY\n"
               "GLASS SPACED\n"
               "TRANSM  0.35   0.5 10\r\n"
               "TRANSM 0.5 0.98 10 extra\r\n"
               "\n"
               "TRANSM 0.6 0.99 10\n"
               "GLASS LONG\n";
        // 53 entries, three more than the cap of 50; entry i has thickness i, so the kept range
        // can be told apart.
        for (int i = 1; i <= 53; ++i)
            out << "TRANSM " << 0.3 + 0.01 * i << " 0.9 " << i << "\n";
        // SHORT lacks its thickness and must raise an error; LAST ends without a newline.
        out << "GLASS SHORT\n"
               "TRANSM 0.4 0.9\n"
               "GLASS N-BK7\n"
               "TRANSM 9 9 9\n"
               "GLASS LAST\n"
               "TRANSM 1 0.5 5";
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    GlassRegisters read(const char* name) {
        GlassRegisters regs;
        // Stale values: a count of 12, and slot 0 set to -1 so a test can check that the reader
        // never writes it.
        regs.TransmCount = 12;
        regs.TransmWL[0] = -1;
        regs.GlassKey = name;
        GlassTransmissionSchott(regs, m_folder.string());
        return regs;
    }

    std::filesystem::path m_folder;
};

} // namespace

TEST_F(TransmissionFile, ReadsTheFirstBlockOfTheGlass) {
    const GlassRegisters regs = read("N-BK7");
    ASSERT_EQ(regs.TransmCount, 3);
    EXPECT_EQ(regs.TransmWL[2], 0.4);
    EXPECT_EQ(regs.TransmInternal[2], 0.992);
    EXPECT_EQ(regs.TransmThickness[2], 25);
    EXPECT_EQ(regs.TransmWL[3], 2.5);
    // Slots past the new count are cleared, while slot 0 keeps the -1 from read().
    EXPECT_EQ(regs.TransmWL[4], 0);
    EXPECT_EQ(regs.TransmWL[0], -1);
}

TEST_F(TransmissionFile, MissingOrEmptyGlassGivesACountOfZero) {
    // A header with no entries, a wrong case, an absent name and an empty name all give a count of
    // zero and cleared slots.
    for (const char* name : {"EMPTY", "n-bk7", "NOT-THERE", ""}) {
        const GlassRegisters regs = read(name);
        EXPECT_EQ(regs.TransmCount, 0) << name;
        for (int i = 1; i <= 50; ++i)
            EXPECT_EQ(regs.TransmWL[i], 0) << name;
    }
    // The final line is read even though no newline ends it.
    EXPECT_EQ(read("LAST").TransmCount, 1);
}

TEST_F(TransmissionFile, BlanksAreToleratedAndABlankLineEndsTheBlock) {
    const GlassRegisters regs = read("SPACED");
    // Runs of blanks, CRLF endings and the trailing "extra" token are accepted, and the blank line
    // stops the block, so the 0.6 entry is not counted.
    ASSERT_EQ(regs.TransmCount, 2);
    EXPECT_EQ(regs.TransmWL[1], 0.35);
    EXPECT_EQ(regs.TransmInternal[1], 0.5);
    EXPECT_EQ(regs.TransmThickness[1], 10);
    EXPECT_EQ(regs.TransmThickness[2], 10);
}

TEST_F(TransmissionFile, KeepsTheFirstFiftyEntries) {
    const GlassRegisters regs = read("LONG");
    // Only the first 50 of the 53 entries are kept; thicknesses 1 and 50 show which ones.
    ASSERT_EQ(regs.TransmCount, 50);
    EXPECT_EQ(regs.TransmThickness[1], 1);
    EXPECT_EQ(regs.TransmThickness[50], 50);
}

TEST_F(TransmissionFile, FailuresNameTheFileAndLeaveNoTable) {
    struct Case {
        const char* glass;
        void (*operation)(GlassRegisters&, const std::string&);
        const char* file;
    };
    // SetUp writes only the Schott file, so the OHARA reader finds no file.
    const Case cases[] = {
        {"SHORT", GlassTransmissionSchott, "ORVEX_SCHOTT.gls"}, // an entry without its thickness
        {"N-BK7", GlassTransmissionOhara, "ORVEX_OHARA.gls"},   // no such file
    };
    for (const auto& c : cases) {
        GlassRegisters regs;
        // Stale count and slot values, which must be cleared even when the call throws.
        regs.TransmCount = 7;
        regs.TransmWL[3] = 1;
        regs.GlassKey = c.glass;
        try {
            c.operation(regs, m_folder.string());
            ADD_FAILURE() << c.glass << ": no error";
        } catch (const OrvexError& e) {
            // The message must contain the file name.
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
        EXPECT_EQ(regs.TransmCount, 0) << c.glass;
        EXPECT_EQ(regs.TransmWL[1], 0) << c.glass;
        EXPECT_EQ(regs.TransmWL[3], 0) << c.glass;
    }
}
