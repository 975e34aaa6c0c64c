#include "glass/TransmissionFile.h"

#include "base/Errors.h"
#include "base/NumberText.h"

#include <fstream>
#include <vector>

namespace orvex::glass {
namespace {

constexpr int maxEntries = 50;

// Our files separate fields by one space; a run of blanks (or a tab) counts as one separator, and a
// line end of either convention is dropped, so a file touched by an editor still reads as written.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

void clearTable(GlassRegisters& regs) {
    for (int i = 1; i <= maxEntries; ++i) {
        regs.TransmWL[i] = 0;
        regs.TransmInternal[i] = 0;
        regs.TransmThickness[i] = 0;
    }
}

// Returns the number of entries of the block that follows the header just read.
int readBlock(std::istream& in, const std::string& path, int headerLine, GlassRegisters& regs) {
    int count = 0;
    int lineNumber = headerLine;
    std::string line;
    while (count < maxEntries && std::getline(in, line)) {
        ++lineNumber;
        const auto fields = fieldsOf(line);
        if (fields.empty() || fields[0] != "TRANSM")
            break;
        if (fields.size() < 4)
            throw OrvexError("Incomplete transmission entry in " + path + ", line " +
                             std::to_string(lineNumber));
        ++count;
        regs.TransmWL[count] = numtext::readNumber(fields[1]);
        regs.TransmInternal[count] = numtext::readNumber(fields[2]);
        regs.TransmThickness[count] = numtext::readNumber(fields[3]);
    }
    return count;
}

} // namespace

void ReadTransmissionTable(const std::string& path, std::string_view glassName, GlassRegisters& regs) {
    clearTable(regs);
    regs.TransmCount = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw OrvexError("File not found: " + path);
    try {
        std::string line;
        int lineNumber = 0;
        while (std::getline(in, line)) {
            ++lineNumber;
            const auto fields = fieldsOf(line);
            if (fields.size() >= 2 && fields[0] == "GLASS" && fields[1] == glassName) {
                const int count = readBlock(in, path, lineNumber, regs);
                if (in.bad())
                    throw OrvexError("Cannot read " + path);
                regs.TransmCount = static_cast<std::int16_t>(count);
                return;
            }
        }
        if (in.bad())
            throw OrvexError("Cannot read " + path);
    } catch (...) {
        clearTable(regs);
        regs.TransmCount = 0;
        throw;
    }
}

} // namespace orvex::glass
