/*
 * Checks listCatalogGlasses, which turns a catalog into numbered rows of glass name and status
 * word. The "ALL" filter keeps catalog order and numbers rows from 1, and each status filter
 * numbers its own rows from 1 again. The four status filters together must cover every glass
 * exactly once. Filter words are matched case-sensitively.
 */
#include "glass/GlassCatalogList.h"
#include "glass/GlassCatalogs.h"

#include <gtest/gtest.h>

using namespace orvex::glass;

TEST(GlassCatalogList, StatusFiltersPartitionEveryCatalog) {
    struct Case {
        const char* word;
        int size;
        int standard, preferred, obsolete, special;
    };
    // Counts read off the catalogs' status columns.
    const Case cases[] = {
        {"SCHOTT", 357, 0, 124, 209, 24}, {"OHARA", 420, 171, 0, 213, 36}, {"HOYA", 398, 202, 0, 196, 0},
        {"CHENGDU", 264, 191, 32, 37, 4}, {"CORNING", 95, 81, 0, 14, 0},   {"LZOS", 54, 54, 0, 0, 0},
        {"SPECIAL", 18, 18, 0, 0, 0},
    };
    // The result of catalogFromWord is dereferenced directly, so every word in the table must name
    // a catalog.
    for (const Case& c : cases) {
        const CatalogTable& catalog = *catalogFromWord(c.word);
        const auto all = listCatalogGlasses(catalog, "ALL");
        ASSERT_EQ(static_cast<int>(all.size()), c.size) << c.word;
        for (int i = 0; i < c.size; ++i) {
            EXPECT_EQ(all[i].number, i + 1);
            EXPECT_EQ(all[i].glassName, catalog.glasses[i].name);
            EXPECT_EQ(all[i].statusWord, statusWord(catalog.glasses[i].status));
        }

        int listed = 0;
        for (const char* filter : {"STANDARD", "PREFERRED", "OBSOLETE", "SPECIAL"}) {
            const auto rows = listCatalogGlasses(catalog, filter);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1) << c.word << " " << filter;
                EXPECT_EQ(rows[i].statusWord, filter) << c.word;
            }
            const int expected = std::string(filter) == "STANDARD"    ? c.standard
                                 : std::string(filter) == "PREFERRED" ? c.preferred
                                 : std::string(filter) == "OBSOLETE"  ? c.obsolete
                                                                      : c.special;
            EXPECT_EQ(static_cast<int>(rows.size()), expected) << c.word << " " << filter;
            listed += static_cast<int>(rows.size());
        }
        // The four filters must add back up to the catalog size, which shows that no glass has a
        // status outside codes 0 to 3.
        EXPECT_EQ(listed, c.size) << c.word;
        // Lower-case "all" matches no filter, so it yields an empty list.
        EXPECT_TRUE(listCatalogGlasses(catalog, "all").empty()) << c.word;
    }
}

TEST(GlassCatalogList, EveryRowsStatusWordIsOneOfTheFilters) {
    EXPECT_EQ(statusWord(0), "STANDARD");
    EXPECT_EQ(statusWord(1), "PREFERRED");
    EXPECT_EQ(statusWord(2), "OBSOLETE");
    EXPECT_EQ(statusWord(3), "SPECIAL");
    // Code 4 has no status word.
    EXPECT_EQ(statusWord(4), "");
}
