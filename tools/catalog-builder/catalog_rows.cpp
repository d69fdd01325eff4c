// Generator calls and the duplicate rules of the in-memory catalog.
#include "catalog_rows.h"

#include "recipe_text.h"

namespace catalog_builder {

// Arguments come out in key order because args is a std::map, so calls given the same arguments in
// any order get the same text, e.g. carcase(d=56,h=78,w=60); text values are quoted and others use
// toText().
std::string GeneratorCall::text() const {
    std::string t = name + "(";
    bool first = true;
    for (const auto& [k, v] : args) {
        if (!first)
            t += ",";
        first = false;
        t += k + "=" + (v.isText ? "'" + v.text + "'" : v.toText());
    }
    return t + ")";
}

// A missing key throws RecipeError naming the whole call; the overload below returns the fallback
// instead.
double GeneratorCall::num(const std::string& key) const {
    auto it = args.find(key);
    if (it == args.end())
        throw RecipeError(text() + ": argument " + key + " missing");
    return it->second.toNumber();
}

double GeneratorCall::num(const std::string& key, double fallback) const {
    auto it = args.find(key);
    return it == args.end() ? fallback : it->second.toNumber();
}

std::string GeneratorCall::str(const std::string& key, const std::string& fallback) const {
    auto it = args.find(key);
    return it == args.end() ? fallback : it->second.toText();
}

// Returns a changed copy and leaves this call untouched; an existing value under key is replaced.
GeneratorCall GeneratorCall::with(const std::string& key, Value v) const {
    GeneratorCall c = *this;
    c.args[key] = std::move(v);
    return c;
}

GeneratorCall parseCall(const std::string& text, const Scope& scope) {
    std::string t = trim(text);
    size_t open = t.find('(');
    GeneratorCall call;
    // Text without '(' is a call with no arguments, e.g. "bow" gives name bow and empty args.
    if (open == std::string::npos) {
        call.name = t;
        return call;
    }
    if (t.back() != ')')
        throw RecipeError("generator call '" + t + "' must end with ')'");
    call.name = trim(t.substr(0, open));
    // Takes everything between the first '(' and the final ')'.
    std::string inner = t.substr(open + 1, t.size() - open - 2);
    int depth = 0;
    std::string cur;
    auto flush = [&] {
        std::string a = trim(cur);
        cur.clear();
        // Empty pieces, as from "name()" or a trailing comma, add no argument.
        if (a.empty())
            return;
        size_t eq = a.find('=');
        if (eq == std::string::npos)
            throw RecipeError("generator call '" + t + "': argument without '=': " + a);
        // Splits at the first '=', so any later '=' stays in the expression; a key given twice
        // keeps the later value.
        call.args[trim(a.substr(0, eq))] = evaluate(trim(a.substr(eq + 1)), scope);
    };
    // Depth counting keeps commas inside parentheses in one argument, so "w=max(a,b), h=2" gives
    // two arguments.
    for (char c : inner) {
        if (c == '(')
            ++depth;
        if (c == ')')
            --depth;
        if (c == ',' && depth == 0)
            flush();
        else
            cur += c;
    }
    flush();
    return call;
}

void Catalog::addMesh(const std::string& ident, const GeneratorCall& call, const std::string& origin) {
    auto it = meshes.find(ident);
    if (it != meshes.end()) {
        // Calls are compared by their canonical text; an identical repeat is ignored and keeps the
        // first origin.
        if (it->second.call.text() != call.text())
            throw RecipeError(origin + ": mesh " + ident + " = " + call.text() + " differs from " +
                              it->second.call.text() + " given at " + it->second.origin);
        return;
    }
    meshes[ident] = MeshRequest{call, origin};
}

// Unlike meshes, a texture IDENT may appear only once, even with an identical request.
void Catalog::addTexture(const std::string& ident, const TextureRequest& request) {
    auto it = textures.find(ident);
    if (it != textures.end())
        throw RecipeError(request.origin + ": texture " + ident + " already defined at " + it->second.origin);
    textures[ident] = request;
}

} // namespace catalog_builder
