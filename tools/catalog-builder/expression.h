// Small expression language of the catalog recipe: numbers, strings,
// arithmetic, comparisons and a few functions, plus "{expr}" text templates.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace catalog_builder {

struct Value {
    bool isText = false;
    double number = 0.0;
    std::string text;

    static Value num(double v) { return Value{false, v, {}}; }
    static Value str(std::string s) { return Value{true, 0.0, std::move(s)}; }
    // Numbers print as integers when whole, otherwise with up to 4 decimals.
    std::string toText() const;
    double toNumber() const; // text that is no number throws RecipeError
    bool truthy() const;
};

class RecipeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Variables of one evaluation; lookups fall back to the parent scope.
class Scope {
  public:
    explicit Scope(const Scope* parent = nullptr) : parent_(parent) {}
    void set(const std::string& name, Value v) { vars_[name] = std::move(v); }
    const Value* find(const std::string& name) const;
    const std::map<std::string, Value>& own() const { return vars_; }

  private:
    const Scope* parent_;
    std::map<std::string, Value> vars_;
};

Value evaluate(const std::string& expression, const Scope& scope);
double evaluateNumber(const std::string& expression, const Scope& scope);
// Replaces every "{expr}" by its value; "{{" and "}}" stand for braces.
std::string expandTemplate(const std::string& text, const Scope& scope);
// Number formatting shared by templates and the builder.
std::string formatNumber(double v);

} // namespace catalog_builder
