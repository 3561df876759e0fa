/*
 * Reduces a formula to a number by replacing parts of its text with their values. GetResult
 * resolves innermost parentheses round by round, named ones through Call and plain ones through
 * EvaluateOperators, which in turn replaces one operation at a time. Results return to the text
 * through NumberText, so whatever that prints must read as an operand again.
 */
#include "core/text/expression_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/text/string_tools.h"
#include "engine/base/numbers.h"
#include "engine/base/text/regex.h"

namespace Common {
namespace {

using GameCore::StringTools;

constexpr int kSignificantDigits = 7;

/// Always in fixed-point form, since an exponent would read as an operand and an operator.
std::string NumberText(float value) {
    // Printed as "inf" or "nan", the value would be taken for the name of a variable.
    if (!std::isfinite(value)) {
        return "0";
    }
    // The longest text, a negative number near 1e-45, takes 54 characters in fixed-point form.
    char text[64];
    char* end =
        std::to_chars(text, std::end(text), value, std::chars_format::general, kSignificantDigits).ptr;
    // The first pass rounds and may print an exponent, the second spells the rounded number out:
    // 1e10 becomes "1e+10" and then "10000000000". A double holds the seven digits closely enough
    // to print them unchanged.
    double rounded = 0;
    std::from_chars(text, end, rounded);
    return {text, std::to_chars(text, std::end(text), rounded, std::chars_format::fixed).ptr};
}

/// Its groups are the left operand, the operator and the right operand.
engine::Regex OperationPattern(const std::string& operators) {
    // A minus that follows an operand is an operator, and not the sign of the next one.
    const std::string sign = "(?:(?<![0-9A-Za-z,.)])-+)?";
    const std::string operand = "[0-9A-Za-z,.]+";
    return engine::Regex("(" + sign + operand + ")([" + operators + "])(-*" + operand + ")");
}

/// The leftmost of those that bind tightest.
std::optional<engine::RegexMatch> NextOperation(std::string_view expression) {
    // These go into a character class, so the caret is escaped, as it would negate the class, and
    // the minus stands last, where it cannot form a range. Taking the leftmost match makes each
    // level group from the left: 2^3^2 is 8^2, or 64. A leading sign belongs to its operand, so
    // -2^2 is 4.
    static const engine::Regex levels[] = {OperationPattern("\\^"), OperationPattern("*/"),
                                           OperationPattern("+-")};
    for (const engine::Regex& level : levels) {
        if (std::optional<engine::RegexMatch> match = level.Find(expression)) {
            return match;
        }
    }
    return std::nullopt;
}

}  // namespace

// With atk 12 and level 3, "max(atk,10)*2^level" becomes "12*2^level", then "12*8", then 96.
float ExpressionParser::GetResult(std::string expression) const {
    static const engine::Regex whole_call(R"(^(\w+)\(([^()]+)\)$)");
    static const engine::Regex unit(R"((\w*)\(([^()^]+)\))");

    while (true) {
        if (const std::optional<engine::RegexMatch> call = whole_call.Find(expression)) {
            // A call that makes up the whole text returns its value as it is, without the rounding
            // of NumberText.
            return Call(call->groups[1], call->groups[2]);
        }
        if (!unit.Matches(expression)) {
            return EvaluateOperators(std::move(expression));
        }
        // Each round removes at least one pair of parentheses and adds none, which ends the loop.
        expression = unit.Replace(expression, [this](const engine::RegexMatch& match) {
            const std::string_view name = match.groups[1];
            const std::string_view inside = match.groups[2];
            return NumberText(name.empty() ? EvaluateOperators(std::string(inside)) : Call(name, inside));
        });
    }
}

float ExpressionParser::ValueOf(std::string_view operand) const {
    if (StringTools::IsNumber(operand)) {
        return engine::TryParse<float>(operand).value_or(0);
    }
    const auto variable = m_values.find(operand);
    return variable == m_values.end() ? 0 : variable->second;
}

float ExpressionParser::Call(std::string_view name, std::string_view arguments) const {
    std::vector<float> values;
    // Empty arguments are dropped and not read as 0, so "max(,-5)" is -5.
    for (const std::string& argument : engine::Split(arguments, ",", engine::EmptyParts::Drop)) {
        values.push_back(ValueOf(argument));
    }
    if (values.empty()) {
        return 0;
    }

    const std::string function = engine::ToLower(name);
    if (function == "max") {
        return std::ranges::max(values);
    }
    if (function == "min") {
        return std::ranges::min(values);
    }
    if (function == "sin") {
        // Takes radians, and ignores further arguments.
        return std::sin(values.front());
    }
    return function == "cos" ? std::cos(values.front()) : 0;
}

float ExpressionParser::EvaluateOperators(std::string expression) const {
    while (const std::optional<engine::RegexMatch> match = NextOperation(expression)) {
        const float result = Operate(match->groups[1], match->groups[2].front(), match->groups[3]);
        expression.replace(match->position, match->Text().size(), NumberText(result));
    }
    // A lone variable is not a number and gives 0, while "atk+0" gives its value.
    return StringTools::IsNumber(expression) ? ValueOf(expression) : 0;
}

// Both operands come from the pattern's groups, which hold at least one character other than a
// minus, so the look at either end stays in range.
float ExpressionParser::Operate(std::string_view left, char operation, std::string_view right) const {
    // An operator that touches a dot or a comma is none.
    if (!std::isalnum(left.back()) || !std::isalnum(right[right.find_first_not_of('-')])) {
        return 0;
    }
    const float a = ValueOf(left);
    const float b = ValueOf(right);
    switch (operation) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        case '/':
            return b == 0 ? 0 : a / b;
        default:
            return std::pow(a, b);
    }
}

}  // namespace Common
