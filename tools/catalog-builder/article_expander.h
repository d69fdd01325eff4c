// Turns the article series of the recipe into ALIST and PLIST rows: every
// series line is expanded over its "vary" values and instantiates a part
// model (a list of parts with positions, slots and mesh generator calls).
#pragma once

#include "catalog_rows.h"
#include "recipe_text.h"

#include <map>
#include <string>

namespace catalog_builder {

class ArticleExpander {
  public:
    ArticleExpander(Catalog& catalog, std::map<std::string, Block> models);

    // Expands all "[series]" blocks of one file; "[defaults]" blocks set
    // fields for the series that follow them in the same file.
    void expandFile(const std::vector<Block>& blocks);

  private:
    void expandSeries(const Block& series, const std::map<std::string, BlockLine>& defaults);
    void expandOne(const Block& series, const std::vector<BlockLine>& sets,
                   const std::map<std::string, BlockLine>& fields, Scope& scope);
    void instantiate(const std::string& model, const Scope& scope, const std::string& artnr, int& pos,
                     int depth, const std::string& origin);

    Catalog& catalog_;
    std::map<std::string, Block> models_;
    std::map<std::string, int> sortCounter_;
};

} // namespace catalog_builder
