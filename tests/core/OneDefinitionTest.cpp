#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

// Two headers that each define a type of one name in one namespace give two translation units two
// different classes under the same name: undefined behaviour that no single compilation can see.
TEST(SourceTree, EachNamespaceDefinesATypeNameInOneHeaderOnly) {
    const std::filesystem::path src = std::filesystem::path(ORVEX_TEST_DATA_DIR) / ".." / "src";
    const std::regex namespaceLine(R"(^namespace ([A-Za-z_:0-9]+) \{)");
    const std::regex typeLine(R"(^(struct|class) ([A-Za-z_0-9]+)( final)? *(:|\{))");
    std::map<std::string, std::string> definedIn;
    std::string duplicates;
    int headers = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (entry.path().extension() != ".h")
            continue;
        ++headers;
        std::ifstream in(entry.path());
        std::string line;
        std::string space;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, namespaceLine))
                space = m[1];
            else if (std::regex_search(line, m, typeLine)) {
                const std::string name = space + "::" + m[2].str();
                const std::string file = std::filesystem::relative(entry.path(), src).string();
                const auto [it, inserted] = definedIn.emplace(name, file);
                if (!inserted && it->second != file)
                    duplicates += name + " in " + it->second + " and " + file + "\n";
            }
        }
    }
    EXPECT_GT(headers, 100);
    EXPECT_TRUE(duplicates.empty()) << duplicates;
}

} // namespace
