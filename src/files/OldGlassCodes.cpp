/*
 * Maps the old numeric glass codes found in older design files to catalog glass names through two
 * fixed lists, one per catalog. Both public functions go through one template that rewrites the
 * register's GlassName in place only when it is exactly the decimal text of a list position, and
 * leaves any other name as it is.
 */
#include "files/OldGlassCodes.h"

#include <array>
#include <string_view>

namespace orvex::files {
namespace {

// The position in a list is the old number, starting at 1.
constexpr std::array<std::string_view, 200> kSchottOldList{
    "BAF3",    "BAF4",    "BAF8",    "BAF9",    "BAF13",   "BAF50",   "BAF51",   "BAF52",  "BAFN6",  "BAFN10",
    "BAFN11",  "BALF4",   "BALF5",   "BALF50",  "BALKN3",  "BAK1",    "BAK2",    "BAK4",   "BAK5",   "BAK50",
    "BASF1",   "BASF2",   "BASF6",   "BASF10",  "BASF12",  "BASF13",  "BASF51",  "BASF52", "BASF54", "BASF56",
    "BASF57",  "BASF64A", "BK1",     "BK3",     "BK6",     "BK7",     "UBK7",    "BK8",    "BK10",   "F1",
    "F2",      "F3",      "F4",      "F5",      "F6",      "F7",      "F8",      "F9",     "F13",    "F14",
    "F15",     "FN11",    "FK3",     "FK5",     "FK51",    "FK52",    "FK54",    "K3",     "K4",     "K5",
    "K7",      "K10",     "K11",     "K50",     "UK50",    "KF3",     "KF6",     "KF9",    "KZFN1",  "KZFN2",
    "KZFS1",   "KZFSN2",  "KZFSN4",  "KZFSN5",  "KZFS6",   "KZFS7A",  "KZFS8",   "KZFSN9", "LAF2",   "LAF3",
    "LAFN7",   "LAFN8",   "LAF9",    "LAFN10",  "LAF11A",  "LAF13",   "LAF20",   "LAFN21", "LAF22A", "LAFN23",
    "LAFN24",  "LAFN28",  "LAKN6",   "LAKN7",   "LAK8",    "LAK9",    "LAK10",   "LAK11",  "LAKN12", "LAKL12",
    "LAKN13",  "LAKN14",  "LAK16A",  "LAK21",   "LAKL21",  "LAKN22",  "LAK23",   "LAK28",  "LAK31",  "LAK33",
    "LASF3",   "LASFN9",  "LASF14A", "LASFN15", "LASF18A", "LASFN30", "LASFN31", "LASF32", "LASF33", "LASF35",
    "LASF36A", "LF5",     "LF7",     "LF8",     "LLF1",    "LLF2",    "LLF6",    "LLF7",   "PK1",    "PK2",
    "PK3",     "PK50",    "PK51A",   "PSK2",    "PSK3",    "PSK50",   "PSK52",   "PSK53A", "PSK54",  "SF1",
    "SF2",     "SF3",     "SF4",     "SFL4",    "SF5",     "SF6",     "SFL6",    "SF8",    "SF9",    "SF10",
    "SF11",    "SF12",    "SF13",    "SF14",    "SF15",    "SF16",    "SF18",    "SF19",   "SF53",   "SF54",
    "SF55",    "SF56A",   "SFL56",   "SF57",    "SFL57",   "SF58",    "SF59",    "SF63",   "SF64A",  "SK1",
    "SK2",     "SK3",     "SK4",     "SK5",     "SK6",     "SK7",     "SK8",     "SK10",   "SK11",   "SK12",
    "SK13",    "SK14",    "SK15",    "SK16",    "SK18A",   "SK51",    "SK55",    "SSK1",   "SSK2",   "SSK3",
    "SSK4A",   "SSKN5",   "SSKN8",   "SSK50",   "SSK51",   "TIF3",    "TIFN5",   "TIF6",   "ZK1",    "ZKN7",
};

// The second catalog's list of 111 names; as in the first, the entry at index k - 1 is the one for
// old number k.
constexpr std::array<std::string_view, 111> kOharaOldList{
    "S-BAH10", "S-BAH11", "S-BAH27", "S-BAH28", "S-BAL2",  "S-BAL3",  "S-BAL11", "S-BAL12", "S-BAL14",
    "S-BAL35", "S-BAL41", "S-BAL42", "S-BAM4",  "S-BAM12", "S-BSL7",  "S-BSM2",  "S-BSM4",  "S-BSM10",
    "S-BSM14", "S-BSM15", "S-BSM16", "S-BSM18", "S-BSM25", "S-BSM28", "S-BSM71", "S-BSM81", "S-FPL51",
    "S-FPL52", "S-FPL53", "S-FSL5",  "S-FTM16", "S-LAH51", "S-LAH52", "S-LAH53", "S-LAH55", "S-LAH58",
    "S-LAH59", "S-LAH60", "S-LAH63", "S-LAH64", "S-LAH65", "S-LAH66", "S-LAL7",  "S-LAL8",  "S-LAL9",
    "S-LAL10", "S-LAL12", "S-LAL13", "S-LAL14", "S-LAL18", "S-LAL54", "S-LAL56", "S-LAL59", "S-LAL61",
    "S-LAM2",  "S-LAM3",  "S-LAM51", "S-LAM52", "S-LAM54", "S-LAM55", "S-LAM60", "S-LAM66", "S-NPH1",
    "S-NSL3",  "S-NSL5",  "S-NSL36", "S-PHM52", "S-PHM53", "S-TIH4",  "S-TIH6",  "S-TIH10", "S-TIH11",
    "S-TIH13", "S-TIH14", "S-TIH18", "S-TIH23", "S-TIH53", "S-TIL1",  "S-TIL2",  "S-TIL6",  "S-TIL25",
    "S-TIL27", "S-TIM1",  "S-TIM2",  "S-TIM5",  "S-TIM8",  "S-TIM22", "S-TIM25", "S-TIM27", "S-TIM28",
    "S-TIM35", "S-TIM39", "S-YGH51", "BAH32",   "BAM3",    "BPH5",    "BPH8",    "BPM51",   "BSM9",
    "BSM22",   "PBH1",    "PBH3",    "PBH71",   "PBL26",   "PBM3",    "LAH78",   "LAL58",   "LAM7",
    "LAM58",   "LAM59",   "LAM61",
};

// Compares the name with the decimal text of each position 1..N in turn, so only the plain form
// matches: "36" gives the 36th entry, while "036", " 36", "0" and N + 1 match nothing. The first
// match replaces the name and returns; with no match the name is kept, so a real glass name passes
// through untouched. The search builds one number text per position, at most N per call.
template <std::size_t N>
void nameFromOldCode(const std::array<std::string_view, N>& list, std::string& name) {
    for (std::size_t k = 1; k <= N; ++k) {
        if (name == std::to_string(k)) {
            // Positions count from 1 while the array counts from 0, hence k - 1.
            name = std::string(list[k - 1]);
            return;
        }
    }
}

} // namespace

// Looks the code up in the 200-name list; the register's other fields are left as they are.
void SchottNameFromOldCode(glass::GlassRegisters& regs) {
    nameFromOldCode(kSchottOldList, regs.GlassName);
}

// Looks the code up in the 111-name list; a number above 111 leaves the name unchanged.
void OharaNameFromOldCode(glass::GlassRegisters& regs) {
    nameFromOldCode(kOharaOldList, regs.GlassName);
}

} // namespace orvex::files
