/*
 * Reads the coating catalog and the material file. Each file's text is cut into lines, and each
 * line into fields at three-blank separators. Every header line is marked first; each record is
 * then read from its header inside its own try, so a broken record keeps only a fault text and the
 * other records still load. Name lookups return the last record of a name and rethrow the fault of
 * an unreadable one. materialIndexAt turns a material's lines, or the built-in MgF2 formula, into
 * n and k at a wavelength.
 */
#include "coating/CoatingFiles.h"

#include "base/NumberText.h"

#include <fstream>
#include <sstream>

namespace orvex::coating {

namespace {

// Exactly three blanks make one cut. Six blanks in a row leave an empty field between two cuts,
// and four leave the fourth blank at the start of the next field.
constexpr std::string_view kSeparator = "   ";

// Lines of a file, without their line ends, numbered from 1.
std::vector<std::string> fileLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop stops when start reaches the end, so a final newline adds no empty last line. Blank
    // lines in the middle are kept, and these are what end a material record.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        // Only one trailing CR is removed, so CR LF files read like LF files. The file is opened
        // in binary, so the CR reaches this point.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

[[noreturn]] void fail(std::string_view fileName, std::size_t lineIndex, const std::string& what) {
    // Line indexes are zero-based inside the parser, and the message shows them from 1.
    throw CoatingFileError(std::string(fileName) + ", line " + std::to_string(lineIndex + 1) + ": " + what);
}

double numberAt(const std::string& field, std::string_view fileName, std::size_t lineIndex) {
    try {
        return numtext::readNumber(field);
    } catch (const OrvexError&) {
        // Any OrvexError from readNumber is reported the same way, as out of range.
        fail(fileName, lineIndex, "number out of range");
    }
}

std::string readFile(const std::string& programFolder, std::string_view fileName) {
    const std::string path = programFolder + "/" + std::string(fileName);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CoatingFileError("Cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    // bad() reports a read error that happened during the copy through rdbuf.
    if (in.bad())
        throw CoatingFileError("Cannot read " + path);
    return text.str();
}

int layerCount(std::string field, std::string_view fileName, std::size_t lineIndex) {
    // Every blank is removed, not only the outer ones, so " 1 2" reads as 12.
    std::erase(field, ' ');
    // At most three digits are accepted, so stoi cannot overflow. "030" is taken as 30, and "031"
    // fails the next test.
    if (field.empty() || field.size() > 3 || field.find_first_not_of("0123456789") != std::string::npos)
        fail(fileName, lineIndex, "the layer count is not a whole number");
    const int count = std::stoi(field);
    if (count > kMaxLayers)
        fail(fileName, lineIndex, "more than 30 layers");
    return count;
}

// The last record named exactly `name`: a later record of one name replaces an earlier one. A reader
// goes through every record of the name in turn, so one of them that cannot be read fails the lookup.
template <class Record>
const Record* findLast(const std::vector<Record>& records, const std::vector<RecordHeader>& headers,
                       std::string_view name) {
    const Record* found = nullptr;
    // The loop goes on after a match, so the last readable record of the name wins. An unreadable
    // one throws as soon as it is met.
    for (const RecordHeader& header : headers) {
        if (header.name != name)
            continue;
        if (!header.record)
            throw CoatingFileError(header.fault);
        found = &records[*header.record];
    }
    return found;
}

// A coating or material name as the lists show it; a longer one is no name SAVE writes.
const std::string& checkedName(const std::string& name, std::string_view fileName, std::size_t lineIndex) {
    if (name.size() > kMaxCoatingNameBytes)
        fail(fileName, lineIndex,
             "a name longer than " + std::to_string(kMaxCoatingNameBytes) + " characters");
    return name;
}

// Whether a line starts a record of `keyword`: the keyword and a name.
bool startsRecord(const std::string& line, std::string_view keyword) {
    if (line.empty())
        return false;
    const std::vector<std::string> fields = splitFields(line);
    // A keyword with no separator after it gives a single field and does not start a record.
    return fields.size() >= 2 && fields[0] == keyword;
}

// Reads every record of `keyword` from its own header; `read` throws CoatingFileError at the record's
// fault. A header line is never read as a line of the record before it, so each header is listed and
// a record that falls short fails alone, without taking the next one with it; the records' lines do
// not overlap, so a file of any shape is read in one pass.
template <class Record, class File, class Read>
File parseRecords(const std::vector<std::string>& lines, std::string_view keyword, Read read) {
    // The first pass marks every header before any record is read, so a reader can stop at the
    // next header, which may not have been parsed yet.
    std::vector<bool> isHeader(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        isHeader[i] = startsRecord(lines[i], keyword);
    File file;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!isHeader[i])
            continue;
        const std::vector<std::string> fields = splitFields(lines[i]);
        // The list cuts a name beyond the bound, so a huge name costs nothing to show.
        RecordHeader header{fields[1].substr(0, kMaxCoatingNameBytes), std::nullopt, {}};
        try {
            // Only CoatingFileError becomes a fault on the header; any other exception leaves the
            // whole parse.
            Record record = read(fields, i, isHeader);
            file.records.push_back(std::move(record));
            header.record = file.records.size() - 1;
        } catch (const CoatingFileError& error) {
            header.fault = error.what();
        }
        file.headers.push_back(std::move(header));
    }
    return file;
}

} // namespace

// An empty line gives one empty field, and a trailing separator gives a trailing empty field.
std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = line.find(kSeparator, start);
        if (cut == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, cut - start));
        start = cut + kSeparator.size();
    }
}

