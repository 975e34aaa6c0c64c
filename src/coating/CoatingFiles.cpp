#include "coating/CoatingFiles.h"

#include "base/NumberText.h"

#include <fstream>
#include <sstream>

namespace orvex::coating {

namespace {

constexpr std::string_view kSeparator = "   ";

// Lines of a file, without their line ends, numbered from 1.
std::vector<std::string> fileLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

[[noreturn]] void fail(std::string_view fileName, std::size_t lineIndex, const std::string& what) {
    throw CoatingFileError(std::string(fileName) + ", line " + std::to_string(lineIndex + 1) + ": " + what);
}

double numberAt(const std::string& field, std::string_view fileName, std::size_t lineIndex) {
    try {
        return numtext::readNumber(field);
    } catch (const OrvexError&) {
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
    if (in.bad())
        throw CoatingFileError("Cannot read " + path);
    return text.str();
}

int layerCount(std::string field, std::string_view fileName, std::size_t lineIndex) {
    std::erase(field, ' ');
    if (field.empty() || field.size() > 3 || field.find_first_not_of("0123456789") != std::string::npos)
        fail(fileName, lineIndex, "the layer count is not a whole number");
    const int count = std::stoi(field);
    if (count > kMaxLayers)
        fail(fileName, lineIndex, "more than 30 layers");
    return count;
}

// The last record named exactly `name`: a later record of one name replaces an earlier one.
template <class Record> const Record* findLast(const std::vector<Record>& records, std::string_view name) {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

// The fields of a line passed while looking for a header: none for an empty line; every other line
// must hold at least two.
std::optional<std::vector<std::string>> scannedFields(const std::string& line, std::string_view fileName,
                                                      std::size_t lineIndex) {
    if (line.empty())
        return std::nullopt;
    std::vector<std::string> fields = splitFields(line);
    if (fields.size() < 2)
        fail(fileName, lineIndex, "fewer than two fields");
    return fields;
}

// A coating or material name as the lists show it; a longer one is no name SAVE writes.
const std::string& checkedName(const std::string& name, std::string_view fileName, std::size_t lineIndex) {
    if (name.size() > kMaxCoatingNameBytes)
        fail(fileName, lineIndex,
             "a name longer than " + std::to_string(kMaxCoatingNameBytes) + " characters");
    return name;
}

} // namespace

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
    for (const CoatingRecord& record : records)
        list.push_back(record.name);
    return list;
}

const CoatingRecord* CoatingCatalog::find(std::string_view name) const {
    return findLast(records, name);
}

std::vector<std::string> MaterialFile::names() const {
    std::vector<std::string> list{std::string()};
    for (const MaterialRecord& record : records)
        list.push_back(record.name);
    return list;
}

const MaterialRecord* MaterialFile::find(std::string_view name) const {
    return findLast(records, name);
}

CoatingCatalog parseCoatingCatalog(std::string_view text, std::string_view fileName) {
    const std::vector<std::string> lines = fileLines(text);
    CoatingCatalog catalog;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto fields = scannedFields(lines[i], fileName, i);
        if (!fields || (*fields)[0] != "COAT_NAME")
            continue;
        if (fields->size() < 3)
            fail(fileName, i, "no layer count");
        const int count = layerCount((*fields)[2], fileName, i);
        CoatingRecord record{checkedName((*fields)[1], fileName, i), {}};
        for (int layer = 1; layer <= count; ++layer) {
            const std::size_t at = i + static_cast<std::size_t>(layer);
            if (at >= lines.size())
                fail(fileName, at, "the file ends inside coating " + record.name);
            const std::vector<std::string> layerFields = splitFields(lines[at]);
            if (layerFields.size() < 2)
                fail(fileName, at, "a layer line needs a material and a thickness");
            record.layers.push_back(
                {checkedName(layerFields[0], fileName, at), numberAt(layerFields[1], fileName, at)});
        }
        i += static_cast<std::size_t>(count);
        catalog.records.push_back(std::move(record));
    }
    return catalog;
}

MaterialFile parseMaterialFile(std::string_view text, std::string_view fileName) {
    const std::vector<std::string> lines = fileLines(text);
    MaterialFile file;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto fields = scannedFields(lines[i], fileName, i);
        if (!fields || (*fields)[0] != "MAT")
            continue;
        MaterialRecord record{checkedName((*fields)[1], fileName, i), {}};
        while (i + 1 < lines.size() && !lines[i + 1].empty()) {
            ++i;
            const std::vector<std::string> data = splitFields(lines[i]);
            if (data.size() < 3)
                fail(fileName, i, "a data line needs wavelength, index and extinction");
            if (static_cast<int>(record.lines.size()) == kMaxMaterialLines)
                fail(fileName, i, "more than 150 data lines");
            record.lines.push_back({numberAt(data[0], fileName, i), numberAt(data[1], fileName, i),
                                    -numberAt(data[2], fileName, i)});
        }
        file.records.push_back(std::move(record));
    }
    return file;
}

CoatingCatalog readCoatingCatalog(const std::string& programFolder) {
    return parseCoatingCatalog(readFile(programFolder, kCoatingFileName), kCoatingFileName);
}

MaterialFile readMaterialFile(const std::string& programFolder) {
    return parseMaterialFile(readFile(programFolder, kMaterialFileName), kMaterialFileName);
}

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
    if (lines.size() == 1 || wavelengthUm < first.wavelengthUm)
        return LayerIndex{first.n, first.k};
    if (wavelengthUm >= last.wavelengthUm)
        return LayerIndex{last.n, last.k};
    std::optional<LayerIndex> found;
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
