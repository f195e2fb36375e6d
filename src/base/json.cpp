/*
 * Serialises the Json variant to text. set and push build objects and arrays in place, and dump
 * walks the tree through write, which recurses and carries the depth used for indentation. Objects
 * are vectors of pairs, so keys come out in the order they were first set.
 */
#include "base/json.h"

#include "base/numbers.h"
#include "base/terminal_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace mtv {

Json& Json::set(const std::string& key, Json value) {
    // std::get throws std::bad_variant_access when this value is not an object. A key already
    // present is replaced where it stands and keeps its position.
    auto& object = std::get<Object>(value_);
    for (auto& [k, v] : object) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    object.emplace_back(key, std::move(value));
    return *this;
}

Json& Json::push(Json value) {
    // std::get throws when this value is not an array.
    std::get<Array>(value_).push_back(std::move(value));
    return *this;
}

namespace {

// JSON is UTF-8: a byte that is no part of a well-formed character becomes
// U+FFFD. Every control character is escaped, so that none reaches a terminal.
void writeString(std::string& out, const std::string& s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const auto c = utf8CharAt(s, i);
        if (!c) {
            out += ReplacementCharacter;
            // Only the bad byte is dropped, so decoding resumes at the next one.
            ++i;
            continue;
        }
        switch (c->code) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (isControlCharacter(c->code)) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(c->code));
                out += buffer;
            } else {
                out.append(s, i, c->length);
            }
        }
        i += c->length;
    }
    out += '"';
}

void newline(std::string& out, int indent, int depth) {
    // An indent of zero or below gives compact output on a single line.
    if (indent <= 0) return;
    out += '\n';
    out.append(size_t(indent * depth), ' ');
}

}  // namespace

void Json::write(std::string& out, int indent, int depth) const {
    if (std::holds_alternative<std::nullptr_t>(value_)) {
        out += "null";
    } else if (auto b = std::get_if<bool>(&value_)) {
        out += *b ? "true" : "false";
    } else if (auto i = std::get_if<int64_t>(&value_)) {
        out += std::to_string(*i);
    } else if (auto d = std::get_if<double>(&value_)) {
        if (!std::isfinite(*d)) {
            // JSON has no infinity or NaN, so those are written as null.
            out += "null";
            return;
        }
        // The shortest text that reads back as the same double, always with a
        // point or an exponent so that it reads as a decimal.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *d);
        std::string text(buffer, result.ptr);
        // For example, 3.0 comes out of to_chars as 3 and is written as 3.0, while 1e+20 already
        // has an exponent and is left as it is.
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        out += text;
    } else if (auto s = std::get_if<std::string>(&value_)) {
        writeString(out, *s);
    } else if (auto a = std::get_if<Array>(&value_)) {
        if (a->empty()) {
            out += "[]";
            return;
        }
        out += '[';
        for (size_t k = 0; k < a->size(); ++k) {
            if (k) out += ',';
            // With indent 2, the array [1,2] at depth 0 becomes [ then newline, two spaces, 1,
            // comma, newline, two spaces, 2, newline and ]: each element sits one level deeper and
            // the bracket returns to this depth.
            newline(out, indent, depth + 1);
            (*a)[k].write(out, indent, depth + 1);
        }
        newline(out, indent, depth);
        out += ']';
    } else {
        const auto& o = std::get<Object>(value_);
        if (o.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        for (size_t k = 0; k < o.size(); ++k) {
            if (k) out += ',';
            newline(out, indent, depth + 1);
            writeString(out, o[k].first);
            // A space follows the colon only in indented output.
            out += indent > 0 ? ": " : ":";
            o[k].second.write(out, indent, depth + 1);
        }
        newline(out, indent, depth);
        out += '}';
    }
}

std::string Json::dump(int indent) const {
    std::string out;
    // Output starts at depth 0, so the top-level brackets are not indented.
    write(out, indent, 0);
    return out;
}

}  // namespace mtv