std::vector<std::string> CoatingCatalog::names() const {
    std::vector<std::string> list;
    for (const RecordHeader& header : headers)
        list.push_back(header.name);
    return list;
}

const CoatingRecord* CoatingCatalog::find(std::string_view name) const {
    return findLast(records, headers, name);
}

std::vector<std::string> MaterialFile::names() const {
    // The list starts with an empty string, so header i appears at position i + 1.
    std::vector<std::string> list{std::string()};
    for (const RecordHeader& header : headers)
        list.push_back(header.name);
    return list;
}

const MaterialRecord* MaterialFile::find(std::string_view name) const {
    return findLast(records, headers, name);
}

CoatingCatalog parseCoatingCatalog(std::string_view text, std::string_view fileName) {
    const std::vector<std::string> lines = fileLines(text);
    return parseRecords<CoatingRecord, CoatingCatalog>(
        lines, "COAT_NAME",
        [&](const std::vector<std::string>& fields, std::size_t i, const std::vector<bool>& isHeader) {
            if (fields.size() < 3)
                fail(fileName, i, "no layer count");
            CoatingRecord record{checkedName(fields[1], fileName, i), {}};
            const int count = layerCount(fields[2], fileName, i);
            for (int layer = 1; layer <= count; ++layer) {
                // Layer lines are the count lines right after the header. A header at index 4 with
                // count 3 reads indexes 5, 6 and 7, and lines after those, up to the next header,
                // are passed over.
                const std::size_t at = i + static_cast<std::size_t>(layer);
                if (at >= lines.size())
                    fail(fileName, at, "the file ends inside coating " + record.name);
                if (isHeader[at])
                    fail(fileName, at,
                         "coating " + record.name + " ends after " + std::to_string(layer - 1) + " of " +
                             std::to_string(count) + " layers");
                const std::vector<std::string> layerFields = splitFields(lines[at]);
                if (layerFields.size() < 2)
                    fail(fileName, at, "a layer line needs a material and a thickness");
                // Fields after the thickness are ignored.
                record.layers.push_back(
                    {checkedName(layerFields[0], fileName, at), numberAt(layerFields[1], fileName, at)});
            }
            return record;
        });
}

