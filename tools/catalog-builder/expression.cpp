// Recursive-descent evaluator for recipe expressions and text templates.
#include "expression.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace catalog_builder {

// Values within 1e-9 of a whole number print as integers, so 3.0000000001 gives "3". Other values
// print with four decimals, and trailing zeros and a trailing dot are then cut off: 2.5 gives
// "2.5000" and then "2.5", and 2.99996 gives "3.0000" and then "3". %.4f always writes a dot, so
// integer digits are never trimmed.
std::string formatNumber(double v) {
    if (std::fabs(v - std::round(v)) < 1e-9)
        return std::to_string(static_cast<long long>(std::llround(v)));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s(buf);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

std::string Value::toText() const {
    return isText ? text : formatNumber(number);
}

// Text converts only when stod consumes the whole string: "12" gives 12, while "12a", "12 " and ""
// throw. The empty catch folds stod's own exceptions into the same RecipeError.
double Value::toNumber() const {
    if (!isText)
        return number;
    try {
        size_t used = 0;
        double v = std::stod(text, &used);
        if (used == text.size())
            return v;
    } catch (const std::exception&) {
    }
    throw RecipeError("not a number: '" + text + "'");
}

// Any non-empty text is true, so the text "0" is true; a number is true when it is non-zero.
bool Value::truthy() const {
    return isText ? !text.empty() : number != 0.0;
}

// Walks the parent chain from this scope outward, so a name set in an inner scope shadows the same
// name in a parent.
const Value* Scope::find(const std::string& name) const {
    for (const Scope* s = this; s; s = s->parent_) {
        auto it = s->vars_.find(name);
        if (it != s->vars_.end())
            return &it->second;
    }
    return nullptr;
}

namespace {

// Precedence from lowest to highest: ||, &&, comparison, + and -, * / and %, unary, primary. Each
// level calls the next one and loops over its own operators, so binary operators group to the
// left.
class Parser {
  public:
    Parser(const std::string& text, const Scope& scope) : s_(text), scope_(scope) {}

    // The whole input must be consumed; for "1 2" the leftover "2" is reported as unexpected.
    Value parseAll() {
        Value v = parseOr();
        skip();
        if (pos_ != s_.size())
            fail("unexpected '" + s_.substr(pos_) + "'");
        return v;
    }

  private:
    [[noreturn]] void fail(const std::string& what) const {
        throw RecipeError("expression '" + s_ + "': " + what);
    }
    void skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }
    // The literal match skips whitespace first but checks no token boundary, so callers must try
    // longer tokens before their prefixes.
    bool eat(const char* tok) {
        skip();
        size_t n = std::char_traits<char>::length(tok);
        if (s_.compare(pos_, n, tok) == 0) {
            pos_ += n;
            return true;
        }
        return false;
    }

    // Both sides are always evaluated, with no short-circuit, so an error on the right is raised
    // even when the left side decides. The result is 1 or 0.
    Value parseOr() {
        Value v = parseAnd();
        while (eat("||")) {
            Value r = parseAnd();
            v = Value::num(v.truthy() || r.truthy());
        }
        return v;
    }
    Value parseAnd() {
        Value v = parseCmp();
        while (eat("&&")) {
            Value r = parseCmp();
            v = Value::num(v.truthy() && r.truthy());
        }
        return v;
    }
    Value parseCmp() {
        Value a = parseAdd();
        // The two-character operators are tried first so that "<=" is not read as "<" followed by
        // "=". Only one comparison is taken per level, so in "a < b < c" the "< c" is left over
        // and parseAll fails.
        static const char* ops[] = {"==", "!=", "<=", ">=", "<", ">"};
        for (const char* op : ops) {
            if (eat(op)) {
                Value b = parseAdd();
                std::string o(op);
                // If either side is text, both are compared as text, so 10 == "10" is true. Text
                // allows only == and !=.
                if (a.isText || b.isText) {
                    int c = a.toText().compare(b.toText());
                    if (o == "==")
                        return Value::num(c == 0);
                    if (o == "!=")
                        return Value::num(c != 0);
                    fail("ordering comparison of text");
                }
                // Numbers are compared within 1e-9: 0.1 + 0.2 == 0.3 is true, and x < y only holds
                // when x is more than 1e-9 below y.
                double x = a.number, y = b.number;
                if (o == "==")
                    return Value::num(std::fabs(x - y) < 1e-9);
                if (o == "!=")
                    return Value::num(std::fabs(x - y) >= 1e-9);
                if (o == "<=")
                    return Value::num(x <= y + 1e-9);
                if (o == ">=")
                    return Value::num(x >= y - 1e-9);
                if (o == "<")
                    return Value::num(x < y - 1e-9);
                return Value::num(x > y + 1e-9);
            }
        }
        return a;
    }
    Value parseAdd() {
        Value v = parseMul();
        for (;;) {
            if (eat("+")) {
                Value r = parseMul();
                // + joins the two as text when either side is text, so "A" + 1 gives "A1". Minus
                // always converts both sides to numbers: "5" - 1 gives 4.
                if (v.isText || r.isText)
                    v = Value::str(v.toText() + r.toText());
                else
                    v = Value::num(v.number + r.number);
            } else if (eat("-")) {
                Value r = parseMul();
                v = Value::num(v.toNumber() - r.toNumber());
            } else {
                return v;
            }
        }
    }
    Value parseMul() {
        Value v = parseUnary();
        for (;;) {
            if (eat("*")) {
                v = Value::num(v.toNumber() * parseUnary().toNumber());
            } else if (eat("/")) {
                double d = parseUnary().toNumber();
                // The zero test is exact, so a tiny non-zero divisor still divides.
                if (d == 0.0)
                    fail("division by zero");
                v = Value::num(v.toNumber() / d);
            } else if (eat("%")) {
                double d = parseUnary().toNumber();
                if (d == 0.0)
                    fail("modulo by zero");
                // fmod keeps the sign of the dividend: -7 % 3 gives -1.
                v = Value::num(std::fmod(v.toNumber(), d));
            } else {
                return v;
            }
        }
    }
    // Unary minus binds tighter than *, and "!" yields 1 or 0.
    Value parseUnary() {
        if (eat("-"))
            return Value::num(-parseUnary().toNumber());
        if (eat("!"))
            return Value::num(!parseUnary().truthy());
        return parsePrimary();
    }
    Value parsePrimary() {
        skip();
        if (pos_ >= s_.size())
            fail("value expected");
        char c = s_[pos_];
        if (c == '(') {
            ++pos_;
            Value v = parseOr();
            if (!eat(")"))
                fail("')' expected");
            return v;
        }
        // Either quote may open a string, which ends at the next quote of the same kind. There are
        // no escapes, so a string cannot contain its own delimiter.
        if (c == '\'' || c == '"') {
            size_t end = s_.find(c, pos_ + 1);
            if (end == std::string::npos)
                fail("unterminated text");
            Value v = Value::str(s_.substr(pos_ + 1, end - pos_ - 1));
            pos_ = end + 1;
            return v;
        }
        // A number literal is a run of digits and dots with no sign or exponent; a sign comes from
        // parseUnary.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            size_t start = pos_;
            while (pos_ < s_.size() &&
                   (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.'))
                ++pos_;
            return Value::num(std::stod(s_.substr(start, pos_ - start)));
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = pos_;
            while (pos_ < s_.size() &&
                   (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
                ++pos_;
            std::string name = s_.substr(start, pos_ - start);
            // A name followed by "(" is a function call, with whitespace allowed before the
            // parenthesis; any other name must be a variable in scope.
            if (eat("("))
                return call(name);
            const Value* v = scope_.find(name);
            if (!v)
                fail("unknown variable '" + name + "'");
            return *v;
        }
        fail(std::string("unexpected '") + c + "'");
    }
    // All arguments are evaluated before dispatch, so if(c, a, b) evaluates both branches, and an
    // error in either one fails even when that branch is not chosen.
    Value call(const std::string& name) {
        std::vector<Value> args;
        if (!eat(")")) {
            do {
                args.push_back(parseOr());
            } while (eat(","));
            if (!eat(")"))
                fail("')' expected after arguments of " + name);
        }
        auto need = [&](size_t n) {
            if (args.size() != n)
                fail(name + " takes " + std::to_string(n) + " arguments");
        };
        if (name == "min" || name == "max") {
            if (args.empty())
                fail(name + " needs arguments");
            double r = args[0].toNumber();
            for (const Value& a : args)
                r = name == "min" ? std::min(r, a.toNumber()) : std::max(r, a.toNumber());
            return Value::num(r);
        }
        if (name == "floor") {
            need(1);
            return Value::num(std::floor(args[0].toNumber()));
        }
        if (name == "ceil") {
            need(1);
            return Value::num(std::ceil(args[0].toNumber()));
        }
        if (name == "round") {
            need(1);
            return Value::num(std::round(args[0].toNumber()));
        }
        if (name == "abs") {
            need(1);
            return Value::num(std::fabs(args[0].toNumber()));
        }
        if (name == "if") {
            need(3);
            return args[0].truthy() ? args[1] : args[2];
        }
        if (name == "pad") { // pad(7, 2) -> "07"
            need(2);
            std::string t = formatNumber(args[0].toNumber());
            // Zeros are added on the left up to the width; text that is already as long as the
            // width or longer is left as it is.
            size_t width = static_cast<size_t>(args[1].toNumber());
            while (t.size() < width)
                t = "0" + t;
            return Value::str(t);
        }
        // Lets an expression name a variable that may be unset; a bare unknown name fails instead.
        if (name == "opt") { // opt('name', fallback): a variable that may be missing
            need(2);
            const Value* v = scope_.find(args[0].toText());
            return v ? *v : args[1];
        }
        if (name == "str") {
            need(1);
            return Value::str(args[0].toText());
        }
        if (name == "left") { // left("150", 2) -> "15"
            need(2);
            // A count beyond the text's length returns the whole text.
            return Value::str(args[0].toText().substr(0, static_cast<size_t>(args[1].toNumber())));
        }
        fail("unknown function '" + name + "'");
    }

    // A reference to the caller's expression string, so a Parser must not outlive the string it
    // parses.
    const std::string& s_;
    const Scope& scope_;
    size_t pos_ = 0;
};

} // namespace

Value evaluate(const std::string& expression, const Scope& scope) {
    return Parser(expression, scope).parseAll();
}

double evaluateNumber(const std::string& expression, const Scope& scope) {
    return evaluate(expression, scope).toNumber();
}

// A single "{" reads up to the first "}", so an embedded expression cannot contain "}", not even
// inside a string literal. For example, "W{w}mm" with w = 60 gives "W60mm". A lone "}" outside an
// expression is copied unchanged.
std::string expandTemplate(const std::string& text, const Scope& scope) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t end = text.find('}', i);
            if (end == std::string::npos)
                throw RecipeError("template '" + text + "': missing '}'");
            out += evaluate(text.substr(i + 1, end - i - 1), scope).toText();
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace catalog_builder
