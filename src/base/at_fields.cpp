/*
 * Joins fields with a trailing " @" after each one and splits a line back by taking the text
 * before each successive separator.
 */
#include "base/at_fields.h"

namespace mtv {

namespace {
constexpr std::string_view Separator = " @";
}

std::string joinAtFields(const std::vector<std::string>& fields) {
    std::string line;
    for (const auto& f : fields) {
        line += f;
        line += Separator;
    }
    return line;
}

std::vector<std::string> splitAtFields(std::string_view line, size_t count) {
    std::vector<std::string> fields(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = line.find(Separator);
        // For example "a @b" with count 3 gives {"a", "", ""}, because no separator follows "b".
        if (at == std::string_view::npos) break;
        fields[i] = std::string(line.substr(0, at));
        line.remove_prefix(at + Separator.size());
    }
    return fields;
}

}  // namespace mtv
