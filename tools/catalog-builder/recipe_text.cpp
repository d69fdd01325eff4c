// Tab-separated tables and block files of the catalog recipe.
#include "recipe_text.h"

#include "expression.h"

#include <fstream>
#include <sstream>

namespace catalog_builder {

// Strips spaces, tabs, CR and LF from both ends: "  a b\t" gives "a b", and an all-blank string
// gives "".
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

namespace {

std::vector<std::string> readLines(const std::string& path) {
    // Binary mode stops the stream from translating line ends. The trailing CR is removed by hand
    // so CRLF and LF files read alike. A last line without a newline is still returned.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw RecipeError("cannot read " + path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// getline drops an empty final field, so "a\t" alone would give {"a"}. The trailing-tab check
// restores it as {"a", ""}. An empty line gives no cells.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t'))
        cells.push_back(cell);
    if (!line.empty() && line.back() == '\t')
        cells.emplace_back();
    return cells;
}

} // namespace

size_t TsvTable::column(const std::string& name) const {
    // Linear search; with duplicate header names the first one wins.
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == name)
            return i;
    throw RecipeError(path + ": no column " + name);
}

std::string TsvTable::cell(const TsvRow& row, const std::string& name) const {
    size_t c = column(name);
    // Cells past the end of a short row read as empty, and every cell is trimmed on read.
    return c < row.cells.size() ? trim(row.cells[c]) : std::string();
}

std::string TsvTable::where(const TsvRow& row) const {
    return path + ":" + std::to_string(row.line);
}

// Row numbers are 1-based positions in the file, skipped lines included, so where() points at the
// real line. Rows shorter than the header are allowed; longer ones throw.
TsvTable readTsv(const std::string& path) {
    TsvTable table;
    table.path = path;
    std::vector<std::string> lines = readLines(path);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string t = trim(line);
        // Tested after trimming, so an indented '#' line is skipped too.
        if (t.empty() || t[0] == '#')
            continue;
        std::vector<std::string> cells = splitTabs(line);
        if (table.header.empty()) {
            // Header names are trimmed once here; data cells stay raw and are trimmed in cell().
            for (std::string& c : cells)
                c = trim(c);
            table.header = cells;
            continue;
        }
        if (cells.size() > table.header.size())
            throw RecipeError(path + ":" + std::to_string(i + 1) + ": more cells than header columns");
        table.rows.push_back(TsvRow{static_cast<int>(i + 1), cells});
    }
    // A file holding only comments and blanks is an error, while a header without rows is
    // accepted.
    if (table.header.empty())
        throw RecipeError(path + ": no header line");
    return table;
}

std::string Block::where(int l) const {
    return path + ":" + std::to_string(l);
}

std::vector<Block> readBlocks(const std::string& path) {
    std::vector<Block> blocks;
    std::vector<std::string> lines = readLines(path);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string t = trim(lines[i]);
        int lineNo = static_cast<int>(i + 1);
        if (t.empty() || t[0] == '#')
            continue;
        if (t[0] == '[') {
            size_t end = t.find(']');
            if (end == std::string::npos)
                throw RecipeError(path + ":" + std::to_string(lineNo) + ": missing ']'");
            // "[model  Foo ]" gives kind "model" and name "Foo"; "[meshes]" gives kind "meshes"
            // and an empty name. Text after ']' is ignored.
            std::string head = trim(t.substr(1, end - 1));
            size_t sp = head.find(' ');
            Block b;
            b.path = path;
            b.line = lineNo;
            b.kind = sp == std::string::npos ? head : head.substr(0, sp);
            b.name = sp == std::string::npos ? std::string() : trim(head.substr(sp + 1));
            blocks.push_back(b);
            continue;
        }
        if (blocks.empty())
            throw RecipeError(path + ":" + std::to_string(lineNo) + ": statement outside a block");
        // The keyword ends at the first blank, tab or '=', so "size = 10", "size=10" and "size 10"
        // all give keyword "size" and rest "10". A lone word gives an empty rest.
        size_t wordEnd = t.find_first_of(" \t=");
        BlockLine bl;
        bl.line = lineNo;
        bl.keyword = t.substr(0, wordEnd);
        std::string rest = wordEnd == std::string::npos ? std::string() : trim(t.substr(wordEnd));
        if (!rest.empty() && rest[0] == '=')
            rest = trim(rest.substr(1));
        bl.rest = rest;
        blocks.back().lines.push_back(bl);
    }
    return blocks;
}

// Only '"' quotes. Inside them every character is kept and the quotes are dropped: `x"y z"` gives
// "xy z". `any` makes a bare "" an empty word. Parenthesis depth keeps `f(x, y)` whole, and an
// open quote or nonzero depth at the end throws.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string cur;
    int depth = 0;
    char quote = 0;
    bool any = false;
    for (char c : text) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                cur += c;
            continue;
        }
        if (c == '"') {
            quote = c;
            any = true;
            continue;
        }
        if (c == '(')
            ++depth;
        if (c == ')')
            --depth;
        if ((c == ' ' || c == '\t') && depth == 0) {
            if (any || !cur.empty())
                words.push_back(cur);
            cur.clear();
            any = false;
            continue;
        }
        cur += c;
    }
    if (quote || depth != 0)
        throw RecipeError("unbalanced quotes or parentheses in: " + text);
    if (any || !cur.empty())
        words.push_back(cur);
    return words;
}

std::pair<std::string, std::string> splitOption(const std::string& word) {
    // Splits at the first '=': "a=b=c" gives key "a" and value "b=c".
    size_t eq = word.find('=');
    if (eq == std::string::npos)
        return {word, {}};
    return {word.substr(0, eq), word.substr(eq + 1)};
}

} // namespace catalog_builder
