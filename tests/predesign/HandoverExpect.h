#pragma once
#include "predesign/PredesignHandover.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

// The seven lens grid texts of one hand-over row, columns 1 to 7.
using GridRow = std::array<std::string, 7>;

inline void expectRows(const orvex::predesign::PredesignHandover& h, const std::array<GridRow, 3>& rows) {
    for (int surface = 1; surface <= 3; ++surface)
        for (int column = 1; column <= 7; ++column)
            EXPECT_EQ(h.surface(surface).cell(column), rows[surface - 1][column - 1])
                << "row " << surface << ", column " << column;
}
