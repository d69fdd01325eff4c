// Series expansion and part-model instantiation.
#include "article_expander.h"

#include <set>

namespace catalog_builder {

namespace {

// A word becomes a number only if std::stod consumes all of it: "12.5" gives the number 12.5,
// while "12a" gives the string "12a". An empty word or an out-of-range value makes stod throw, and
// that is caught and also yields a string.
Value literal(const std::string& word) {
    try {
        size_t used = 0;
        double v = std::stod(word, &used);
        if (used == word.size())
            return Value::num(v);
    } catch (const std::exception&) {
    }
    return Value::str(word);
}

// Always returns at least one piece and keeps empty ones, each trimmed: "a, ,b" gives a, empty, b,
// and an empty text gives one empty piece.
std::vector<std::string> splitComma(const std::string& text) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == ',') {
            parts.push_back(trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(trim(cur));
    return parts;
}

// Keywords allowed as field lines in defaults and series blocks; vary and set are handled
// separately and only inside series blocks.
const std::set<std::string> kSeriesFields = {"artnr",    "artnrneu",  "kat",  "sort",  "t1",    "t1e",
                                             "t2",       "t2e",       "size", "floor", "map",   "typ",
                                             "anschlag", "uhl",       "uhr",  "uhm",   "kranz", "lb",
                                             "phinweis", "phinweise", "kz",   "model", "shape", "if"};

} // namespace

ArticleExpander::ArticleExpander(Catalog& catalog, std::map<std::string, Block> models)
    : catalog_(catalog), models_(std::move(models)) {}

// Defaults accumulate in file order, so a defaults block affects only the series after it, and a
// later line with the same keyword replaces the earlier one. Each series gets its own copy of the
// map at that point.
void ArticleExpander::expandFile(const std::vector<Block>& blocks) {
    std::map<std::string, BlockLine> defaults;
    for (const Block& b : blocks) {
        if (b.kind == "defaults") {
            for (const BlockLine& l : b.lines) {
                if (!kSeriesFields.count(l.keyword))
                    throw RecipeError(b.where(l.line) + ": unknown field " + l.keyword);
                defaults[l.keyword] = l;
            }
        } else if (b.kind == "series") {
            expandSeries(b, defaults);
        } else {
            throw RecipeError(b.where(b.line) + ": unexpected block [" + b.kind + "]");
        }
    }
}

// First pass sorts the series lines: vary lines into value tables, set lines kept in order for
// evaluation per combination, and field lines laid over the defaults. The second part then calls
// expandOne once per combination.
void ArticleExpander::expandSeries(const Block& series, const std::map<std::string, BlockLine>& defaults) {
    struct Vary {
        std::vector<std::string> names;
        std::vector<std::vector<Value>> tuples;
    };
    std::vector<Vary> varies;
    std::vector<BlockLine> sets;
    std::map<std::string, BlockLine> fields = defaults;
    for (const BlockLine& l : series.lines) {
        if (l.keyword == "vary") {
            // Syntax is "names = tuples": "w,h = 60,70 80,90" gives names w and h with two tuples,
            // (60,70) and (80,90). Each whitespace-separated word must split into exactly as many
            // comma parts as there are names.
            size_t eq = l.rest.find('=');
            if (eq == std::string::npos)
                throw RecipeError(series.where(l.line) + ": vary needs 'names = values'");
            Vary v;
            v.names = splitComma(l.rest.substr(0, eq));
            for (const std::string& word : splitWords(l.rest.substr(eq + 1))) {
                std::vector<std::string> parts = splitComma(word);
                if (parts.size() != v.names.size())
                    throw RecipeError(series.where(l.line) + ": tuple '" + word + "' does not fit the names");
                std::vector<Value> tuple;
                for (const std::string& p : parts)
                    tuple.push_back(literal(p));
                v.tuples.push_back(tuple);
            }
            varies.push_back(v);
        } else if (l.keyword == "set") {
            sets.push_back(l);
        } else if (kSeriesFields.count(l.keyword)) {
            fields[l.keyword] = l;
        } else {
            throw RecipeError(series.where(l.line) + ": unknown field " + l.keyword);
        }
    }
    // Cross product of all vary lines, the first line outermost.
    std::vector<size_t> index(varies.size(), 0);
    // Runs like an odometer with the last vary line turning fastest. With two tuples in the first
    // line and three in the second, the combinations are (0,0), (0,1), (0,2), (1,0) and so on, six
    // in all.
    for (;;) {
        // A fresh Scope per combination keeps set values of one combination from leaking into the
        // next.
        Scope scope;
        for (size_t i = 0; i < varies.size(); ++i)
            for (size_t n = 0; n < varies[i].names.size(); ++n)
                scope.set(varies[i].names[n], varies[i].tuples[index[i]][n]);
        expandOne(series, sets, fields, scope);
        // Carry step: advance the last index; on wrap reset it to 0 and move one line left. A wrap
        // of the first line means every combination is done.
        size_t i = varies.size();
        while (i > 0) {
            --i;
            if (++index[i] < varies[i].tuples.size())
                break;
            index[i] = 0;
            if (i == 0)
                return;
        }
        // Without vary lines the carry loop never runs, so this return makes the series produce
        // exactly one article.
        if (varies.empty())
            return;
    }
}

// Builds one ALIST row for the current combination, registers its cornice, pelmet and shape
// meshes, then adds PLIST rows from the named model. Any RecipeError is rethrown with the series
// location and the combination's variables appended.
void ArticleExpander::expandOne(const Block& series, const std::vector<BlockLine>& sets,
                                const std::map<std::string, BlockLine>& fields, Scope& scope) {
    // Points at the line that set the field, or at the series header when the field is absent.
    auto where = [&](const std::string& key) {
        auto it = fields.find(key);
        return series.where(it == fields.end() ? series.line : it->second.line);
    };
    try {
        // Set lines are evaluated in order into the combination scope, so a later set can use an
        // earlier one and any field can use them all.
        for (const BlockLine& l : sets) {
            size_t eq = l.rest.find('=');
            if (eq == std::string::npos)
                throw RecipeError(series.where(l.line) + ": set needs 'name = expression'");
            scope.set(trim(l.rest.substr(0, eq)), evaluate(trim(l.rest.substr(eq + 1)), scope));
        }
        auto field = [&](const std::string& key) -> std::string {
            auto it = fields.find(key);
            return it == fields.end() ? std::string() : it->second.rest;
        };
        auto text = [&](const std::string& key) { return expandTemplate(field(key), scope); };
        auto number = [&](const std::string& key, double fallback) {
            std::string f = field(key);
            // A value containing '{' is template-expanded before it is evaluated as a number. An
            // empty field returns the fallback without evaluating anything.
            if (f.find('{') != std::string::npos) // written as a template
                f = expandTemplate(f, scope);
            return f.empty() ? fallback : evaluateNumber(f, scope);
        };
        // A false "if" skips this combination entirely: no row, no meshes and no parts.
        if (!field("if").empty() && !evaluate(field("if"), scope).truthy())
            return;

        AlistRow row;
        row.origin = where("artnr");
        row.ARTNR = text("artnr");
        if (row.ARTNR.empty())
            throw RecipeError(series.where(series.line) + ": series without artnr");
        // ARTNRNEU defaults to the article number itself.
        row.ARTNRNEU = field("artnrneu").empty() ? row.ARTNR : text("artnrneu");
        row.KAT = text("kat");
        if (field("sort").empty()) {
            // Without an explicit sort, rows get 10, 20, 30 … per category. The counter is a
            // member, so numbering continues across series and files. An explicit sort value does
            // not advance it.
            row.SORTFELD = (sortCounter_[row.KAT] += 10);
        } else {
            row.SORTFELD = static_cast<int>(number("sort", 0));
        }
        row.T1 = text("t1");
        row.T1E = text("t1e");
        row.T2 = text("t2");
        row.T2E = text("t2e");
        // Exactly three whitespace-separated expressions are required, evaluated in the order
        // width, depth, height.
        std::vector<std::string> size = splitWords(field("size"));
        if (size.size() != 3)
            throw RecipeError(where("size") + ": size needs three expressions (width depth height)");
        row.BREITE = evaluateNumber(size[0], scope);
        row.TIEFE = evaluateNumber(size[1], scope);
        row.HOEHE = evaluateNumber(size[2], scope);
        row.ABSTANDBODEN = number("floor", 0);
        row.MAP = text("map");
        row.TYP = text("typ");
        row.ANSCHLAG = static_cast<int>(number("anschlag", 0));
        row.UHL = text("uhl");
        row.UHR = text("uhr");
        row.UHM = text("uhm");
        row.PHINWEIS = text("phinweis");
        row.PHINWEISE = text("phinweise");
        row.KZ = text("kz");
        // The thumbnail ident is the article number, so validateRows' uniqueness check on ARTNR
        // and THUMBIDENT overlap.
        row.THUMBIDENT = row.ARTNR;

        // Cornice and pelmet: "BASENAME generator(...)"; the three style
        // meshes BASENAME_70/_80/_90 are made from the call.
        for (const char* key : {"kranz", "lb"}) {
            // Each of kranz and lb needs exactly two words. A base "KR" registers KR_70, KR_80 and
            // KR_90, each from the same call with its style argument set, and the row stores only
            // the base name.
            std::vector<std::string> words = splitWords(field(key));
            if (words.empty())
                continue;
            if (words.size() != 2)
                throw RecipeError(where(key) + ": " + key + " needs 'BASENAME generator(...)'");
            std::string base = expandTemplate(words[0], scope);
            GeneratorCall call = parseCall(words[1], scope);
            for (int style : {70, 80, 90})
                catalog_.addMesh(base + "_" + std::to_string(style), call.with("style", Value::num(style)),
                                 where(key));
            (std::string(key) == "kranz" ? row.KRANZ : row.LB) = base;
        }
        // Coarse shape: a box of the article's size unless the series names one.
        std::vector<std::string> shape = splitWords(field("shape"));
        // A child scope adds B, T and H, the article's width, depth and height, so shape templates
        // and calls can refer to the article's size.
        Scope dims(&scope);
        dims.set("B", Value::num(row.BREITE));
        dims.set("T", Value::num(row.TIEFE));
        dims.set("H", Value::num(row.HOEHE));
        if (shape.empty()) {
            // The box ident joins the three formatted dimensions with "x", so articles of equal
            // size name the same shape mesh.
            row.SHAPE = "SHP" + formatNumber(row.BREITE) + "x" + formatNumber(row.TIEFE) + "x" +
                        formatNumber(row.HOEHE);
            GeneratorCall box;
            box.name = "shapebox";
            box.args["w"] = Value::num(row.BREITE);
            box.args["d"] = Value::num(row.TIEFE);
            box.args["h"] = Value::num(row.HOEHE);
            catalog_.addMesh(row.SHAPE, box, where("size"));
        } else {
            row.SHAPE = expandTemplate(shape[0], dims);
            // A shape with only a name refers to an existing mesh ident; only a second word adds a
            // mesh.
            if (shape.size() > 1)
                catalog_.addMesh(row.SHAPE, parseCall(shape[1], dims), where("shape"));
        }
        catalog_.alist.push_back(row);

        std::vector<std::string> model = splitWords(field("model"));
        if (model.empty())
            return;
        // The model scope sees B, T and H plus the options after the model name. The options are
        // evaluated in the series scope, so they cannot use B, T or H themselves.
        Scope ms(&scope);
        ms.set("B", Value::num(row.BREITE));
        ms.set("T", Value::num(row.TIEFE));
        ms.set("H", Value::num(row.HOEHE));
        for (size_t i = 1; i < model.size(); ++i) {
            auto [k, v] = splitOption(model[i]);
            ms.set(k, evaluate(v, scope));
        }
        // pos is shared by reference through every nested use, so part positions of one article
        // run 1, 2, 3 … across all nested models.
        int pos = 0;
        instantiate(expandTemplate(model[0], scope), ms, row.ARTNR, pos, 0, where("model"));
    } catch (const RecipeError& e) {
        // Lists only the variables set directly in this combination's scope, which are the vary
        // and set values.
        std::string vars;
        for (const auto& [k, v] : scope.own())
            vars += " " + k + "=" + v.toText();
        throw RecipeError(std::string(e.what()) + " (series at " + series.where(series.line) + " with" +
                          vars + ")");
    }
}

// Nesting deeper than 16 uses is rejected, which stops models that use themselves directly or
// indirectly. Each call runs in its own child scope of the caller's scope.
void ArticleExpander::instantiate(const std::string& model, const Scope& scope, const std::string& artnr,
                                  int& pos, int depth, const std::string& origin) {
    if (depth > 16)
        throw RecipeError(origin + ": models nested too deeply (" + model + ")");
    auto it = models_.find(model);
    if (it == models_.end())
        throw RecipeError(origin + ": unknown model " + model);
    const Block& block = it->second;
    Scope ms(&scope);
    for (const BlockLine& l : block.lines) {
        std::string here = block.where(l.line);
        try {
            if (l.keyword == "let") {
                size_t eq = l.rest.find('=');
                if (eq == std::string::npos)
                    throw RecipeError("let needs 'name = expression'");
                // The expression is evaluated in the model scope, so it can use earlier let
                // values.
                ms.set(trim(l.rest.substr(0, eq)), evaluate(trim(l.rest.substr(eq + 1)), ms));
                continue;
            }
            std::vector<std::string> words = splitWords(l.rest);
            if (l.keyword == "include") {
                // runs another model's statements in this model's own scope, so
                // that its "let" values stay visible here
                if (words.size() != 1)
                    throw RecipeError("include takes one model name");
                auto inc = models_.find(words[0]);
                if (inc == models_.end())
                    throw RecipeError("unknown model " + words[0]);
                for (const BlockLine& il : inc->second.lines) {
                    if (il.keyword != "let")
                        throw RecipeError("included model " + words[0] + " may only hold let statements");
                    size_t eq = il.rest.find('=');
                    ms.set(trim(il.rest.substr(0, eq)), evaluate(trim(il.rest.substr(eq + 1)), ms));
                }
                continue;
            }
            if (l.keyword == "use") {
                if (words.empty())
                    throw RecipeError("use needs a model name");
                // The used model sees its options on top of this model's scope. The "if" option
                // only decides whether the model is used and is not passed on as a variable.
                Scope us(&ms);
                bool take = true;
                for (size_t i = 1; i < words.size(); ++i) {
                    auto [k, v] = splitOption(words[i]);
                    if (k == "if")
                        take = evaluate(v, ms).truthy();
                    else
                        us.set(k, evaluate(v, ms));
                }
                if (take)
                    instantiate(words[0], us, artnr, pos, depth + 1, here);
                continue;
            }
            if (l.keyword != "part")
                throw RecipeError("unknown statement " + l.keyword);
            if (words.size() < 2)
                throw RecipeError("part needs a name and a slot");
            std::map<std::string, std::string> opts;
            // Options start at the third word; a repeated key keeps its last value.
            for (size_t i = 2; i < words.size(); ++i) {
                auto [k, v] = splitOption(words[i]);
                opts[k] = v;
            }
            // The condition is checked before anything else, so a skipped part neither consumes a
            // position nor has its other options validated.
            if (opts.count("if") && !evaluate(opts["if"], ms).truthy())
                continue;
            auto num = [&](const char* key) {
                auto o = opts.find(key);
                return o == opts.end() ? 0.0 : evaluateNumber(o->second, ms);
            };
            auto txt = [&](const char* key) {
                auto o = opts.find(key);
                return o == opts.end() ? std::string() : expandTemplate(o->second, ms);
            };
            PlistRow p;
            p.ARTNR = artnr;
            // Pre-increment: the first part of an article gets POS 1.
            p.POS = ++pos;
            p.CHILD = expandTemplate(words[0], ms);
            // A slot written as "-" leaves MAT empty.
            p.MAT = words[1] == "-" ? std::string() : expandTemplate(words[1], ms);
            p.EIGENMAT = txt("eigenmat");
            p.SH = txt("sh");
            p.SV = txt("sv");
            p.X = num("x");
            p.Y = num("y");
            p.Z = num("z");
            p.ROT = num("rot");
            p.TURN = num("turn");
            for (const auto& [k, v] : opts)
                if (k != "x" && k != "y" && k != "z" && k != "rot" && k != "turn" && k != "mesh" &&
                    k != "sh" && k != "sv" && k != "eigenmat" && k != "if")
                    throw RecipeError("unknown part option " + k);
            // A mesh option registers a mesh under the part's CHILD name.
            if (opts.count("mesh"))
                catalog_.addMesh(p.CHILD, parseCall(opts["mesh"], ms), here);
            catalog_.plist.push_back(p);
        } catch (const RecipeError& e) {
            // This statement's location is added only if the message does not already contain it,
            // so an error from a nested use collects one location per level.
            std::string msg = e.what();
            if (msg.find(here) == std::string::npos)
                msg = here + ": " + msg;
            throw RecipeError(msg);
        }
    }
}

} // namespace catalog_builder
