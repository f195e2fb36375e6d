/*
 * Answers Qt's lookups only for the QCommandLineParser context, matching its exact English texts
 * and giving the Chinese ones. An empty result tells Qt to keep its own text, and %1 stays in
 * place for Qt to fill.
 */
#include "cli/parser_texts.h"

#include <cstring>

namespace mtv::cli {

QString ParserTexts::translate(const char* context, const char* sourceText, const char*,
                               int) const {
    // A null context or text, or any other context, gets the empty answer.
    if (!context || !sourceText || std::strcmp(context, "QCommandLineParser") != 0) return {};
    static const struct {
        const char* english;
        const char* chinese;
    } texts[] = {
        {"Unknown option '%1'.", "没有选项“%1”。"},
        {"Unknown options: %1.", "没有这些选项：%1。"},
        {"Missing value after '%1'.", "“%1”后面缺少值。"},
        {"Unexpected value after '%1'.", "“%1”不带值。"},
        {"Usage: %1", "用法：%1"},
        {"Options:", "选项："},
        {"Arguments:", "参数："},
    };
    for (const auto& t : texts)
        if (std::strcmp(sourceText, t.english) == 0) return QString::fromUtf8(t.chinese);
    // Anything else keeps Qt's own text.
    return {};
}

}  // namespace mtv::cli
