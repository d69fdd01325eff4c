// Reading the two text formats of the catalog recipe: tab-separated tables
// and "[kind name]" block files with one statement per line.
#pragma once

#include <string>
#include <vector>

namespace catalog_builder {

struct TsvRow {
    int line = 0;
    std::vector<std::string> cells;
};

struct TsvTable {
    std::string path;
    std::vector<std::string> header;
    std::vector<TsvRow> rows;

    // Index of a header column; throws RecipeError when missing.
    size_t column(const std::string& name) const;
    // Cell of a row by column name; empty when the row is shorter.
    std::string cell(const TsvRow& row, const std::string& name) const;
    std::string where(const TsvRow& row) const;
};

// Lines starting with '#' and empty lines are skipped; the first other line
// is the header.
TsvTable readTsv(const std::string& path);

struct BlockLine {
    int line = 0;
    std::string keyword; // first word
    std::string rest;    // the remainder; for "key = value" the value
};

struct Block {
    std::string path;
    int line = 0;
    std::string kind; // "series", "model", "defaults", ...
    std::string name;
    std::vector<BlockLine> lines;

    std::string where(int line) const;
};

std::vector<Block> readBlocks(const std::string& path);

// Splits at blanks outside quotes and parentheses: `a=1 b=f(x, y) "c d"`.
// Quotes around a whole word are removed.
std::vector<std::string> splitWords(const std::string& text);
// Splits "key=value"; value empty and key the word when there is no '='.
std::pair<std::string, std::string> splitOption(const std::string& word);
std::string trim(const std::string& s);

} // namespace catalog_builder