MaterialFile parseMaterialFile(std::string_view text, std::string_view fileName) {
    const std::vector<std::string> lines = fileLines(text);
    return parseRecords<MaterialRecord, MaterialFile>(
        lines, "MAT",
        [&](const std::vector<std::string>& fields, std::size_t i, const std::vector<bool>& isHeader) {
            MaterialRecord record{checkedName(fields[1], fileName, i), {}};
            // A record runs until an empty line or the end of the file. Reaching the end of the
            // file is not a fault.
            for (std::size_t at = i + 1; at < lines.size() && !lines[at].empty(); ++at) {
                if (isHeader[at])
                    fail(fileName, at, "no empty line ends material " + record.name + " before the next one");
                const std::vector<std::string> data = splitFields(lines[at]);
                if (data.size() < 3)
                    fail(fileName, at, "a data line needs wavelength, index and extinction");
                // The test comes before the push, so 150 lines are kept and the 151st fails.
                if (static_cast<int>(record.lines.size()) == kMaxMaterialLines)
                    fail(fileName, at, "more than 150 data lines");
                record.lines.push_back({numberAt(data[0], fileName, at), numberAt(data[1], fileName, at),
                                        -numberAt(data[2], fileName, at)});
            }
            return record;
        });
}

CoatingCatalog readCoatingCatalog(const std::string& programFolder) {
    return parseCoatingCatalog(readFile(programFolder, kCoatingFileName), kCoatingFileName);
}

MaterialFile readMaterialFile(const std::string& programFolder) {
    return parseMaterialFile(readFile(programFolder, kMaterialFileName), kMaterialFileName);
}

// At 0.55 µm the ordinary index is about 1.378509 and the extraordinary about 1.390341, giving n ≈
// 1.384425 and k = 0. Only an exact hit on a pole throws.
LayerIndex mgf2Index(double wavelengthUm) {
    const double poleO = wavelengthUm - 0.14925;
    const double poleE = wavelengthUm - 0.14947;
    if (poleO == 0 || poleE == 0)
        throw DivisionByZeroError("Division by zero: MGF2_ML at its pole");
    const double ordinary = 1.36957 + 0.001 * 3.5821 / poleO;
    const double extraordinary = 1.381 + 0.001 * 3.7415 / poleE;
    return {(ordinary + extraordinary) / 2, 0};
}

std::optional<LayerIndex> materialIndexAt(std::string_view name, std::span<const MaterialLine> lines,
                                          double wavelengthUm) {
    if (name == kBuiltInMgF2)
        return mgf2Index(wavelengthUm);
    if (lines.empty())
        return std::nullopt;
    const MaterialLine& first = lines.front();
    const MaterialLine& last = lines.back();
    // A single line, or a wavelength below the first line, takes the first line's values. At or
    // above the last wavelength, the last line's values are used.
    if (lines.size() == 1 || wavelengthUm < first.wavelengthUm)
        return LayerIndex{first.n, first.k};
    if (wavelengthUm >= last.wavelengthUm)
        return LayerIndex{last.n, last.k};
    std::optional<LayerIndex> found;
    // There is no break; with ascending wavelengths exactly one interval matches. For lines (0.5,
    // 1.4, 0) and (0.6, 1.5, 0.1) at 0.55, t = 0.5, which gives n = 1.45 and k = 0.05.
    for (std::size_t m = 0; m + 1 < lines.size(); ++m) {
        const MaterialLine& a = lines[m];
        const MaterialLine& b = lines[m + 1];
        if (a.wavelengthUm <= wavelengthUm && wavelengthUm < b.wavelengthUm) {
            const double t = (wavelengthUm - a.wavelengthUm) / (b.wavelengthUm - a.wavelengthUm);
            found = LayerIndex{a.n + (b.n - a.n) * t, a.k + (b.k - a.k) * t};
        }
    }
    return found;
}

} // namespace orvex::coating
