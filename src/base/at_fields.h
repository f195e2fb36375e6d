#pragma once
// The field layout of the list files (photo list, title-card styles): every
// field followed by " @", the last one too.
#include <string>
#include <string_view>
#include <vector>

namespace mtv {

// "a @b @c @". Fields are written as they are, even when they hold " @".
std::string joinAtFields(const std::vector<std::string>& fields);

// Reads `count` fields: each is the text before the next " @", and a field
// counts only when a separator follows it; once one is missing, it and every
// later field are empty.
std::vector<std::string> splitAtFields(std::string_view line, size_t count);

}  // namespace mtv
