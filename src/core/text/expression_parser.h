#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Common {

/// Evaluates a formula such as "max(atk,10)*2^level" in 32-bit floats, by rewriting its text until a number
/// is left. Each result on the way is rounded to seven digits.
///
/// Whatever cannot be evaluated counts as 0: an unknown name, a variable with a sign or without an operator,
/// a division by 0, white space, a formula as an argument, and a "^" inside parentheses.
class ExpressionParser {
public:
    void AddValue(std::string name, float value) { m_values[std::move(name)] = value; }
    float GetResult(std::string expression) const;

private:
    float ValueOf(std::string_view operand) const;
    float Call(std::string_view name, std::string_view arguments) const;
    /// Of a text without calls and groups.
    float EvaluateOperators(std::string expression) const;
    float Operate(std::string_view left, char operation, std::string_view right) const;

    std::map<std::string, float, std::less<>> m_values;
};

}  // namespace Common
