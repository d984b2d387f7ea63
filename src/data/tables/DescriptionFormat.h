// Description texts written as composite formats: "{0}", "{1:0.#}", "{0:F1}", "{0:N0}", "{{" and "}}",
// filled with float arguments by the specifier each placeholder carries.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class DescriptionFormat {
public:
    // A placeholder whose index has no argument, or that does not close, is kept as written.
    static std::string Apply(std::string_view format, const std::vector<float>& args);
    // One argument of a text format: a number formatted by its placeholder's specifier, or a text as it is.
    using Argument = std::variant<float, std::string>;
    // The same rules with numbers and texts mixed; never throws, a broken placeholder stays as written.
    static std::string Compose(std::string_view format, const std::vector<Argument>& args);
    // The checked form: the filled text, or none with the first placeholder that has no argument (or does
    // not close) named in error.
    static std::optional<std::string> TryApply(std::string_view format, const std::vector<float>& args,
                                               std::string& error);
    // One value by one specifier: empty or unknown gives the general float text; F/N with a digit count
    // (default 2), P (times 100, " %"), and custom forms of '0', '#', ',' and '.'.
    static std::string FormatValue(float value, std::string_view specifier);
    // Every "{0}" of the text replaced by a text already formatted.
    static std::string FillFirstArgument(std::string text, const std::string& value);

private:
    static std::string Fill(std::string_view format, const std::vector<Argument>& args, std::string& error);
};
